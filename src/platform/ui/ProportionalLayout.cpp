/*
 * Records each control's place in its Tag, then moves the controls from those tags when the
 * window's size changes. Capture must come before the first pass, because place() reads what
 * CaptureLayout() wrote. Both measure the window through outerWidth() and outerHeight(), so the
 * ratios and the new size share one base.
 */
#include "platform/ui/ProportionalLayout.h"

#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"

namespace layout {

namespace {

const char* const CapturedProperty = "layoutCaptured";

bool waitsForMainWindow(const LayoutRule& rule) {
    if (!rule.waitsForMainWindow) return false;
    const ui::Form* main = ui::mainForm();
    // No main window at all counts as waiting, just as a hidden one does.
    return !(main && main->isVisible());
}

void place(ui::Form& window, const LayoutRule& rule) {
    const double w = outerWidth(window);
    const double h = outerHeight(window);
    for (QWidget* control : window.controls()) {
        // Each edge is optional: a control keeps whatever the rule leaves unset.
        const Placement p = placementOf(control->objectName(), ui::tag(control), rule, w, h);
        if (p.left) ui::setLeft(control, *p.left);
        if (p.top) ui::setTop(control, *p.top);
        if (p.width) ui::setWidth(control, *p.width);
        if (p.height) ui::setHeight(control, *p.height);
    }
}

} // namespace

int outerWidth(const ui::Form& window) {
    // The qualified call takes QWidget's pixel width even if the form class has a width() of its
    // own.
    return ui::pxToTwipsX(window.QWidget::width());
}
int outerHeight(const ui::Form& window) {
    return ui::pxToTwipsY(window.QWidget::height());
}

void CaptureLayout(ui::Form& window, const QStringList& skipTexts) {
    // A repeated capture would record places that a pass has already moved. The mark sits on the
    // window, so it lasts as long as the window does.
    if (window.property(CapturedProperty).toBool()) return;
    window.setProperty(CapturedProperty, true);
    const auto w = static_cast<float>(outerWidth(window));
    const auto h = static_cast<float>(outerHeight(window));
    for (QWidget* control : window.controls()) {
        if (nameContainsAny(control->objectName(), skipTexts)) continue;
        ui::setTag(control,
                   LayoutTag(static_cast<float>(ui::left(control)), static_cast<float>(ui::top(control)),
                             static_cast<float>(ui::width(control)), static_cast<float>(ui::height(control)),
                             w, h));
    }
}

void captureLayoutOf(ui::Form& window, const WindowLayout& layout) {
    CaptureLayout(window, layout.captureSkipTexts);
}

void applyLayoutOf(ui::Form& window, const WindowLayout& layout) {
    if (!layout.resize || waitsForMainWindow(*layout.resize)) return;
    place(window, *layout.resize);
    // Runs last because it may build on the places just set; a pass that has to wait skips it too.
    if (layout.afterPass) layout.afterPass(window);
}

} // namespace layout
