#pragma once

// The proportions a window keeps of its controls, as text in each control's Tag, and the rules by which
// each window applies them when it is resized. Plain data and arithmetic; the windows' side is
// ProportionalLayout.h.
//
// A LayoutTag is the control's left, top, width and height divided by the window's outer width or height,
// each kept in single precision and written locale-independently (" .125", "-.5", " 1", " 1E-05"),
// joined by "+", "=" and "|":   " .125+ .25= .5| .0625"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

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

// ---- the rules of each window ----

enum class SeparatorCheck {
    None,           // every field is read as it stands
    AllThree,       // a control whose tag lacks one of the separators is left alone
    EachPastFirst,  // Left only when "+" stands after the first character, Top likewise for "=", Width and
                    // Height for "|"
};

enum class AfterPass {
    None,
    PickListsFollowLabels,  // Combo1 takes Label6's top; CmbXiang, CmbZu, CmbUnit start where their labels end
    ButtonsUnderGrid,       // Command2 and COMMAND3 sit 100 twips under MSgd1
};

struct LayoutRule {
    QStringList skipTexts;        // case-sensitive parts of a control's name that leave it alone
    SeparatorCheck separatorCheck = SeparatorCheck::None;
    QStringList heightKeepTexts;  // controls moved and widened, their height kept
    bool waitsForMainWindow = false;
    bool skipsFailures = false;   // a failing assignment is dropped and the pass goes on
    AfterPass afterPass = AfterPass::None;
    // When not empty, the pass only sets the widths of these controls (the programme-booklet window).
    QStringList widthOnlyControls;
};

struct WindowLayout {
    QString window;
    QStringList captureSkipTexts;      // the controls CaptureLayout passes over
    std::optional<LayoutRule> resize;  // none: the ratios are recorded but no resize step reads them
};

// Every window that keeps proportions, in one table.
const std::vector<WindowLayout>& windowLayouts();
// The entry of a window by its name, nullptr for a window that keeps no proportions.
const WindowLayout* windowLayout(const QString& window);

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
