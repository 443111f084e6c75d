/*
 * Drives the controls and menus both by their own setters and by made-up key, mouse and wheel
 * events, then checks what they report back: texts, indexes, colours, sizes and the number of
 * click signals. FrmPicker is the window with handlers; they write to a log, so a test can compare
 * which ran and in what order. Where focus matters, the window is shown and made active before the
 * control gets the focus, and input follows only then. Positions and sizes pass between twips and
 * pixels.
 */
#include "platform/ui/CheckBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Error.h"
#include "support/GuiTestMain.h"
#include "support/ProcessorTime.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Types a text the way an input method delivers it (QTest types ASCII only).
void type(QWidget* w, const QString& text) {
    // Key code 0 names no key, so the control has only the text to go by, and several characters
    // can arrive in one event.
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
    QCoreApplication::sendEvent(w, &press);
}

// ---- combo boxes ----

TEST(ComboBox, AddingItemsPicksNothingAndTypingIsNotPicking) {
    ui::ComboBox combo(ui::ComboBox::DropDownCombo, nullptr);
    combo.addItems({u"初赛"_s, u"复赛"_s, u"决赛"_s});
    // QComboBox makes its first item current when it is filled; here the index must stay -1 and
    // the text empty until something is picked.
    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_EQ(combo.text(), QString());
    EXPECT_EQ(combo.listCount(), 3);
    EXPECT_EQ(combo.list(2), u"决赛"_s);
    EXPECT_EQ(combo.list(3), QString());

    QSignalSpy clicks(&combo, &ui::ComboBox::click);
    // A pick from the drop-down both changes the index and emits activated. The two lines together
    // must count as one click.
    combo.setCurrentIndex(1);
    Q_EMIT combo.activated(1); // what a pick from the drop-down gives
    EXPECT_EQ(combo.listIndex(), 1);
    EXPECT_EQ(clicks.count(), 1);

    combo.lineEdit()->clear();
    type(combo.lineEdit(), u"决赛"_s);
    EXPECT_EQ(combo.text(), u"决赛"_s);
    EXPECT_EQ(combo.listIndex(), -1) << "typed, even when it equals an item";

    combo.setListIndex(0);
    EXPECT_EQ(combo.text(), u"初赛"_s);
    EXPECT_EQ(combo.listIndex(), 0);
    EXPECT_EQ(clicks.count(), 2) << "setting ListIndex raises Click";

    // A text that matches no item is kept with index -1, while 复赛 below matches item 1 and picks
    // it. Typing the same text would not.
    combo.setText(u"次赛"_s);
    EXPECT_EQ(combo.text(), u"次赛"_s);
    EXPECT_EQ(combo.listIndex(), -1);
    combo.setText(u"复赛"_s);
    EXPECT_EQ(combo.listIndex(), 1);

    combo.setListIndex(-1);
    EXPECT_EQ(combo.text(), QString());
    // Puts a text into the edit field that belongs to no item, so that clear has to empty the
    // field as well as the list.
    combo.setText(u"7"_s);
    combo.clear();
    EXPECT_EQ(combo.listCount(), 0);
    EXPECT_EQ(combo.text(), QString());
    EXPECT_EQ(combo.listIndex(), -1);
}

