/*
 * Opens the program's real Qt dialogs and checks what they show and what they return. The dialog
 * calls block until the user answers, so each test first queues an action with whenOpen(), which
 * then runs inside the dialog's own event loop, notes what is on screen and answers it. Values are
 * carried out through captured locals and checked after the call has returned. The progress box is
 * the exception: it does not block, and the test polls it.
 */
#include "platform/ui/QtDialogs.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/QtChineseTexts.h"
#include "support/Deadlines.h"
#include "support/GuiTestMain.h"
#include "support/Screenshots.h"
#include "support/TempProgramFolder.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Acts on the modal dialog as soon as it is open.
void whenOpen(std::function<void(QWidget*)> act) {
    // A zero timer fires at the next turn of the event loop, which is the one the modal dialog
    // starts. So whenOpen() has to be called before the blocking call, once for each dialog.
    QTimer::singleShot(0, [act] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

// Lists the texts in the order the buttons were added to the dialog, the order findChildren()
// gives for children of one parent.
QStringList buttonTexts(QWidget* dialog) {
    QStringList out;
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        out << b->text();
    return out;
}

// Gives nullptr when no button has exactly this text, including any mnemonic mark.
QPushButton* buttonWithText(QWidget* dialog, const QString& text) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

// First, Second and Third are positions among the dialog's buttons, so they depend on the order in
// which the box creates them.
enum class Act { First, Second, Third, Escape, CloseBox };

// One way to answer one kind of box: the buttons it must show, what the user does, and the answer
// expected back.
struct BoxCase {
    const char* name;
    ui::MsgButtons buttons;
    QStringList texts;
    Act act;
    int answer;
};

class MessageBox : public testing::TestWithParam<BoxCase> {};

TEST_P(MessageBox, ButtonsEscAndCloseBoxGiveTheAnswersOfTheBoxKind) {
    const BoxCase& c = GetParam();
    QStringList shown;
    bool closeBox = true;
    whenOpen([&](QWidget* d) {
        shown = buttonTexts(d);
        // Read while the box is open, since the dialog is gone once msgBox() has returned.
        closeBox = d->windowFlags().testFlag(Qt::WindowCloseButtonHint);
        const auto buttons = d->findChildren<QPushButton*>();
        EXPECT_TRUE(buttons.front()->isDefault()) << "the first button is the default";
        switch (c.act) {
        case Act::First:
            buttons[0]->click();
            break;
        case Act::Second:
            buttons[1]->click();
            break;
        case Act::Third:
            buttons[2]->click();
            break;
        case Act::Escape:
            QTest::keyClick(d, Qt::Key_Escape);
            break;
        case Act::CloseBox:
            // On boxes with a Cancel button, or with OK alone, this ends the dialog and gives the
            // same answer as Escape.
            d->close();
            // Without this click the refused close would leave msgBox() waiting for ever. It
            // presses the second button, which is why the YesNoCannotClose case expects No.
            if (d->isVisible()) // a Yes/No question cannot be closed: answer it
                buttons[1]->click();
            break;
        }
    });
    EXPECT_EQ(ui::QtDialogs().msgBox(u"继续吗？"_s, c.buttons), c.answer);
    EXPECT_EQ(shown, c.texts);
    // Only the Yes/No box has no close button, as it has no answer that closing could stand for.
    EXPECT_EQ(closeBox, c.buttons != ui::MsgButtons::YesNo);
}

const QStringList OK = {u"确定"_s};
const QStringList OKCancel = {u"确定"_s, u"取消"_s};
const QStringList YesNo = {u"是"_s, u"否"_s};
const QStringList YesNoCancel = {u"是"_s, u"否"_s, u"取消"_s};

INSTANTIATE_TEST_SUITE_P(
    Answers, MessageBox,
    testing::Values(
        BoxCase{"OkClicked", ui::MsgButtons::OK, OK, Act::First, ui::msg::OK},
        BoxCase{"OkEscape", ui::MsgButtons::OK, OK, Act::Escape, ui::msg::OK},
        BoxCase{"OkClosed", ui::MsgButtons::OK, OK, Act::CloseBox, ui::msg::OK},
        BoxCase{"OkCancelOk", ui::MsgButtons::OKCancel, OKCancel, Act::First, ui::msg::OK},
        BoxCase{"OkCancelEscape", ui::MsgButtons::OKCancel, OKCancel, Act::Escape, ui::msg::Cancel},
        BoxCase{"OkCancelClosed", ui::MsgButtons::OKCancel, OKCancel, Act::CloseBox, ui::msg::Cancel},
        BoxCase{"YesNoYes", ui::MsgButtons::YesNo, YesNo, Act::First, ui::msg::Yes},
        BoxCase{"YesNoNo", ui::MsgButtons::YesNo, YesNo, Act::Second, ui::msg::No},
        BoxCase{"YesNoEscape", ui::MsgButtons::YesNo, YesNo, Act::Escape, ui::msg::No},
        BoxCase{"YesNoCannotClose", ui::MsgButtons::YesNo, YesNo, Act::CloseBox, ui::msg::No},
        BoxCase{"YesNoCancelNo", ui::MsgButtons::YesNoCancel, YesNoCancel, Act::Second, ui::msg::No},
        BoxCase{"YesNoCancelCancel", ui::MsgButtons::YesNoCancel, YesNoCancel, Act::Third, ui::msg::Cancel},
        BoxCase{"YesNoCancelEscape", ui::MsgButtons::YesNoCancel, YesNoCancel, Act::Escape, ui::msg::Cancel},
        BoxCase{"YesNoCancelClosed", ui::MsgButtons::YesNoCancel, YesNoCancel, Act::CloseBox,
                ui::msg::Cancel}),
    [](const testing::TestParamInfo<BoxCase>& p) { return std::string(p.param.name); });

TEST(MessageBoxText, IsShownExactlyWithEveryKindOfLineBreakUnderTheDefaultCaption) {
    QString shown;
    QString caption;
    whenOpen([&](QWidget* d) {
        shown = d->findChild<QLabel*>(u"text"_s)->text();
        caption = d->windowTitle();
        buttonWithText(d, u"确定"_s)->click();
    });
    // Holds all three kinds of line break, CR LF, CR alone and LF alone. Each must become one LF,
    // while the leading blanks on the first and last lines stay.
    ui::QtDialogs().msgBox(u"  第一行，\r\n第二行\r第三行\n 12"_s);
    EXPECT_EQ(shown, u"  第一行，\n第二行\n第三行\n 12"_s);
    EXPECT_EQ(caption, u"Kestrune"_s);

    whenOpen([&](QWidget* d) {
        caption = d->windowTitle();
        buttonWithText(d, u"是"_s)->click();
    });
    ui::QtDialogs().msgBox(u"确认？"_s, ui::MsgButtons::YesNo, u"消息确认"_s);
    EXPECT_EQ(caption, u"消息确认"_s);
}

TEST(MessageBoxText, AVeryLongTextScrolls) {
    QStringList lines;
    // 300 lines would be taller than a usual screen, so the box has to put its text into a scroll
    // area to keep its button within reach.
    for (int i = 1; i <= 300; ++i)
        lines << QStringLiteral("第%1组 参赛单位人数不足，请检查报名表。").arg(i);
    bool scrolls = false;
    bool fits = false;
    whenOpen([&](QWidget* d) {
        scrolls = d->findChild<QScrollArea*>(u"scroll"_s) != nullptr;
        fits = d->height() <= QApplication::primaryScreen()->availableGeometry().height();
        buttonWithText(d, u"确定"_s)->click();
    });
    ui::QtDialogs().msgBox(lines.join(u"\r\n"_s));
    EXPECT_TRUE(scrolls);
    EXPECT_TRUE(fits);

    bool narrow = false;
    whenOpen([&](QWidget* d) {
        narrow = d->width() <= QApplication::primaryScreen()->availableGeometry().width();
        buttonWithText(d, u"确定"_s)->click();
    });
    // Joined without separators, the same text is one line of 300 sentences, which tests the width
    // instead of the height.
    ui::QtDialogs().msgBox(lines.join(QString()));
    EXPECT_TRUE(narrow) << "a very long line wraps";
}

TEST(MessageBoxPointer, IsTheNormalPointerUnderTheHourglassWhichComesBackAfter) {
    // An override pointer outranks the pointers of single widgets, so the message box must replace
    // it while open and bring it back afterwards.
    ui::Hourglass busy;
    Qt::CursorShape shown = Qt::WaitCursor;
    whenOpen([&](QWidget* d) {
        shown = QGuiApplication::overrideCursor()->shape();
        buttonWithText(d, u"确定"_s)->click();
    });
    ui::QtDialogs().msgBox(u"已完成检录表导出。"_s);
    EXPECT_EQ(shown, Qt::ArrowCursor);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

// The program's progress box while it is on screen, or nullptr.
QProgressDialog* shownProgressBox() {
    // Visibility is checked as well, because the dialog object can exist before its delay is over
    // and it is shown.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QProgressDialog*>(w); box && box->isVisible()) return box;
    return nullptr;
}

TEST(ProgressBox, ShowsAfterAMomentAsAModalBoxThatFollowsTheStepsAndHearsItsCancelButton) {
    std::unique_ptr<ui::Progress> progress = ui::QtDialogs().progress(u"汇总显示已提交数据"_s, 3);
    progress->setStep(0, u"正在读取 一中 的报名数据"_s);
    // Asked as a waiting transfer asks it, until the box shows.
    QElapsedTimer clock;
    clock.start();
    // Becomes null when the dialog is destroyed, which lets the last check see that the box went
    // with its Progress object.
    QPointer<QProgressDialog> box;
    // The loop runs no events itself, so once it has begun the box can appear only through what
    // cancelled() does. A caller that waits without asking would not get the box this way.
    while (!(box = shownProgressBox()) && clock.elapsed() < testsupport::HangMs) {
        EXPECT_FALSE(progress->cancelled());
        QThread::msleep(20);
    }
    ASSERT_TRUE(box);
    EXPECT_EQ(box->windowTitle(), u"汇总显示已提交数据"_s);
    EXPECT_EQ(box->labelText(), u"正在读取 一中 的报名数据"_s);
    EXPECT_TRUE(box->isModal());
    // The new text and value are checked straight away, with no turn of the event loop in between.
    progress->setStep(1, u"正在读取 二中 的报名数据"_s);
    EXPECT_EQ(box->labelText(), u"正在读取 二中 的报名数据"_s);
    EXPECT_EQ(box->value(), 1);
    EXPECT_EQ(box->maximum(), 3);

    QPushButton* cancel = buttonWithText(box, u"取消"_s);
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_TRUE(progress->cancelled());
    // Asked twice because the answer must not be used up by the first call.
    EXPECT_TRUE(progress->cancelled()) << "and stays cancelled";
    progress.reset();
    EXPECT_FALSE(box) << "closed with its object";
}

TEST(InputBox, GivesTheTypedTextUntrimmedAndCancelGivesNothing) {
    QString title;
    QString offered;
    whenOpen([&](QWidget* d) {
        title = d->windowTitle();
        auto* edit = d->findChild<QLineEdit*>(u"answer"_s);
        offered = edit->text();
        // The blanks on both sides must come back unchanged; trimming is left to the caller.
        edit->setText(u" 3 "_s);
        buttonWithText(d, u"确定"_s)->click();
    });
    EXPECT_EQ(ui::QtDialogs().inputBox(u"选定编号规则：\n1 按单位\n2 按项目"_s, u"选定编号规则"_s, u"1"_s),
              u" 3 "_s);
    EXPECT_EQ(title, u"选定编号规则"_s);
    EXPECT_EQ(offered, u"1"_s);

    whenOpen([&](QWidget* d) {
        title = d->windowTitle();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    // An empty title gives the default caption, and Escape drops the offered text instead of
    // returning it.
    EXPECT_EQ(ui::QtDialogs().inputBox(u"查找姓名"_s, {}, u"张三"_s), QString());
    EXPECT_EQ(title, u"Kestrune"_s);
}

TEST(InputBox, StandsAtTheGivenDistanceFromTheLeftScreenEdge) {
    int left = -1;
    whenOpen([&](QWidget* d) {
        // Measured from the available area, which may begin to the right of the screen's edge when
        // a task bar stands there.
        left = d->x() - QApplication::primaryScreen()->availableGeometry().x();
        QTest::keyClick(d, Qt::Key_Escape);
    });
    ui::QtDialogs().inputBox(u"添加几行？"_s, u"添加报名行"_s, u"1"_s, 0);
    EXPECT_EQ(left, 0);
}

TEST(PickItem, GivesTheChosenIndexOrMinusOne) {
    whenOpen([](QWidget* d) {
        // Rows count from 0, so this picks the third entry; 0 is also a valid answer, which is why
        // cancelling gives -1.
        d->findChild<QListWidget*>(u"items"_s)->setCurrentRow(2);
        buttonWithText(d, u"确定"_s)->click();
    });
    EXPECT_EQ(ui::QtDialogs().pickItem(u"选择分组："_s, {u"甲"_s, u"乙"_s, u"丙"_s}, 0), 2);
    whenOpen([](QWidget* d) { buttonWithText(d, u"取消"_s)->click(); });
    EXPECT_EQ(ui::QtDialogs().pickItem(u"选择分组："_s, {u"甲"_s}, 0), -1);
}

TEST(PickColour, GivesAnOleColourAndCancelGivesNone) {
    QColor offered;
    whenOpen([&](QWidget* d) {
        auto* dialog = qobject_cast<QColorDialog*>(d);
        offered = dialog->currentColor();
        dialog->setCurrentColor(QColor(0, 255, 0));
        dialog->accept();
    });
    // An OLE colour keeps red in the lowest byte, then green, then blue, so pure green is 255 *
    // 256 = 65280.
    EXPECT_EQ(ui::QtDialogs().pickColour(ui::ole::Red), std::optional<uint32_t>(65280u));
    EXPECT_EQ(offered, QColor(255, 0, 0));
    whenOpen([](QWidget* d) { qobject_cast<QDialog*>(d)->reject(); });
    // Cancelling gives no value at all, because 0 is a colour too, namely black.
    EXPECT_EQ(ui::QtDialogs().pickColour(ui::ole::Red), std::nullopt);
}

TEST(SaveFile, OffersTheNameAndGivesAnExistingFileWithoutAQuestionOfItsOwn) {
    QTemporaryDir folder;
    const QString existing = folder.filePath(u"检录表.txt"_s);
    QFile file(existing);
    // Opening for writing creates the file, so the name chosen below belongs to a file that
    // exists.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QString title;
    QStringList filters;
    bool asksFirst = true;
    whenOpen([&](QWidget* d) {
        auto* dialog = qobject_cast<QFileDialog*>(d);
        title = dialog->windowTitle();
        filters = dialog->nameFilters();
        // The program asks its own question about replacing the file.
        asksFirst = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        // If the dialog asked about overwriting, accepting would open a second modal question that
        // nobody answers, so the dialog is rejected and the check below fails instead.
        if (asksFirst) {
            dialog->reject();
            return;
        }
        dialog->selectFile(existing);
        // Called by name because QFileDialog declares accept() protected; the slot is still
        // reachable through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const QString chosen = ui::QtDialogs().saveFile(u"将当前检录表内容另存为文本文件,请指定路径和文件名:"_s,
                                                    u"文本文件|*.txt"_s, existing);
    EXPECT_FALSE(asksFirst);
    EXPECT_EQ(chosen, existing);
    EXPECT_EQ(title, u"将当前检录表内容另存为文本文件,请指定路径和文件名:"_s);
    // The filter is given as description|pattern and reaches Qt in its own form, with the pattern
    // in brackets.
    EXPECT_EQ(filters, QStringList{u"文本文件 (*.txt)"_s});
}

TEST(NetEntryDialog, ShowsTheSavedAccountSavesItOnOkAndKeepsItOnCancel) {
    testsupport::TempProgramFolder program;
    settings::saveNetEntry({u"games.example.cn"_s, u"school"_s, u"abc123xyz"_s, u"GBK"_s, QString()});
    QStringList shown;
    whenOpen([&](QWidget* d) {
        for (const char* name : {"host", "user", "password"})
            shown << d->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
        shown << d->findChild<QComboBox*>(u"nameEncoding"_s)->currentText();
        testsupport::keepScreenshot(d->grab().toImage(), u"net-entry-dialog.png"_s);
        // The surrounding blanks are dropped when the entry is saved, unlike in the input box, and
        // the port stays part of the host text.
        d->findChild<QLineEdit*>(u"host"_s)->setText(u" 127.0.0.1:2121 "_s);
        d->findChild<QLineEdit*>(u"password"_s)->setText(u"s3cret"_s);
        // The second entry is UTF-8; the user name is not touched and must be saved as it was.
        d->findChild<QComboBox*>(u"nameEncoding"_s)->setCurrentIndex(1);
        buttonWithText(d, u"确定"_s)->click();
    });
    EXPECT_TRUE(ui::editNetEntry());
    EXPECT_EQ(shown, (QStringList{u"games.example.cn"_s, u"school"_s, u"abc123xyz"_s, u"GBK"_s}));
    settings::NetEntry saved = settings::netEntry();
    EXPECT_EQ(saved.host, u"127.0.0.1:2121"_s);
    EXPECT_EQ(saved.user, u"school"_s);
    EXPECT_EQ(saved.password, u"s3cret"_s);
    EXPECT_EQ(saved.nameEncoding, u"UTF-8"_s);

    whenOpen([](QWidget* d) {
        // Changed and then cancelled, so the stored user name has to stay the earlier one.
        d->findChild<QLineEdit*>(u"user"_s)->setText(u"other"_s);
        buttonWithText(d, u"取消"_s)->click();
    });
    EXPECT_FALSE(ui::editNetEntry());
    EXPECT_EQ(settings::netEntry().user, u"school"_s);
}

TEST(OpenFile, QtsOwnLabelsAndButtonsReadInChineseWhileItsTranslationIsInstalled) {
    // Filled while the dialog is open and read after the block, when both the dialog and the
    // translation are gone.
    QMap<QString, QString> shown;
    {
        // The translation lasts as long as this object, so the dialog has to be opened inside the
        // block.
        const ui::QtChineseTexts texts;
        ASSERT_TRUE(texts.isInstalled()) << "Qt's zh_CN translations (qt6-translations-l10n) are missing";
        whenOpen([&](QWidget* d) {
            for (QLabel* l : d->findChildren<QLabel*>())
                shown.insert(l->objectName(), l->text());
            // Tool buttons such as the back button show an icon, so their wording is found in the
            // tool tip.
            for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
                shown.insert(b->objectName(), b->toolTip());
            testsupport::keepScreenshot(d->grab().toImage(), u"open-file-dialog.png"_s);
            qobject_cast<QDialog*>(d)->reject();
        });
        ui::QtDialogs().openFile(u"打开报名表"_s, u"Excel 工作簿|*.xlsx"_s);
        // Looked up inside the block as well, since the same call gives the English text once the
        // translation is removed.
        shown.insert(u"standard Cancel button"_s, QCoreApplication::translate("QPlatformTheme", "Cancel"));
    }
    const struct {
        QString what;
        QString text;
    } cases[] = {
        {u"lookInLabel"_s, u"查找范围："_s},       // the folder line
        {u"fileNameLabel"_s, u"文件名称(&N)："_s}, // the name line
        {u"fileTypeLabel"_s, u"文件类型："_s},     // the filter line
        {u"backButton"_s, u"后退"_s},              // a tool button's tip
        {u"standard Cancel button"_s, u"取消"_s},  // message boxes and button rows
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown.value(c.what).toStdString(), c.text.toStdString()) << c.what.toStdString();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), u"Cancel"_s) << "removed at the end";
}

TEST(FileFilter, SystemFiltersBecomeQtFilters) {
    // Description and pattern alternate between the bars. The pattern is added in brackets unless
    // the description already ends with it, as in the second case, and several pairs are joined
    // with two semicolons.
    EXPECT_EQ(ui::qtFilter(u"文本文件|*.txt"_s), u"文本文件 (*.txt)"_s);
    EXPECT_EQ(ui::qtFilter(u"文本文件(*.txt)|*.txt"_s), u"文本文件(*.txt)"_s);
    EXPECT_EQ(ui::qtFilter(u"文本文件|*.txt|所有文件|*.*"_s), u"文本文件 (*.txt);;所有文件 (*.*)"_s);
}

} // namespace
