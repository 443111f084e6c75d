#include "stats/FrmRS.h"

#include "platform/ui/ProportionalLayout.h"

using namespace Qt::StringLiterals;

const layout::WindowLayout& FrmRS::proportions() {
    static const layout::WindowLayout kept = [] {
        layout::LayoutRule rule;
        rule.skipTexts = layout::menuAndDialogTexts;
        rule.separatorCheck = layout::SeparatorCheck::AllThree;
        rule.heightKeepTexts = layout::pickListTexts;
        return layout::WindowLayout{layout::menuAndDialogTexts, rule, {}};
    }();
    return kept;
}

FrmRS::FrmRS() {
    setCaption(u"单位与项目统计"_s);
    setScaleSize(9600, 6600);
    layout::captureLayoutOf(*this, proportions());
}

void FrmRS::Form_Resize() { layout::applyLayoutOf(*this, proportions()); }
