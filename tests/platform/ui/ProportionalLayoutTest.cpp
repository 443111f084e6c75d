/*
 * Checks the recording and applying of proportions on a real form with controls at known places.
 * Each test puts named controls on a form, captures them under one window's layout, resizes the
 * form and applies the same layout. Capturing must come first, because applying works from the
 * tags it leaves on the controls. Beyond plain scaling, some windows place controls relative to
 * others, and those are compared with their neighbours' new places.
 */
#include "platform/ui/ProportionalLayout.h"
#include "app/FrmChair.h"
#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "rounds/FrmSaiXu.h"
#include "stats/FrmQurry.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A window with named controls at design places, recorded under a member window's skip texts and resized
// under its rule.
class LayoutForm : public ui::Form {
public:
    LayoutForm() { setScaleSize(9600, 7200); }

    QWidget* put(const QString& name, const ui::TwipsRect& where) {
        // A label can stand for a grid, list or button here, because these tests pick controls out
        // by name.
        return add<ui::Label>(name, where, name);
    }
};

void capture(LayoutForm& form, const layout::WindowLayout& window) {
    layout::captureLayoutOf(form, window);
}

ui::TwipsRect at(QWidget* w) {
    return ui::geometry(w);
}

TEST(ProportionalLayoutTest, CaptureRecordsOnceAndPassesOverControlsWithoutAPlace) {
    LayoutForm form;
    QWidget* grid = form.put(u"DGdm"_s, {960, 720, 4800, 1800});
    QWidget* dialog = form.put(u"CDg1"_s, {0, 0, 480, 480});
    QWidget* timer = form.put(u"mnuTimer1"_s, {0, 0, 480, 480});
    QWidget* notMenu = form.put(u"MnuList"_s, {0, 0, 480, 480});
    capture(form, FrmChair::proportions());

    const QString tag = ui::tag(grid);
    EXPECT_TRUE(layout::separatorsOf(tag).all()) << tag.toStdString();
    EXPECT_TRUE(ui::tag(dialog).isEmpty());
    EXPECT_TRUE(ui::tag(timer).isEmpty());
    EXPECT_FALSE(ui::tag(notMenu).isEmpty()) << "Mnu is neither mnu nor MNU";

    // Moving the grid would change its left ratio from 960/9600 = .1 to 3000/9600 = .3125 if the
    // second capture wrote a new tag.
    ui::setLeft(grid, 3000);
    capture(form, FrmChair::proportions());
    EXPECT_EQ(ui::tag(grid), tag) << "the ratios are those of the window's creation";
}

TEST(ProportionalLayoutTest, QueryWindowPickListsFollowTheirLabelsAndKeepTheirSize) {
    LayoutForm form;
    QWidget* label6 = form.put(u"Label6"_s, {240, 480, 720, 300});
    QWidget* combo1 = form.put(u"Combo1"_s, {1200, 450, 1500, 330});
    QWidget* label5 = form.put(u"Label5"_s, {240, 1200, 900, 300});
    QWidget* xiang = form.put(u"CmbXiang"_s, {1200, 1170, 1500, 330});
    QWidget* label4 = form.put(u"Label4"_s, {3000, 1200, 900, 300});
    QWidget* zu = form.put(u"CmbZu"_s, {3960, 1170, 1500, 330});
    QWidget* label3 = form.put(u"Label3"_s, {6000, 1200, 900, 300});
    QWidget* unit = form.put(u"CmbUnit"_s, {6960, 1170, 1500, 330});
    capture(form, FrmQurry::proportions());
    const ui::TwipsRect combo1Before = at(combo1);
    const ui::TwipsRect xiangBefore = at(xiang);

    form.resize(form.width() * 2, form.height() * 2);
    layout::applyLayoutOf(form, FrmQurry::proportions());

    // The top doubles from 480 to 960; the tolerance allows for rounding between pixels and twips.
    EXPECT_NEAR(at(label6).top, 960, 30) << "the labels follow the window";
    EXPECT_EQ(at(combo1).top, at(label6).top);
    EXPECT_EQ(at(combo1).left, combo1Before.left) << "Combo1 keeps its left edge";
    // Each list starts where its label ends, so its left edge depends on the label having been
    // moved already.
    for (auto [list, label] : {std::pair{xiang, label5}, std::pair{zu, label4}, std::pair{unit, label3}})
        EXPECT_EQ(at(list).left, at(label).left + at(label).width) << list->objectName().toStdString();
    // Only the left edge of this list follows the resize; its top and size stay at the recorded
    // values.
    EXPECT_EQ(at(xiang).top, xiangBefore.top);
    EXPECT_EQ(at(xiang).width, xiangBefore.width);
    EXPECT_EQ(at(xiang).height, xiangBefore.height);
}

TEST(ProportionalLayoutTest, ScheduleWindowButtonsSitUnderTheGridAndItsListStays) {
    LayoutForm form;
    QWidget* grid = form.put(u"MSgd1"_s, {120, 600, 9000, 4800});
    QWidget* run = form.put(u"Command2"_s, {1200, 5520, 1800, 450});
    QWidget* close = form.put(u"COMMAND3"_s, {6000, 5600, 1800, 450});
    QWidget* list = form.put(u"Combo1"_s, {120, 120, 2400, 330});
    capture(form, FrmSaiXu::proportions());
    const ui::TwipsRect listBefore = at(list);

    // The factors build on each other: 1.5 and then 0.75 of that leaves the form at 1.125 of its
    // first size, so errors that add up from one pass to the next would show.
    for (const double factor : {1.5, 0.75}) {
        form.resize(int(form.width() * factor), int(form.height() * factor));
        layout::applyLayoutOf(form, FrmSaiXu::proportions());
        // The button goes 100 twips below the grid's bottom edge instead of to its own scaled top.
        EXPECT_NEAR(at(run).top, at(grid).top + at(grid).height + 100, 15) << factor;
        // The two buttons began at different tops, 5520 and 5600, and end on one line; the second
        // is matched despite its upper-case name.
        EXPECT_EQ(at(close).top, at(run).top) << factor;
        EXPECT_EQ(at(list).left, listBefore.left) << factor;
        EXPECT_EQ(at(list).top, listBefore.top) << factor;
        EXPECT_EQ(at(list).width, listBefore.width) << factor;
    }
}

} // namespace
