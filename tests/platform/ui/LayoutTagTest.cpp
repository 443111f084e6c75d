/*
 * Checks the text tag that stores a control's place as ratios of its window, and the rules that
 * turn a tag back into a place at a new window size. LayoutTag() writes the four ratios,
 * separatorsOf() finds the marks between them, and placementOf() multiplies them by the new size
 * under one window's rule. A Placement holds an optional value for each side, and an unset one
 * means that side is left as it is. The rules come from the program's real windows, so a change to
 * a window's rule shows up here.
 */
#include "platform/ui/LayoutTag.h"
#include "app/FrmChair.h"
#include "app/FrmHelp.h"
#include "booklet/FrmCE.h"
#include "entries/FrmApply.h"
#include "exchange/FrmNetS.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ProportionalLayout.h"
#include "platform/vb/Error.h"
#include "rounds/FrmSaiXu.h"
#include "scoring/frmBaoming.h"
#include "setup/FrmJFset.h"
#include "setup/FrmUnit.h"
#include "stats/FrmQurry.h"
#include "stats/FrmRS.h"
#include "stats/FrmXiangZu.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using layout::LayoutRule;
using layout::Placement;

TEST(LayoutTagTest, WritesTheRatiosLocaleIndependentlyWithALeadingBlank) {
    // Left 1200/9600 = .125, top 2000/8000 = .25, width 4800/9600 = .5 and height 500/8000 =
    // .0625, closed by +, = and | in turn; the height runs to the end.
    EXPECT_EQ(layout::LayoutTag(1200, 2000, 4800, 500, 9600, 8000), u" .125+ .25= .5| .0625"_s);
    EXPECT_EQ(layout::LayoutTag(0, 0, 9600, 8000, 9600, 8000), u" 0+ 0= 1| 1"_s);
    // A minus sign takes the place of the leading blank, and 100/9600 is rounded to seven
    // significant digits.
    EXPECT_EQ(layout::LayoutTag(-4800, 0, 100, 8, 9600, 8000), u"-.5+ 0= .01041667| .001"_s);

    const QLocale before;
    // German writes a decimal comma, which would break the reading back if the writer followed the
    // default locale.
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(layout::LayoutTag(1200, 2000, 4800, 500, 9600, 8000), u" .125+ .25= .5| .0625"_s)
        << "a comma locale changes nothing";
    // The default locale holds for the whole process, so later tests would inherit the German one.
    QLocale::setDefault(before);
}

TEST(LayoutTagTest, ReadsEachRatioBackFromBetweenItsSeparators) {
    const QString tag = layout::LayoutTag(-4800, 2000, 100, 8, 9600, 8000);
    const layout::TagSeparators s = layout::separatorsOf(tag);
    EXPECT_TRUE(s.all());
    EXPECT_DOUBLE_EQ(layout::leftRatio(tag, s), -0.5);
    EXPECT_DOUBLE_EQ(layout::topRatio(tag, s), 0.25);
    // The tag holds .01041667 for 0.010416666..., an error of about 3.3e-9, which is within the
    // tolerance.
    EXPECT_NEAR(layout::widthRatio(tag, s), 100.0 / 9600.0, 5e-9) << "seven significant digits";
    EXPECT_DOUBLE_EQ(layout::heightRatio(tag, s), 0.001);

    // A very small ratio goes into exponent form and still reads back from between its separators.
    const QString tiny = layout::LayoutTag(0, 0, 1, 1, 100000, 100000);
    EXPECT_EQ(tiny, u" 0+ 0= 1E-05| 1E-05"_s);
    const layout::TagSeparators t = layout::separatorsOf(tiny);
    // Compared as float, since the tag carries only single precision.
    EXPECT_FLOAT_EQ(float(layout::widthRatio(tiny, t)), 1e-5f);
    EXPECT_FLOAT_EQ(float(layout::heightRatio(tiny, t)), 1e-5f);
}

// Each window holds its own rule.
const LayoutRule& ruleOf(const layout::WindowLayout& window) {
    EXPECT_TRUE(window.resize.has_value());
    return *window.resize;
}

TEST(LayoutRuleTest, DoublingTheWidthDoublesLeftAndWidthAndKeepsTopAndHeight) {
    // At 19200 by 8000 the tag gives left .125 * 19200 = 2400, top .25 * 8000 = 2000, width .5 *
    // 19200 = 9600 and height .0625 * 8000 = 500.
    const Placement p = layout::placementOf(u"DGdm"_s, u" .125+ .25= .5| .0625"_s,
                                            ruleOf(FrmChair::proportions()), 19200, 8000);
    EXPECT_DOUBLE_EQ(*p.left, 2400);
    EXPECT_DOUBLE_EQ(*p.top, 2000);
    EXPECT_DOUBLE_EQ(*p.width, 9600);
    EXPECT_DOUBLE_EQ(*p.height, 500);
}

