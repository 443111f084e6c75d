#include "stats/FrmXiangZu.h"

#include "app/MeetLists.h"
#include "app/ProportionalLayout.h"

using namespace Qt::StringLiterals;

FrmXiangZu::FrmXiangZu() {
    setCaption(u"项目与分组的统计"_s);
    setScaleSize(9600, 6600);
    layout::captureLayoutOf(*this, u"FrmXiangZu"_s);
}

void FrmXiangZu::Form_Load() {
    MeetLists& lists = MeetLists::current();
    lists.EventGroupEntryCounts.reset(lists.EventCount, lists.GroupCount);
}

void FrmXiangZu::Form_Resize() { layout::applyLayoutOf(*this, u"FrmXiangZu"_s); }
