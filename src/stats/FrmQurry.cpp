#include "stats/FrmQurry.h"

#include "platform/ui/ProportionalLayout.h"

using namespace Qt::StringLiterals;

namespace {

// Combo1 takes Label6's top; CmbXiang, CmbZu and CmbUnit start where their labels end.
void pickListsFollowLabels(ui::Form& window) {
    auto c = [&](const QString& name) { return window.control(name); };
    if (QWidget* combo = c(u"Combo1"_s); combo && c(u"Label6"_s)) ui::setTop(combo, ui::top(c(u"Label6"_s)));
    const std::pair<QString, QString> followers[] = {
        {u"CmbXiang"_s, u"Label5"_s}, {u"CmbZu"_s, u"Label4"_s}, {u"CmbUnit"_s, u"Label3"_s}};
    for (const auto& [list, label] : followers)
        if (QWidget* l = c(list); l && c(label)) ui::setLeft(l, ui::left(c(label)) + ui::width(c(label)));
}

} // namespace

const layout::WindowLayout& FrmQurry::proportions() {
    static const layout::WindowLayout kept = [] {
        layout::LayoutRule rule;
        rule.skipTexts = layout::menuTexts + layout::pickListTexts;
        return layout::WindowLayout{layout::menuAndDialogTexts, rule, pickListsFollowLabels};
    }();
    return kept;
}

FrmQurry::FrmQurry() {
    setCaption(u"查询"_s);
    setScaleSize(9600, 6600);
    layout::captureLayoutOf(*this, proportions());
}

void FrmQurry::Form_Resize() {
    layout::applyLayoutOf(*this, proportions());
}
