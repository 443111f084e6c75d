#include "rounds/FrmSaiXu.h"

#include "platform/ui/ProportionalLayout.h"

using namespace Qt::StringLiterals;

namespace {

// Command2 and COMMAND3 sit 100 twips under MSgd1.
void buttonsUnderGrid(ui::Form& window) {
    QWidget* grid = window.control(u"MSgd1"_s);
    QWidget* first = window.control(u"Command2"_s);
    if (!grid || !first) return;
    ui::setTop(first, ui::top(grid) + ui::height(grid) + 100);
    if (QWidget* second = window.control(u"COMMAND3"_s)) ui::setTop(second, ui::top(first));
}

} // namespace

const layout::WindowLayout& FrmSaiXu::proportions() {
    static const layout::WindowLayout kept = [] {
        layout::LayoutRule rule;
        rule.skipTexts = QStringList{u"mnu"_s, u"MSComm"_s, u"Comb"_s, u"CDg"_s};
        rule.separatorCheck = layout::SeparatorCheck::EachPastFirst;
        return layout::WindowLayout{layout::menuAndDialogTexts, rule, buttonsUnderGrid};
    }();
    return kept;
}

FrmSaiXu::FrmSaiXu() {
    setCaption(u"赛程进度表"_s);
    setScaleSize(9600, 6600);
    layout::captureLayoutOf(*this, proportions());
}

void FrmSaiXu::Form_Resize() {
    layout::applyLayoutOf(*this, proportions());
}
