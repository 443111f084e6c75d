#pragma once

// The proportions a window keeps of its controls, as text in each control's Tag, and the rules by which a
// window applies them when it is resized. Plain data and arithmetic; the windows' side is
// ProportionalLayout.h, and each window holds its own rule.
//
// A LayoutTag is the control's left, top, width and height divided by the window's outer width or height,
// each kept in single precision and written locale-independently (" .125", "-.5", " 1", " 1E-05"),
// joined by "+", "=" and "|":   " .125+ .25= .5| .0625"

#include <QString>
#include <QStringList>

#include <optional>

namespace layout {

// The tag of a control at (left, top, width, height) in a window of outer size outerWidth × outerHeight.
QString LayoutTag(float left, float top, float width, float height, float outerWidth, float outerHeight);

// 1-based positions of the first "+", "=" and "|" in a tag, 0 when absent.
struct TagSeparators {
    int p1 = 0;
    int p2 = 0;
    int p3 = 0;
    bool none() const { return p1 == 0 && p2 == 0 && p3 == 0; }
    bool all() const { return p1 != 0 && p2 != 0 && p3 != 0; }
};
TagSeparators separatorsOf(const QString& tag);

// Each ratio as the text between its separators, read with the one number reader. A field whose
// separators are missing raises vb::Error 5.
double leftRatio(const QString& tag, const TagSeparators& s);
double topRatio(const QString& tag, const TagSeparators& s);
double widthRatio(const QString& tag, const TagSeparators& s);
double heightRatio(const QString& tag, const TagSeparators& s);

// ---- the rules a window resizes by ----

// Parts of names of controls that have no place of their own on a window: the menu items and the serial
// port control; with them the common dialog; and the pick lists whose height the list's font decides.
inline const QStringList menuTexts{QStringLiteral("mnu"), QStringLiteral("MSComm"), QStringLiteral("MNU")};
inline const QStringList menuAndDialogTexts = menuTexts + QStringList{QStringLiteral("CDg")};
inline const QStringList pickListTexts{QStringLiteral("Cmb"), QStringLiteral("Comb")};

enum class SeparatorCheck {
    None,          // every field is read as it stands
    AllThree,      // a control whose tag lacks one of the separators is left alone
    EachPastFirst, // Left only when "+" stands after the first character, Top likewise for "=", Width and
                   // Height for "|"
};

struct LayoutRule {
    QStringList skipTexts; // case-sensitive parts of a control's name that leave it alone
    SeparatorCheck separatorCheck = SeparatorCheck::None;
    QStringList heightKeepTexts; // controls moved and widened, their height kept
    bool waitsForMainWindow = false;
    bool skipsFailures = false; // a failing assignment is dropped and the pass goes on
    // When not empty, the pass only sets the widths of these controls (the programme-booklet window).
    QStringList widthOnlyControls;
};

// Whether a name contains one of the texts (case-sensitive, anywhere).
bool nameContainsAny(const QString& name, const QStringList& texts);

// What a resize assigns to one control: each value set when it is assigned.
struct Placement {
    std::optional<double> left;
    std::optional<double> top;
    std::optional<double> width;
    std::optional<double> height;
    bool any() const { return left || top || width || height; }
};

// The assignments of the pass for one control named `name` with tag `tag` in a window now of outer size
// outerWidth × outerHeight. A control the rule skips, or one whose ratios were never recorded (an empty
// tag), gets none. A failing field is dropped under a rule that skips failures, else it raises.
Placement placementOf(const QString& name, const QString& tag, const LayoutRule& rule, double outerWidth,
                      double outerHeight);

} // namespace layout
