#include "stats/FrmXiangZu.h"

#include "meet/MeetLists.h"
#include "platform/ui/ProportionalLayout.h"

using namespace Qt::StringLiterals;

const layout::WindowLayout& FrmXiangZu::proportions() {
    static const layout::WindowLayout kept = [] {
        layout::LayoutRule rule;
        rule.skipTexts = layout::menuAndDialogTexts;
        rule.separatorCheck = layout::SeparatorCheck::AllThree;
        rule.heightKeepTexts = layout::pickListTexts;
        return layout::WindowLayout{layout::menuAndDialogTexts, rule, {}};
    }();
    return kept;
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

void FrmXiangZu::Form_Resize() { layout::applyLayoutOf(*this, proportions()); }
