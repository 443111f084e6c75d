#include "stats/FrmXiangZu.h"

#include "meet/MeetLists.h"
#include "stats/CountWindowLayout.h"

using namespace Qt::StringLiterals;

const layout::WindowLayout& FrmXiangZu::proportions() {
    return stats::countWindowLayout();
}

FrmXiangZu::FrmXiangZu() {
    setCaption(u"项目与分组的统计"_s);
    setScaleSize(9600, 6600);
    layout::captureLayoutOf(*this, proportions());
}

void FrmXiangZu::Form_Load() {
    MeetLists& lists = MeetLists::current();
    lists.EventGroupEntryCounts.reset(lists.EventCount, lists.GroupCount);
}

void FrmXiangZu::Form_Resize() {
    layout::applyLayoutOf(*this, proportions());
}