TEST(LayoutRuleTest, EachWindowPassesOverTheControlsItsRuleNames) {
    const QString tag = u" .125+ .25= .5| .0625"_s;
    // The same control name can be treated differently by two windows, so each case pairs a name
    // with a window. Here moved stands for a left value being set and heightSet for a height.
    const struct {
        const char* what;
        const layout::WindowLayout& window;
        QString control;
        bool moved;
        bool heightSet;
    } cases[] = {
        {"menu items are skipped", FrmChair::proportions(), u"mnuExit"_s, false, false},
        {"upper-case menu names are skipped", FrmChair::proportions(), u"MNUFILE"_s, false, false},
        {"a name with only Mnu is moved", FrmChair::proportions(), u"MnuList"_s, true, true},
        {"the common dialog is skipped", FrmChair::proportions(), u"CDg1"_s, false, false},
        {"main window pick lists keep their height", FrmChair::proportions(), u"CmbXiang"_s, true, false},
        {"lower-case pick lists too", FrmChair::proportions(), u"cmbIpr"_s, true, false},
        {"Combo lists too", FrmChair::proportions(), u"Combo1"_s, true, false},
        {"entries window lists get their height", FrmApply::proportions(), u"CmbSex"_s, true, true},
        {"query window lists stay out of the pass", FrmQurry::proportions(), u"CmbZu"_s, false, false},
        {"statistics window keeps list heights", FrmRS::proportions(), u"Combo1"_s, true, false},
        {"the timer of the statistics window is skipped", FrmRS::proportions(), u"mnuTimer1"_s, false, false},
        {"schedule window never moves Combo1", FrmSaiXu::proportions(), u"Combo1"_s, false, false},
    };
    for (const auto& c : cases) {
        const Placement p = layout::placementOf(c.control, tag, ruleOf(c.window), 9600, 8000);
        EXPECT_EQ(p.left.has_value(), c.moved) << c.what;
        EXPECT_EQ(p.height.has_value(), c.heightSet) << c.what;
    }
}

TEST(LayoutRuleTest, ATagWithoutSeparatorsIsLeftAloneWhereTheRuleChecks) {
    // Cut off after the top ratio: + is there, so the left can be read, but = and | are missing
    // and nothing after the + has an end mark.
    const QString partial = u" .125+ .25"_s;
    EXPECT_FALSE(layout::placementOf(u"Text1"_s, partial, ruleOf(FrmUnit::proportions()), 9600, 8000).any());
    EXPECT_FALSE(
        layout::placementOf(u"Text1"_s, partial, ruleOf(FrmXiangZu::proportions()), 9600, 8000).any());

    // This rule tests for each separator by itself, so the left is still set from the part that is
    // complete.
    const Placement saiXu =
        layout::placementOf(u"MSgd1"_s, partial, ruleOf(FrmSaiXu::proportions()), 9600, 8000);
    EXPECT_TRUE(saiXu.left.has_value());
    EXPECT_FALSE(saiXu.top.has_value()) << "no = past the first character";
    EXPECT_FALSE(saiXu.width.has_value());
    EXPECT_FALSE(saiXu.height.has_value());

    const Placement apply =
        layout::placementOf(u"Text1"_s, partial, ruleOf(FrmApply::proportions()), 9600, 8000);
    // .125 * 9600 = 1200.
    EXPECT_DOUBLE_EQ(*apply.left, 1200) << "failing assignments are skipped, the others made";
    EXPECT_FALSE(apply.top.has_value());
    EXPECT_FALSE(apply.width.has_value());

    // The same partial tag raises an error here, while an empty tag, tried next, is passed over
    // quietly.
    EXPECT_THROW(layout::placementOf(u"Text1"_s, partial, ruleOf(FrmChair::proportions()), 9600, 8000),
                 vb::Error)
        << "a window that expects no failure hears of it";
    EXPECT_FALSE(
        layout::placementOf(u"Text1"_s, QString(), ruleOf(FrmChair::proportions()), 9600, 8000).any())
        << "a control whose ratios were never recorded stays where it is";
}

TEST(LayoutRuleTest, TheBookletWindowOnlyWidensItsFiveControls) {
    const QString tag = u" .125+ .25= .5| .0625"_s;
    const LayoutRule& ce = ruleOf(FrmCE::proportions());
    const Placement tab = layout::placementOf(u"TabStrip1"_s, tag, ce, 19200, 16000);
    // .5 * 19200 = 9600; the other three sides stay unset although the tag holds ratios for them.
    EXPECT_DOUBLE_EQ(*tab.width, 9600);
    EXPECT_FALSE(tab.left || tab.top || tab.height);
    EXPECT_FALSE(layout::placementOf(u"Command1"_s, tag, ce, 19200, 16000).any());
}

TEST(LayoutRuleTest, WindowsThatOnlyRecordHaveNoResizeRule) {
    const std::pair<const char*, const layout::WindowLayout&> windows[] = {
        {"frmBaoming", frmBaoming::proportions()},
        {"FrmNetS", FrmNetS::proportions()},
        {"FrmJFset", FrmJFset::proportions()},
    };
    // An empty resize rule is how a window says that its ratios are recorded but never applied.
    for (const auto& [name, entry] : windows)
        EXPECT_FALSE(entry.resize.has_value()) << name;
    EXPECT_TRUE(FrmNetS::proportions().captureSkipTexts.contains(u"Inet"_s));

    // The help window keeps no proportions: none of its controls carries ratios.
    const FrmHelp help;
    ASSERT_FALSE(help.controls().isEmpty());
    for (const QWidget* control : help.controls())
        EXPECT_TRUE(ui::tag(control).isEmpty()) << control->objectName().toStdString();
}

} // namespace
