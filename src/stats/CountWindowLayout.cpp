/*
 * Builds one constant set of layout rules on the first call, and every later call returns a
 * reference to that same object.
 */
#include "stats/CountWindowLayout.h"

namespace stats {

const layout::WindowLayout& countWindowLayout() {
    static const layout::WindowLayout kept = [] {
        layout::LayoutRule rule;
        rule.skipTexts = layout::menuAndDialogTexts;
        rule.separatorCheck = layout::SeparatorCheck::AllThree;
        rule.heightKeepTexts = layout::pickListTexts;
        return layout::WindowLayout{layout::menuAndDialogTexts, rule, {}};
    }();
    return kept;
}

} // namespace stats
