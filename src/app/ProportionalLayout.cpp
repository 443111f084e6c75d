/*
 * Applies the ratios of LayoutTag.cpp to real windows. CaptureLayout writes a tag into each
 * control it does not skip, once per window; ApplyLayout later reads the tags, sets whatever
 * placementOf returns, and then runs the rule's closing step. Capture has to come before the first
 * resize that should count, because a control with an empty tag is not moved by the ratios. Both
 * steps measure the window through outerWidth and outerHeight, so ratios and products share one
 * unit, twips.
 */
#include "app/ProportionalLayout.h"

#include "app/FrmChair.h"
#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"

using namespace Qt::StringLiterals;

namespace layout {

namespace {

const char* const CapturedProperty = "layoutCaptured";

bool mainWindowVisible() {
    const FrmChair* chair = ui::loadedForm<FrmChair>();
    return chair && chair->isVisible();
}

// Runs after the ratio pass because it reads places that pass has just set. Controls the window
// lacks are passed over.
void placeAfterPass(ui::Form& window, AfterPass afterPass) {
    auto c = [&](const QString& name) { return window.control(name); };
    switch (afterPass) {
    case AfterPass::None:
        break;
    case AfterPass::PickListsFollowLabels: {
        if (QWidget* combo = c(u"Combo1"_s); combo && c(u"Label6"_s))
            ui::setTop(combo, ui::top(c(u"Label6"_s)));
        const std::pair<QString, QString> followers[] = {
            {u"CmbXiang"_s, u"Label5"_s}, {u"CmbZu"_s, u"Label4"_s}, {u"CmbUnit"_s, u"Label3"_s}};
        // Each list starts at its label's right edge: a label at 600 with width 900 puts the list
        // at 1500.
        for (const auto& [list, label] : followers)
            if (QWidget* l = c(list); l && c(label))
                ui::setLeft(l, ui::left(c(label)) + ui::width(c(label)));
        break;
    }
    case AfterPass::ButtonsUnderGrid: {
        QWidget* grid = c(u"MSgd1"_s);
        QWidget* first = c(u"Command2"_s);
        if (grid && first) {
            // A grid at top 1200 with height 4000 puts the button at 5300. The second button
            // copies the first one's top, so it must be set after it.
            ui::setTop(first, ui::top(grid) + ui::height(grid) + 100);
            if (QWidget* second = c(u"COMMAND3"_s))
                ui::setTop(second, ui::top(first));
        }
        break;
    }
    }
}

} // namespace

// The qualified call takes QWidget's own width in pixels, whatever ui::Form may declare under that
// name.
int outerWidth(const ui::Form& window) { return ui::pxToTwipsX(window.QWidget::width()); }
int outerHeight(const ui::Form& window) { return ui::pxToTwipsY(window.QWidget::height()); }

void CaptureLayout(ui::Form& window, const QStringList& skipTexts) {
    if (window.property(CapturedProperty).toBool())
        return;
    // The mark lives on the window object itself, so a newly created window is captured afresh.
    window.setProperty(CapturedProperty, true);
    const auto w = static_cast<float>(outerWidth(window));
    const auto h = static_cast<float>(outerHeight(window));
    for (QWidget* control : window.controls()) {
        if (nameContainsAny(control->objectName(), skipTexts))
            continue;
        ui::setTag(control, LayoutTag(static_cast<float>(ui::left(control)), static_cast<float>(ui::top(control)),
                                      static_cast<float>(ui::width(control)),
                                      static_cast<float>(ui::height(control)), w, h));
    }
}

void ApplyLayout(ui::Form& window, const LayoutRule& rule) {
    if (rule.waitsForMainWindow && !mainWindowVisible())
        return;
    const double w = outerWidth(window);
    const double h = outerHeight(window);
    for (QWidget* control : window.controls()) {
        // All four values are worked out before any is set, so an error raised here leaves this
        // control untouched; controls earlier in the loop have already moved, and the closing step
        // is not reached.
        const Placement p = placementOf(control->objectName(), ui::tag(control), rule, w, h);
        if (p.left)
            ui::setLeft(control, *p.left);
        if (p.top)
            ui::setTop(control, *p.top);
        if (p.width)
            ui::setWidth(control, *p.width);
        if (p.height)
            ui::setHeight(control, *p.height);
    }
    placeAfterPass(window, rule.afterPass);
}

void captureLayoutOf(ui::Form& window, const QString& windowName) {
    if (const WindowLayout* entry = windowLayout(windowName))
        CaptureLayout(window, entry->captureSkipTexts);
}

void applyLayoutOf(ui::Form& window, const QString& windowName) {
    if (const WindowLayout* entry = windowLayout(windowName); entry && entry->resize)
        ApplyLayout(window, *entry->resize);
}

} // namespace layout
