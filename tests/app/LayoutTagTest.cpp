/*
 * Checks the text that stores a control's place as four ratios of its window, and the rules that
 * turn those ratios back into a place when the window has another size. The first tests write a
 * tag and read it back; the rest mostly feed fixed tags to placementOf with the rule of a named
 * window and look at which of left, top, width and height come out set. An unset value means that
 * side of the control is left alone.
 */
#include "app/LayoutTag.h"
#include "platform/vb/Error.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using layout::LayoutRule;
using layout::Placement;

// Left and width are divided by 9600, top and height by 8000: 1200/9600 gives .125 and 500/8000
// gives .0625. The number drops its leading zero, and a minus sign takes the place of the leading
// blank.
TEST(LayoutTagTest, WritesTheRatiosLocaleIndependentlyWithALeadingBlank) {
    EXPECT_EQ(layout::LayoutTag(1200, 2000, 4800, 500, 9600, 8000), u" .125+ .25= .5| .0625"_s);
    EXPECT_EQ(layout::LayoutTag(0, 0, 9600, 8000, 9600, 8000), u" 0+ 0= 1| 1"_s);
    EXPECT_EQ(layout::LayoutTag(-4800, 0, 100, 8, 9600, 8000), u"-.5+ 0= .01041667| .001"_s);

    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(layout::LayoutTag(1200, 2000, 4800, 500, 9600, 8000), u" .125+ .25= .5| .0625"_s)
        << "a comma locale changes nothing";
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow; the expectation above does not return early when it fails.
    QLocale::setDefault(before);
}

TEST(LayoutTagTest, ReadsEachRatioBackFromBetweenItsSeparators) {
    const QString tag = layout::LayoutTag(-4800, 2000, 100, 8, 9600, 8000);
    const layout::TagSeparators s = layout::separatorsOf(tag);
    EXPECT_TRUE(s.all());
    EXPECT_DOUBLE_EQ(layout::leftRatio(tag, s), -0.5);
    EXPECT_DOUBLE_EQ(layout::topRatio(tag, s), 0.25);
    // 100/9600 is stored as .01041667, so only the rounding of the text separates the two values.
    EXPECT_NEAR(layout::widthRatio(tag, s), 100.0 / 9600.0, 5e-9) << "seven significant digits";
    EXPECT_DOUBLE_EQ(layout::heightRatio(tag, s), 0.001);

    // A very small ratio goes into exponent form and still reads back from between its separators.
    const QString tiny = layout::LayoutTag(0, 0, 1, 1, 100000, 100000);
    EXPECT_EQ(tiny, u" 0+ 0= 1E-05| 1E-05"_s);
    const layout::TagSeparators t = layout::separatorsOf(tiny);
    EXPECT_FLOAT_EQ(float(layout::widthRatio(tiny, t)), 1e-5f);
    EXPECT_FLOAT_EQ(float(layout::heightRatio(tiny, t)), 1e-5f);
}

// The window named must have a layout entry with a resize rule, because both are dereferenced
// here.
const LayoutRule& ruleOf(const QString& window) {
    const layout::WindowLayout* entry = layout::windowLayout(window);
    EXPECT_NE(entry, nullptr) << window.toStdString();
    return *entry->resize;
}

TEST(LayoutRuleTest, DoublingTheWidthDoublesLeftAndWidthAndKeepsTopAndHeight) {
    // The tag's ratios times the new size: .125 x 19200 = 2400, .25 x 8000 = 2000, .5 x 19200 =
    // 9600 and .0625 x 8000 = 500.
    const Placement p = layout::placementOf(u"DGdm"_s, u" .125+ .25= .5| .0625"_s, ruleOf(u"FrmChair"_s), 19200, 8000);
    EXPECT_DOUBLE_EQ(*p.left, 2400);
    EXPECT_DOUBLE_EQ(*p.top, 2000);
    EXPECT_DOUBLE_EQ(*p.width, 9600);
    EXPECT_DOUBLE_EQ(*p.height, 500);
}

