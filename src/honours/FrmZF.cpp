#include "honours/FrmZF.h"

#include "platform/ui/ProportionalLayout.h"

using namespace Qt::StringLiterals;

const layout::WindowLayout& FrmZF::proportions() {
    static const layout::WindowLayout kept = [] {
        layout::LayoutRule rule;
        rule.skipTexts = layout::menuTexts;
        rule.waitsForMainWindow = true;
        rule.skipsFailures = true;
        return layout::WindowLayout{layout::menuTexts, rule, {}};
    }();
    return kept;
}

FrmZF::FrmZF() {
    setCaption(u"团体总分表"_s);
    setScaleSize(9600, 6600);
    layout::captureLayoutOf(*this, proportions());
}

void FrmZF::Form_Load() {
    centre();
}

void FrmZF::Form_Resize() {
    layout::applyLayoutOf(*this, proportions());
}