// One notch of the mouse wheel, downwards, over the middle of w.
void wheelDown(QWidget* w) {
    const QPointF at = QRectF(w->rect()).center();
    // Qt counts wheel angles in eighths of a degree: one notch of 15 degrees is 15 × 8 = 120,
    // negative when turned towards the user.
    QWheelEvent e(at, w->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    // sendEvent hands the event straight to w and returns once it is handled, so the real pointer
    // position plays no part.
    QCoreApplication::sendEvent(w, &e);
}

TEST(ComboBox, TheWheelPicksOnlyInTheBoxThatHasTheFocus) {
    QWidget window;
    auto* combo = new ui::ComboBox(ui::ComboBox::DropDownList, &window);
    auto* other = new QLineEdit(&window);
    combo->addItems({u"初赛"_s, u"复赛"_s, u"决赛"_s});
    combo->setListIndex(0);
    window.show();
    // A widget has the focus only while its window is the active one, so without this the setFocus
    // calls would not take effect.
    QApplication::setActiveWindow(&window);
    QSignalSpy clicks(combo, &ui::ComboBox::click);
    other->setFocus();
    // The event does reach the combo box here; it has to ignore it because the focus is in the
    // other field.
    wheelDown(combo);
    EXPECT_EQ(combo->listIndex(), 0);
    EXPECT_EQ(clicks.count(), 0);
    combo->setFocus();
    wheelDown(combo);
    EXPECT_EQ(combo->listIndex(), 1);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(ComboBox, KeepsTheStylesHeightWhateverHeightItIsGiven) {
    ui::ComboBox combo;
    const int own = combo.height();
    // The rectangle is in twips. The width of 2400 is taken over, the height of 3000 is not.
    ui::setGeometry(&combo, {0, 0, 2400, 3000});
    EXPECT_EQ(combo.height(), own);
    EXPECT_EQ(ui::width(&combo), 2400);
}

TEST(ComboBox, ADropDownListPicksOnlyItsItemsAndTheFilledFlagChangesNothing) {
    ui::ComboBox list(ui::ComboBox::DropDownList, nullptr);
    list.addItem(u"男"_s);
    list.addItem(u"女"_s);
    list.setFilledFlag(true);
    EXPECT_TRUE(list.filledFlag());
    EXPECT_EQ(list.listIndex(), -1);
    EXPECT_FALSE(list.isEditable());
    list.setText(u"女"_s);
    EXPECT_EQ(list.listIndex(), 1);
    // A drop-down list cannot hold a text that is not among its items, so this changes nothing and
    // 女 stays picked at index 1.
    list.setText(u"其他"_s);
    EXPECT_EQ(list.listIndex(), 1);
    EXPECT_EQ(list.text(), u"女"_s);
}

// A window with two fields to move the focus between, a menu bar and a pop-up menu. Its handlers
// do nothing but append their names to log, and mnuMToid has no handler at all.
class FrmPicker : public ui::Form {
public:
    FrmPicker() {
        setScaleSize(7200, 4000);
        CmbUnit = add<ui::ComboBox>(u"CmbUnit"_s, {120, 120, 2400, 315});
        Text1 = add<ui::TextBox>(u"Text1"_s, {120, 900, 2400, 315});
        mnuEdit = ui::addMenu(menuBar(), u"mnuEdit"_s, u"编辑(&E)"_s);
        mnuReset = ui::addItem(mnuEdit, u"MnuReset"_s, u"刷新(&R)"_s, this, &FrmPicker::MnuReset_Click);
        mnuHelp = ui::addItem(menuBar(), u"mnuHelp"_s, u"帮助(&H)"_s, this, &FrmPicker::mnuHelp_Click);
        ui::addSeparator(mnuEdit, u"mnuSep1"_s);
        mnuChange = ui::addPopupMenu(this, u"mnuChange"_s, u"转换"_s);
        mnuMToid = ui::addItem(mnuChange, u"mnuMToid"_s, u"转换为:"_s);
        ui::on(CmbUnit, &ui::ComboBox::validate, this, &FrmPicker::CmbUnit_Validate);
        ui::on(CmbUnit, &ui::ComboBox::lostFocus, this, &FrmPicker::CmbUnit_LostFocus);
    }

    ui::ComboBox* CmbUnit;
    ui::TextBox* Text1;
    QMenu* mnuEdit;
    QAction* mnuReset;
    QAction* mnuHelp;
    QMenu* mnuChange;
    QAction* mnuMToid;
    QStringList log;
    // Handed back by the Validate handler as its cancel answer; true holds the focus in CmbUnit.
    bool refuse = false;

private:
    // cancel is passed by reference, so the control learns the answer as soon as the handler
    // returns, before the focus is given up.
    void CmbUnit_Validate(bool& cancel) {
        log << u"Validate"_s;
        cancel = refuse;
    }
    void CmbUnit_LostFocus() { log << u"LostFocus"_s; }
    void MnuReset_Click() { log << u"MnuReset"_s; }
    void mnuHelp_Click() { log << u"mnuHelp"_s; }
};

class PickerFocus : public testing::Test {
protected:
    void SetUp() override {
        f = &ui::form<FrmPicker>();
        f->show();
        f->activateWindow();
        // Focus counts only in an active window. A failed ASSERT in SetUp makes GoogleTest skip
        // the test body, so the tests start with the focus in CmbUnit.
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        f->CmbUnit->setFocus();
        testsupport::settleEvents();
        ASSERT_TRUE(f->CmbUnit->hasFocus());
    }
    FrmPicker* f = nullptr;
};

TEST_F(PickerFocus, LeavingForAnotherControlValidatesThenLosesFocus) {
    f->Text1->setFocus();
    testsupport::settleEvents();
    // The order matters: Validate must come first, as it can still stop the move, and LostFocus
    // only follows once it is allowed.
    EXPECT_EQ(f->log, (QStringList{u"Validate"_s, u"LostFocus"_s}));
    EXPECT_TRUE(f->Text1->hasFocus());
}

TEST_F(PickerFocus, ACancelledValidationKeepsTheFocus) {
    f->refuse = true;
    f->Text1->setFocus();
    testsupport::settleEvents();
    // LostFocus is missing because a cancelled validation means the focus was never given up.
    EXPECT_EQ(f->log, (QStringList{u"Validate"_s}));
    EXPECT_TRUE(f->CmbUnit->hasFocus());
}

TEST_F(PickerFocus, AMenuNeitherTakesTheFocusNorValidates) {
    // popup returns at once with the menu open, unlike exec, which would wait for a choice and
    // block the test.
    f->mnuChange->popup(f->mapToGlobal(QPoint(10, 10)));
    testsupport::settleEvents();
    f->mnuMToid->trigger();
    f->mnuChange->hide();
    f->mnuReset->trigger();
    testsupport::settleEvents();
    // mnuMToid leaves no entry as it has no handler, and a Validate here would mean that opening a
    // menu had taken the focus from the combo box.
    EXPECT_EQ(f->log, (QStringList{u"MnuReset"_s}));
    EXPECT_TRUE(f->CmbUnit->hasFocus());
    EXPECT_EQ(f->menuBar()->focusPolicy(), Qt::NoFocus);
}

// ---- menus ----

TEST(Menus, ItemsCarryTheirNamesAccessKeysAndStatesAndBarItemsAct) {
    FrmPicker& f = ui::form<FrmPicker>();
    EXPECT_EQ(f.findChild<QAction*>(u"MnuReset"_s), f.mnuReset);
    EXPECT_EQ(f.findChild<QMenu*>(u"mnuEdit"_s), f.mnuEdit);
    EXPECT_EQ(f.findChild<QAction*>(u"mnuSep1"_s)->isSeparator(), true);
    EXPECT_EQ(f.mnuEdit->title(), u"编辑(&E)"_s);
    EXPECT_EQ(f.mnuEdit->menuAction()->shortcut(), QKeySequence()) << "access keys are not shortcuts";

    QStringList onBar;
    for (QAction* a : f.menuBar()->actions())
        onBar << a->objectName();
    EXPECT_EQ(onBar, (QStringList{u"mnuEdit"_s, u"mnuHelp"_s})) << "the pop-up menu stays off the bar";

    f.mnuReset->setEnabled(false);
    f.mnuReset->setCheckable(true);
    f.mnuReset->setChecked(true);
    EXPECT_TRUE(f.mnuReset->isChecked());
    f.mnuMToid->setText(u"转换为: 张三"_s);
    EXPECT_EQ(f.mnuMToid->text(), u"转换为: 张三"_s);

    // Shown before the click so that the bar has laid out its items when actionGeometry is asked
    // for a position.
    f.show();
    testsupport::settleEvents();
    const QRect help = f.menuBar()->actionGeometry(f.mnuHelp);
    // This bar item is a plain action with no menu below it, so the click runs its handler
    // directly.
    QTest::mouseClick(f.menuBar(), Qt::LeftButton, {}, help.center());
    testsupport::settleEvents();
    EXPECT_EQ(f.log, (QStringList{u"mnuHelp"_s}));
}

// ---- tab strip, lists, buttons ----

TEST(TabStrip, CaptionsChangeAtRunTimeAndEveryClickIsReported) {
    ui::TabStrip tabs({u"初始赛次"_s, QString()}, nullptr);
    tabs.resize(400, 300);
    tabs.show();
    QSignalSpy clicks(&tabs, &ui::TabStrip::click);
    EXPECT_EQ(tabs.tabCount(), 2);
    EXPECT_EQ(tabs.selectedIndex(), 1);
    tabs.setCaption(2, u"后续赛次"_s);
    EXPECT_EQ(tabs.caption(2), u"后续赛次"_s);
    EXPECT_EQ(clicks.count(), 0);

    // QTabBar counts tabs from 0 and TabStrip from 1, so tabRect(1) is the tab reported as 2.
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(1).center());
    EXPECT_EQ(tabs.selectedIndex(), 2);
    EXPECT_EQ(clicks.count(), 1);
    QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(1).center());
    EXPECT_EQ(clicks.count(), 2) << "a click on the selected tab is a click too";
    tabs.setSelectedIndex(1);
    EXPECT_EQ(clicks.count(), 3);
    wheelDown(tabs.tabBar());
    EXPECT_EQ(tabs.selectedIndex(), 1) << "the wheel selects no tab";
    EXPECT_EQ(clicks.count(), 3);
    // There are two tabs, so 3 is the first index out of range.
    EXPECT_THROW(tabs.caption(3), vb::Error);
}