TEST(LayoutRuleTest, EachWindowPassesOverTheControlsItsRuleNames) {
    const QString tag = u" .125+ .25= .5| .0625"_s;
    const struct {
        const char* what;
        QString window;
        QString control;
        bool moved;
        bool heightSet;
    } cases[] = {
        {"menu items are skipped", u"FrmChair"_s, u"mnuExit"_s, false, false},
        {"upper-case menu names are skipped", u"FrmChair"_s, u"MNUFILE"_s, false, false},
        {"a name with only Mnu is moved", u"FrmChair"_s, u"MnuList"_s, true, true},
        {"the common dialog is skipped", u"FrmChair"_s, u"CDg1"_s, false, false},
        {"main window pick lists keep their height", u"FrmChair"_s, u"CmbXiang"_s, true, false},
        {"lower-case pick lists too", u"FrmChair"_s, u"cmbIpr"_s, true, false},
        {"Combo lists too", u"FrmChair"_s, u"Combo1"_s, true, false},
        {"entries window lists get their height", u"FrmApply"_s, u"CmbSex"_s, true, true},
        {"query window lists stay out of the pass", u"FrmQurry"_s, u"CmbZu"_s, false, false},
        {"statistics window keeps list heights", u"FrmRS"_s, u"Combo1"_s, true, false},
        {"the timer of the statistics window is skipped", u"FrmRS"_s, u"mnuTimer1"_s, false, false},
        {"schedule window never moves Combo1", u"FrmSaiXu"_s, u"Combo1"_s, false, false},
    };
    for (const auto& c : cases) {
        // The size stays at 9600 by 8000, since only whether left and height are set matters here;
        // a control can be moved and still keep its height.
        const Placement p = layout::placementOf(c.control, tag, ruleOf(c.window), 9600, 8000);
        EXPECT_EQ(p.left.has_value(), c.moved) << c.what;
        EXPECT_EQ(p.height.has_value(), c.heightSet) << c.what;
    }
}

TEST(LayoutRuleTest, ATagWithoutSeparatorsIsLeftAloneWhereTheRuleChecks) {
    const QString partial = u" .125+ .25"_s;
    EXPECT_FALSE(layout::placementOf(u"Text1"_s, partial, ruleOf(u"FrmUnit"_s), 9600, 8000).any());
    EXPECT_FALSE(layout::placementOf(u"Text1"_s, partial, ruleOf(u"FrmXiangZu"_s), 9600, 8000).any());

    // The tag has its + but neither = nor |, so the left ratio can be read and the other three
    // cannot.
    const Placement saiXu = layout::placementOf(u"MSgd1"_s, partial, ruleOf(u"FrmSaiXu"_s), 9600, 8000);
    EXPECT_TRUE(saiXu.left.has_value());
    EXPECT_FALSE(saiXu.top.has_value()) << "no = past the first character";
    EXPECT_FALSE(saiXu.width.has_value());
    EXPECT_FALSE(saiXu.height.has_value());

    const Placement apply = layout::placementOf(u"Text1"_s, partial, ruleOf(u"FrmApply"_s), 9600, 8000);
    EXPECT_DOUBLE_EQ(*apply.left, 1200) << "failing assignments are skipped, the others made";
    EXPECT_FALSE(apply.top.has_value());
    EXPECT_FALSE(apply.width.has_value());

    EXPECT_THROW(layout::placementOf(u"Text1"_s, partial, ruleOf(u"FrmChair"_s), 9600, 8000), vb::Error)
        << "a window that expects no failure hears of it";
    EXPECT_FALSE(layout::placementOf(u"Text1"_s, QString(), ruleOf(u"FrmChair"_s), 9600, 8000).any())
        << "a control whose ratios were never recorded stays where it is";
}

TEST(LayoutRuleTest, TheBookletWindowOnlyWidensItsFiveControls) {
    const QString tag = u" .125+ .25= .5| .0625"_s;
    const LayoutRule& ce = ruleOf(u"FrmCE"_s);
    // Only the width is set, .5 x 19200 = 9600, though the window grew in height as well.
    const Placement tab = layout::placementOf(u"TabStrip1"_s, tag, ce, 19200, 16000);
    EXPECT_DOUBLE_EQ(*tab.width, 9600);
    EXPECT_FALSE(tab.left || tab.top || tab.height);
    EXPECT_FALSE(layout::placementOf(u"Command1"_s, tag, ce, 19200, 16000).any());
}

// A window can have a layout entry with no resize rule, which differs from having no entry at all,
// as with FrmHelp.
TEST(LayoutRuleTest, WindowsThatOnlyRecordHaveNoResizeRule) {
    for (const QString& w : {u"frmBaoming"_s, u"FrmNetS"_s, u"FrmJFset"_s}) {
        const layout::WindowLayout* entry = layout::windowLayout(w);
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->resize.has_value()) << w.toStdString();
    }
    EXPECT_TRUE(layout::windowLayout(u"FrmNetS"_s)->captureSkipTexts.contains(u"Inet"_s));
    EXPECT_EQ(layout::windowLayout(u"FrmHelp"_s), nullptr);
}

} // namespace
