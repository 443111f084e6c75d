#include "booklet/FrmCE.h"

#include "platform/ui/ProportionalLayout.h"

using namespace Qt::StringLiterals;

const layout::WindowLayout& FrmCE::proportions() {
    static const layout::WindowLayout kept = [] {
        layout::LayoutRule rule;
        rule.skipsFailures = true;
        rule.widthOnlyControls =
            QStringList{u"TabStrip1"_s, u"FramML"_s, u"Framface"_s, u"FramIn"_s, u"MSgd1"_s};
        return layout::WindowLayout{layout::menuAndDialogTexts, rule, {}};
    }();
    return kept;
}

FrmCE::FrmCE() {
    setCaption(u"秩序册生成"_s);
    setScaleSize(9600, 6600);
    layout::captureLayoutOf(*this, proportions());
}

void FrmCE::Form_Resize() {
    layout::applyLayoutOf(*this, proportions());
}