TEST(ListBox, SingleAndMultipleSelection) {
    ui::ListBox single(false, nullptr);
    single.addItems({u"100米"_s, u"跳远"_s});
    QSignalSpy clicks(&single, &ui::ListBox::click);
    EXPECT_EQ(single.listIndex(), -1);
    single.setListIndex(1);
    EXPECT_EQ(single.text(), u"跳远"_s);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(single.selCount(), 1);
    QTest::keyClick(&single, Qt::Key_Up);
    EXPECT_EQ(single.text(), u"100米"_s);
    EXPECT_EQ(clicks.count(), 2) << "an arrow key picks as a click does";
    QTest::keyClick(&single, Qt::Key_Up);
    EXPECT_EQ(clicks.count(), 2) << "a key that moves nowhere picks nothing";

    ui::ListBox multi(true, nullptr);
    multi.addItems({u"一中"_s, u"二中"_s, u"三中"_s});
    multi.setSelected(0, true);
    multi.setSelected(2, true);
    EXPECT_EQ(multi.selCount(), 2);
    multi.selectAllItems();
    EXPECT_EQ(multi.selCount(), 3);
    EXPECT_TRUE(multi.isSelected(1));
    QSignalSpy multiClicks(&multi, &ui::ListBox::click);
    // NoUpdate moves the current row without touching the selection. All three items are still
    // selected, so the space bar turns row 1 off.
    multi.setCurrentRow(1, QItemSelectionModel::NoUpdate);
    QTest::keyClick(&multi, Qt::Key_Space);
    EXPECT_FALSE(multi.isSelected(1));
    EXPECT_EQ(multiClicks.count(), 1) << "the space bar toggles an item as a click does";
}

