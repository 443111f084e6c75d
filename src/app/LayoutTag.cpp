/*
 * Turns a control's place into four ratios kept as text, and that text back into a place for a
 * window of another size. LayoutTag writes the text; on a resize placementOf finds its separators
 * with separatorsOf, lets the window's LayoutRule decide which fields count, and multiplies each
 * ratio by the current outer width or height. The rules stand in one table, looked up by window
 * name. No control is touched here: the result is a Placement, in which an unset value leaves that
 * side of the control as it is.
 */
#include "app/LayoutTag.h"

#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace layout {

namespace {

float ratio(float part, float whole) { return part / whole; }

// Runs one assignment's computation; under a rule that skips failures a failing one yields nothing.
std::optional<double> assignment(bool skipsFailures, const std::function<double()>& compute) {
    if (!skipsFailures)
        return compute();
    // The optional is filled only when compute returns, so an error swallowed by resumeNext leaves
    // it empty and the other fields are still worked out.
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
double leftRatio(const QString& tag, const TagSeparators& s) { return vb::val(vb::left(tag, s.p1 - 1)); }
// The third argument is a length, not an end position, so the piece may run past the separator. In
// " .125+ .25= .5| .0625" the separators stand at 6, 11 and 15; Top takes 10 characters from
// position 7, " .25= .5| ", and the number reader stops at "=" with .25.
double topRatio(const QString& tag, const TagSeparators& s) { return vb::val(vb::mid(tag, s.p1 + 1, s.p2 - 1)); }
double widthRatio(const QString& tag, const TagSeparators& s) { return vb::val(vb::mid(tag, s.p2 + 1, s.p3 - 1)); }
double heightRatio(const QString& tag, const TagSeparators& s) { return vb::val(vb::mid(tag, s.p3 + 1)); }

// An empty list matches nothing, so a rule without skipTexts or heightKeepTexts holds no control
// back.
bool nameContainsAny(const QString& name, const QStringList& texts) {
    for (const QString& t : texts)
        if (name.contains(t, Qt::CaseSensitive))
            return true;
    return false;
}

const std::vector<WindowLayout>& windowLayouts() {
    const QStringList common{u"mnu"_s, u"MSComm"_s, u"MNU"_s, u"CDg"_s};
    const QStringList menusOnly{u"mnu"_s, u"MSComm"_s, u"MNU"_s};
    const QStringList pickLists{u"Cmb"_s, u"Comb"_s};

    // Built on the first call and kept for the whole run, so the pointers windowLayout returns
    // stay valid.
    static const std::vector<WindowLayout> table = [&] {
        std::vector<WindowLayout> t;

        LayoutRule chair;
        chair.skipTexts = {u"Tim"_s, u"mnu"_s, u"MSComm"_s, u"MNU"_s, u"CDg"_s};
        // Names are matched with their case, so "cmb" has to be listed beside "Cmb".
        chair.heightKeepTexts = {u"Cmb"_s, u"Comb"_s, u"cmb"_s};
        chair.waitsForMainWindow = true;
        t.push_back({u"FrmChair"_s, {u"mnu"_s, u"MSComm"_s, u"MNU"_s, u"CDg"_s, u"Tim"_s}, chair});

        LayoutRule unit;
        unit.skipTexts = menusOnly;
        unit.separatorCheck = SeparatorCheck::AllThree;
        unit.waitsForMainWindow = true;
        unit.skipsFailures = true;
        t.push_back({u"FrmUnit"_s, common, unit});

        LayoutRule apply;
        apply.skipTexts = menusOnly;
        apply.waitsForMainWindow = true;
        apply.skipsFailures = true;
        t.push_back({u"FrmApply"_s, common, apply});

        LayoutRule xiangZu;
        xiangZu.skipTexts = common;
        xiangZu.separatorCheck = SeparatorCheck::AllThree;
        xiangZu.heightKeepTexts = pickLists;
        t.push_back({u"FrmXiangZu"_s, common, xiangZu});

        LayoutRule zf;
        zf.skipTexts = menusOnly;
        zf.waitsForMainWindow = true;
        zf.skipsFailures = true;
        t.push_back({u"FrmZF"_s, menusOnly, zf});

        LayoutRule qurry;
        // The pick lists keep their size and are left out of the ratio pass; the step after it
        // moves four of them by their labels.
        qurry.skipTexts = {u"mnu"_s, u"MSComm"_s, u"MNU"_s, u"Cmb"_s, u"Comb"_s};
        qurry.afterPass = AfterPass::PickListsFollowLabels;
        t.push_back({u"FrmQurry"_s, common, qurry});

        LayoutRule rs;
        rs.skipTexts = common;
        rs.separatorCheck = SeparatorCheck::AllThree;
        rs.heightKeepTexts = pickLists;
        t.push_back({u"FrmRS"_s, common, rs});

        LayoutRule saiXu;
        saiXu.skipTexts = {u"mnu"_s, u"MSComm"_s, u"Comb"_s, u"CDg"_s};
        saiXu.separatorCheck = SeparatorCheck::EachPastFirst;
        saiXu.afterPass = AfterPass::ButtonsUnderGrid;
        t.push_back({u"FrmSaiXu"_s, common, saiXu});

        LayoutRule ce;
        ce.skipsFailures = true;
        // With this list filled, placementOf returns before it looks at skipTexts or
        // separatorCheck, so setting those here would have no effect.
        ce.widthOnlyControls = {u"TabStrip1"_s, u"FramML"_s, u"Framface"_s, u"FramIn"_s, u"MSgd1"_s};
        t.push_back({u"FrmCE"_s, common, ce});

        t.push_back({u"frmBaoming"_s, common, std::nullopt});
        t.push_back({u"FrmNetS"_s, {u"Inet"_s, u"mnu"_s, u"MSComm"_s, u"MNU"_s, u"CDg"_s}, std::nullopt});
        t.push_back({u"FrmJFset"_s, common, std::nullopt});
        return t;
    }();
    return table;
}

const WindowLayout* windowLayout(const QString& window) {
    for (const WindowLayout& w : windowLayouts())
        if (w.window == window)
            return &w;
    return nullptr;
}

Placement placementOf(const QString& name, const QString& tag, const LayoutRule& rule, double outerWidth,
                      double outerHeight) {
    Placement p;
    if (tag.isEmpty())
        return p;
    const TagSeparators s = separatorsOf(tag);
    const bool fail = rule.skipsFailures;

    // A width-only rule decides alone: a listed control gets a width, any other gets nothing.
    if (!rule.widthOnlyControls.isEmpty()) {
        if (rule.widthOnlyControls.contains(name))
            p.width = assignment(fail, [&] { return outerWidth * widthRatio(tag, s); });
        return p;
    }
    if (nameContainsAny(name, rule.skipTexts))
        return p;

    bool setLeft = true, setTop = true, setSize = true;
    switch (rule.separatorCheck) {
    case SeparatorCheck::None:
        break;
    case SeparatorCheck::AllThree:
        if (!s.all())
            return p;
        break;
    // A separator at position 1 has no text before it and one at 0 is absent. In "+ .25= .5| .5"
    // the "+" stands at 1, so Left is left alone while Top, Width and Height are still read.
    case SeparatorCheck::EachPastFirst:
        setLeft = s.p1 > 1;
        setTop = s.p2 > 1;
        setSize = s.p3 > 1;
        break;
    }

    // A Left ratio of .125 in a window now 9600 twips wide gives 1200.
    if (setLeft)
        p.left = assignment(fail, [&] { return outerWidth * leftRatio(tag, s); });
    if (setTop)
        p.top = assignment(fail, [&] { return outerHeight * topRatio(tag, s); });
    // Width and Height hang on the same "|", since it ends the one and starts the other.
    if (setSize) {
        p.width = assignment(fail, [&] { return outerWidth * widthRatio(tag, s); });
        if (!nameContainsAny(name, rule.heightKeepTexts))
            p.height = assignment(fail, [&] { return outerHeight * heightRatio(tag, s); });
    }
    return p;
}

} // namespace layout
