/*
 * Stores a control's place as ratios of the window's size and turns them back into coordinates for
 * a new size. LayoutTag() writes the text, separatorsOf() locates its fields, and the four ratio
 * readers feed placementOf(), which applies the window's rule. For example, a left of 1000 in a
 * width of 8000 is stored as .125 and becomes 1500 at a width of 12000.
 */
#include "platform/ui/LayoutTag.h"

#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace layout {

namespace {

float ratio(float part, float whole) {
    return part / whole;
}

// Runs one assignment's computation; under a rule that skips failures a failing one yields nothing: the
// control keeps its place, as the windows that skip failing statements keep theirs.
std::optional<double> assignment(bool skipsFailures, const std::function<double()>& compute) {
    if (!skipsFailures) return compute();
    std::optional<double> value;
    vb::resumeNext([&] { value = compute(); });
    return value;
}

} // namespace

QString LayoutTag(float left, float top, float width, float height, float outerWidth, float outerHeight) {
    return vb::strSingle(ratio(left, outerWidth)) + u'+' + vb::strSingle(ratio(top, outerHeight)) + u'=' +
           vb::strSingle(ratio(width, outerWidth)) + u'|' + vb::strSingle(ratio(height, outerHeight));
}

TagSeparators separatorsOf(const QString& tag) {
    return {vb::instr(tag, u"+"_s), vb::instr(tag, u"="_s), vb::instr(tag, u"|"_s)};
}

// The reader stops at the next separator, so each ratio is exactly the text between its two separators.
double leftRatio(const QString& tag, const TagSeparators& s) {
    return vb::val(vb::left(tag, s.p1 - 1));
}
double topRatio(const QString& tag, const TagSeparators& s) {
    // The third argument is a length, so the piece can run past "=". In " .125+ .25= .5| .0625",
    // p1 is 6 and p2 is 11: ten characters from the seventh give " .25= .5| ", and val() stops at
    // "=" with .25.
    return vb::val(vb::mid(tag, s.p1 + 1, s.p2 - 1));
}
double widthRatio(const QString& tag, const TagSeparators& s) {
    return vb::val(vb::mid(tag, s.p2 + 1, s.p3 - 1));
}
double heightRatio(const QString& tag, const TagSeparators& s) {
    return vb::val(vb::mid(tag, s.p3 + 1));
}

bool nameContainsAny(const QString& name, const QStringList& texts) {
    for (const QString& t : texts)
        if (name.contains(t, Qt::CaseSensitive)) return true;
    return false;
}

Placement placementOf(const QString& name, const QString& tag, const LayoutRule& rule, double outerWidth,
                      double outerHeight) {
    Placement p;
    if (tag.isEmpty()) return p;
    const TagSeparators s = separatorsOf(tag);
    const bool fail = rule.skipsFailures;

    // Decided before the other rules, so skipTexts and separatorCheck have no effect here. Names
    // must match whole, unlike the partial matches of skipTexts.
    if (!rule.widthOnlyControls.isEmpty()) {
        if (rule.widthOnlyControls.contains(name))
            p.width = assignment(fail, [&] { return outerWidth * widthRatio(tag, s); });
        return p;
    }
    if (nameContainsAny(name, rule.skipTexts)) return p;

    bool setLeft = true, setTop = true, setSize = true;
    switch (rule.separatorCheck) {
    case SeparatorCheck::None:
        break;
    case SeparatorCheck::AllThree:
        if (!s.all()) return p;
        break;
    case SeparatorCheck::EachPastFirst:
        // A "+" in first place leaves no text before it for the left ratio, so position 1 is
        // treated like an absent separator.
        setLeft = s.p1 > 1;
        setTop = s.p2 > 1;
        setSize = s.p3 > 1;
        break;
    }

    // Each field is computed on its own, so under skipsFailures a failing one leaves the others
    // set. Otherwise the exception leaves placementOf() and no Placement is returned.
    if (setLeft) p.left = assignment(fail, [&] { return outerWidth * leftRatio(tag, s); });
    if (setTop) p.top = assignment(fail, [&] { return outerHeight * topRatio(tag, s); });
    if (setSize) {
        p.width = assignment(fail, [&] { return outerWidth * widthRatio(tag, s); });
        if (!nameContainsAny(name, rule.heightKeepTexts))
            p.height = assignment(fail, [&] { return outerHeight * heightRatio(tag, s); });
    }
    return p;
}

} // namespace layout