TEST(OptionButton, ButtonsExcludeEachOtherPerFrameAndStartOff) {
    QWidget window;
    // The parent widget forms the group: a1 and a2 exclude each other in frame1, while b1 stands
    // alone in frame2.
    auto* frame1 = new QGroupBox(&window);
    auto* frame2 = new QGroupBox(&window);
    auto* a1 = new ui::OptionButton(u"成绩"_s, frame1);
    auto* a2 = new ui::OptionButton(u"名次"_s, frame1);
    auto* b1 = new ui::OptionButton(u"升序"_s, frame2);
    for (auto* o : {a1, a2, b1})
        EXPECT_FALSE(o->value());
    QSignalSpy clicks(a2, &ui::OptionButton::click);
    a1->setValue(true);
    b1->setValue(true);
    a2->setValue(true);
    EXPECT_FALSE(a1->value());
    EXPECT_TRUE(b1->value()) << "another frame is another group";
    EXPECT_EQ(clicks.count(), 1);
    // Turning the chosen button off leaves its frame with none chosen; a1 does not come back on.
    a2->setValue(false);
    EXPECT_FALSE(a2->value());
    EXPECT_FALSE(a1->value());
}

TEST(CheckBox, ValueIsZeroOrOne) {
    ui::CheckBox check(u"导出时保留空白行"_s, nullptr);
    QSignalSpy clicks(&check, &ui::CheckBox::click);
    EXPECT_EQ(check.value(), 0);
    check.setValue(1);
    EXPECT_EQ(check.value(), 1);
    // A change made by code raises click too, once for the step from 0 to 1.
    EXPECT_EQ(clicks.count(), 1);
}

// ---- texts ----

TEST(TextBox, SelectionCountsCharactersFromZero) {
    ui::TextBox box(u"运动员姓名"_s, nullptr);
    // Positions lie between characters: 2 is after 运动, so a length of 1 selects 员.
    box.setSelStart(2);
    EXPECT_EQ(box.selStart(), 2);
    EXPECT_EQ(box.selLength(), 0);
    box.setSelLength(1);
    EXPECT_EQ(box.selText(), u"员"_s);
    box.setSelText(u"X"_s);
    EXPECT_EQ(box.text(), u"运动X姓名"_s);
    box.setSelStart(99);
    // A start beyond the end is drawn back to the end, which is 5 for the five characters of
    // 运动X姓名.
    EXPECT_EQ(box.selStart(), 5);

    ui::MultiLineTextBox many(3, nullptr);
    many.setText(u"第一行\n第二行"_s);
    many.setSelStart(2);
    many.setSelLength(3);
    // The line break counts as one character: positions 2, 3 and 4 hold 行, the break and 第.
    // Replacing them joins the two lines.
    EXPECT_EQ(many.selText(), u"行\n第"_s);
    many.setSelText(u"|"_s);
    EXPECT_EQ(many.text(), u"第一|二行"_s);
}

TEST(MultiLineTextBox, TabMovesToTheNextControlAndTypesNothing) {
    QWidget window;
    auto* many = new ui::MultiLineTextBox(2, &window);
    auto* next = new ui::TextBox(&window);
    many->setText(u"第一行"_s);
    window.show();
    QApplication::setActiveWindow(&window);
    many->setFocus();
    // Tab follows the order in which the widgets were created, which makes next the control after
    // many.
    QTest::keyClick(many, Qt::Key_Tab);
    EXPECT_EQ(many->text(), u"第一行"_s);
    EXPECT_TRUE(next->hasFocus());
}

// A line with no place to break would be laid out again for every screen line it fills; ordinary texts
// keep wrapping at words.
TEST(MultiLineTextBox, ALineOfOverTenThousandCharactersWrapsAnywhereAndOrdinaryTextAtWords) {
    ui::MultiLineTextBox many(2, nullptr);
    // One character over the limit; the lines of exactly 10000 further down still wrap at words.
    const QString longLine(10001, u'9');
    // The long line is tried both as the last and as the first line, since it counts wherever it
    // stands.
    for (const QString& text : {u"短行\n"_s + longLine, longLine + u"\n短行"_s}) {
        many.setText(text);
        EXPECT_EQ(many.wordWrapMode(), QTextOption::WrapAnywhere);
        EXPECT_EQ(many.text(), text);
    }
    // The limit applies to each line: this text has 20001 characters in all, but neither line is
    // longer than 10000.
    many.setText(QString(10000, u'9') + u'\n' + QString(10000, u'8'));
    EXPECT_EQ(many.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);

    QApplication::clipboard()->setText(longLine);
    // The paste lands at the end of the second line, which grows to 10000 + 10001 = 20001
    // characters without any call to setText.
    many.moveCursor(QTextCursor::End);
    many.paste();
    EXPECT_EQ(many.wordWrapMode(), QTextOption::WrapAnywhere) << "a pasted long line";
    EXPECT_TRUE(many.text().endsWith(longLine));
}

// A frame of a million fields (six megabytes on one line), then an ordinary frame in its place: had the box
// taken the ordinary frame's wrap mode while still holding the long line, it would lay that line out again
// at word boundaries, which did not end within minutes.
TEST(MultiLineTextBox, ASixMegabyteLineIsReplacedPromptly) {
    QWidget window;
    window.resize(400, 200);
    auto* many = new ui::MultiLineTextBox(2, &window);
    many->resize(400, 200);
    window.show();
    // Six characters repeated a million times make the six megabytes, all without a line break.
    const QString frame = u"Z,Q9,100米,甲组男子,决赛"_s + u",11.25"_s.repeated(1000000) + u",E"_s;
    const QString ordinary = u"Z,1,100米,甲组男子,决赛,0101,,,,,,,,12.5,,,,,,,,E"_s;
    many->setText(frame);
    // Gives the box the chance to lay out the long line, so that the replacement meets a box
    // really holding it.
    QCoreApplication::processEvents();
    ASSERT_EQ(many->text(), frame);

    // Counts the processor time used, not the time on the wall, so other load on the machine does
    // not eat into the limit.
    const testsupport::ProcessorClock clock;
    many->setText(ordinary);
    QCoreApplication::processEvents();
    // The replacement takes milliseconds of processor time; only the runaway layout comes near this.
    EXPECT_LT(clock.elapsedMs(), 60'000);
    EXPECT_EQ(many->text(), ordinary);
    EXPECT_EQ(many->wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
}

TEST(TextBox, TextColourAndFontSizeReadBackAsSet) {
    ui::TextBox box(u"文本 1"_s, nullptr);
    EXPECT_EQ(box.foreColor(), ui::TextBox::WindowTextColour) << "a new box reports the system's text colour";
    box.setForeColor(ui::ole::Red);
    // An OLE colour keeps red in its lowest byte: 255 is 0x0000FF, full red and no green or blue.
    EXPECT_EQ(box.foreColor(), 255u);
    EXPECT_EQ(box.palette().color(QPalette::Text), QColor(255, 0, 0));
    box.setForeColor(ui::TextBox::WindowTextColour);
    EXPECT_EQ(box.palette().color(QPalette::Text), QApplication::palette().color(QPalette::Text));
    // Another system colour shows as the desktop's colour of its kind and is reported back unchanged.
    box.setForeColor(0x80000012);
    EXPECT_EQ(box.foreColor(), 0x80000012u);
    // The top bit marks 0x80000012 as a reference to a desktop colour, here the button text, so it
    // must not be read as blue, green and red bytes.
    EXPECT_EQ(box.palette().color(QPalette::Text), QApplication::palette().color(QPalette::ButtonText));
    EXPECT_EQ(ui::systemOrOleColor(0x8000000D), QApplication::palette().color(QPalette::Highlight));
    EXPECT_EQ(ui::systemOrOleColor(0x00FF00), QColor(0, 255, 0));

    box.setFontSize(24);
    EXPECT_EQ(box.fontSize(), 24.0);
    // Sizes are in points and may be fractional, so 10.5 must come back unrounded.
    box.setFontSize(10.5);
    EXPECT_EQ(box.fontSize(), 10.5);
    EXPECT_THROW(box.setFontSize(0), vb::Error);
}

TEST(TextBox, AKeyPressHandlerCanDropOrReplaceTheKey) {
    ui::TextBox box;
    // The handler changes the key through its reference: 0 drops it, another code is typed in its
    // place. So "bab" leaves "bb", and a later a arrives as c, giving "bbc".
    int replaceWith = 0;
    QObject::connect(&box, &ui::TextBox::keyPress, [&replaceWith](int& key) {
        if (key == 'a') key = replaceWith;
    });
    QTest::keyClicks(&box, u"bab"_s);
    EXPECT_EQ(box.text(), u"bb"_s);
    replaceWith = 'c';
    QTest::keyClicks(&box, u"a"_s);
    EXPECT_EQ(box.text(), u"bbc"_s);
}

TEST(ComboBox, AKeyPressHandlerSeesEnterAndBackspaceAndCanDropTypedKeys) {
    ui::ComboBox combo(ui::ComboBox::DropDownCombo, nullptr);
    combo.addItems({u"初赛"_s, u"决赛"_s});
    QSignalSpy clicks(&combo, &ui::ComboBox::click);
    QList<int> seen;
    // The handler runs before the box acts on the key, so it can cancel the 1, and on Enter it
    // still finds the typed text in place.
    QObject::connect(&combo, &ui::ComboBox::keyPress, [&](int& key) {
        seen << key;
        if (key == '1') key = 0;
        // A number list adds the typed text as an entry on Enter.
        if (key == 13) combo.addItem(combo.text());
    });
    QTest::keyClicks(&combo, u"a1b"_s);
    QTest::keyClick(&combo, Qt::Key_Backspace);
    // The 1 was dropped, which left "ab", and Backspace then took the b.
    EXPECT_EQ(combo.text(), u"a"_s);
    QTest::keyClick(&combo, Qt::Key_Return);
    // The list holds every key offered, the dropped 1 included; Backspace comes as 8 and Enter as
    // 13.
    EXPECT_EQ(seen, (QList<int>{'a', '1', 'b', 8, 13}));
    // The third item is the "a" that the handler added on Enter.
    EXPECT_EQ(combo.listCount(), 3);
    EXPECT_EQ(combo.listIndex(), -1) << "Enter picks nothing, not even the item equal to the typed text";
    EXPECT_EQ(clicks.count(), 0);
}

TEST(Label, ANoticeKeptWholeStepsItsTypeDownUntilEveryLineShows) {
    // 400 characters at 12 points cannot fit into 300 by 60 pixels, so the type has to shrink.
    ui::Label label(QString(400, QChar(u'字')), nullptr);
    label.setFont(QFont(u"宋体"_s, 12));
    label.resize(300, 60);
    label.keepTextWhole();
    EXPECT_LT(label.font().pointSizeF(), 12);
    // Measures the text as the label wraps it, with the same width, alignment and font; the height
    // of 1 << 20 only keeps it from being a limit.
    const QRect needed = QFontMetrics(label.font())
                             .boundingRect(QRect(0, 0, label.contentsRect().width(), 1 << 20),
                                           int(label.alignment()) | Qt::TextWordWrap, label.text());
    // Two outcomes are allowed: the whole text fits, or the type has reached its floor of 6 points
    // and may still be cut off.
    EXPECT_TRUE(needed.height() <= label.contentsRect().height() || label.font().pointSizeF() <= 6.0);
    label.resize(3000, 600);
    EXPECT_GE(label.font().pointSizeF(), 6.0);
}

TEST(Label, ForeColourIsAnOleColourAndTheCaptionShowsAsItIs) {
    ui::Label label(u"A&B <b>"_s, nullptr);
    label.setForeColor(ui::ole::Red);
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(label.foreColor(), 255u);
    // In plain text format <b> is shown as three characters and does not turn the text bold.
    EXPECT_EQ(label.textFormat(), Qt::PlainText);
}

// ---- drawing surfaces ----

TEST(Line, CoversItsEndPointsAndLetsTheMouseThrough) {
    QWidget window;
    window.resize(600, 400);
    ui::Line line(&window);
    // The line rises from lower left to upper right, so neither end point is the top left corner.
    // The widget's rectangle has to start from the smaller x and the smaller y: 1440 and 1440.
    line.setEndPoints(1440, 2880, 2880, 1440);
    const QPoint a(ui::twipsToPxX(1440), ui::twipsToPxY(2880));
    const QPoint b(ui::twipsToPxX(2880), ui::twipsToPxY(1440));
    EXPECT_TRUE(line.geometry().contains(a));
    EXPECT_TRUE(line.geometry().contains(b));
    EXPECT_TRUE(line.testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST(PictureBox, MeasuresTextsAndReportsTheMouseInTwips) {
    ui::PictureBox pic;
    pic.resize(400, 300);
    // The scale covers the inside of the frame only; the tolerance of 1 twip allows for rounding.
    EXPECT_NEAR(pic.scaleWidth(), ui::pxToTwipsX(pic.contentsRect().width()), 1);
    EXPECT_GT(pic.textWidth(u"奖状"_s), pic.textWidth(u"奖"_s));
    // CR LF is one break, so this is two lines. The tolerance of 15 twips is one pixel at 96 dots
    // per inch: 1440 / 96 = 15.
    EXPECT_NEAR(pic.textHeight(u"一\r\n二"_s), 2 * pic.textHeight(u"一"_s), 15);
    ui::setFontSize(&pic, 10);
    const int small = pic.textWidth(u"奖状"_s);
    ui::setFontSize(&pic, 20);
    EXPECT_EQ(ui::fontSize(&pic), 20.0);
    EXPECT_NEAR(pic.textWidth(u"奖状"_s), 2 * small, 30)
        << "texts are measured in the box's font of the moment";

    QSignalSpy down(&pic, &ui::PictureBox::mouseDown);
    // Offset by the corner of the contents because the reported position is measured from inside
    // the frame: 96 pixels across at 96 dots per inch would be 1440 twips.
    const QPoint at = pic.contentsRect().topLeft() + QPoint(96, 48);
    QTest::mousePress(&pic, Qt::RightButton, Qt::ShiftModifier, at);
    ASSERT_EQ(down.count(), 1);
    // The signal carries button, shift state, x and y. The right button is 2, and 1 says that
    // Shift was held.
    EXPECT_EQ(down[0][0].toInt(), 2);
    EXPECT_EQ(down[0][1].toInt(), 1);
    EXPECT_NEAR(down[0][2].toDouble(), ui::pxToTwipsX(96), 1);
    EXPECT_NEAR(down[0][3].toDouble(), ui::pxToTwipsY(48), 1);
}

TEST(LayOver, APickerLiesOverACellInFrontOfItsSiblings) {
    QWidget window;
    window.resize(800, 600);
    // The grid and the picker are children of the window but live on the stack. Declared after it,
    // they are destroyed first and leave its child list; otherwise the window would try to delete
    // them.
    ui::FlexGrid grid(&window);
    grid.setGeometry(40, 60, 500, 400);
    ui::ComboBox picker(&window);
    picker.hide();
    window.show();
    testsupport::settleEvents();
    // Cells are known in the coordinates of the viewport, which lies inside the grid's frame, so
    // the corner is mapped to the grid before layOver gets it.
    const QRect cellInGrid(grid.viewport()->mapTo(&grid, QPoint(10, 20)), QSize(90, 22));
    ui::layOver(&picker, &grid, cellInGrid);
    // The picker's parent is the window, not the grid, so the grid's own position of 40, 60 is
    // added.
    EXPECT_EQ(picker.pos(), cellInGrid.topLeft() + QPoint(40, 60));
    EXPECT_EQ(picker.width(), cellInGrid.width()) << "a pick list keeps its own height";
    EXPECT_TRUE(picker.isVisible());
    // Qt paints siblings in the order of the child list, so the last child lies in front.
    EXPECT_EQ(window.children().last(), &picker);
}

} // namespace
