/*
 * Implements the program's questions to the user as Qt dialogs: messages, text input, file, colour
 * and item choice, progress and the server entry. Apart from progress, each builds its dialog on
 * the stack, parents it through dialogParent() and blocks in runModal(), then reads the widgets
 * while the dialog still exists. Progress works the other way round: the caller keeps its own loop
 * running and must keep calling setStep() and cancelled(), which let events through.
 */
#include "platform/ui/QtDialogs.h"

#include "platform/settings/Settings.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Handler.h"

#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace ui {

QString displayLines(const QString& text) {
    QString t = text;
    // The pair is replaced before the lone CR; otherwise "a\r\nb" would show an empty line between
    // a and b.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

namespace {

QString titleOr(const QString& title) {
    return title.isEmpty() ? appTitle() : title;
}

QWidget* dialogParent() {
    // An open modal box comes first, so that a question asked from within a dialog lies above it.
    // The result may be null, which gives a dialog without a parent.
    if (QWidget* w = QApplication::activeModalWidget()) return w;
    return QApplication::activeWindow();
}

QRect screenArea() {
    const QScreen* s = QGuiApplication::primaryScreen();
    // The fixed size stands in when there is no primary screen, so the size limits never become
    // zero.
    return s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
}

QLabel* plainLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(displayLines(text), parent);
    label->setObjectName(QStringLiteral("text"));
    // Texts may hold file names or user input; as plain text, "<b>" is shown literally rather than
    // read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// A label no wider than most of the screen (longer lines wrap) that scrolls when it is taller than most
// of the screen.
QWidget* scrollingText(QLabel* label, QWidget* parent) {
    const QRect area = screenArea();
    // On a usable area of 1920 × 1080 a text may be 1440 wide and 720 high before it wraps or
    // scrolls.
    const int mostWidth = area.width() * 3 / 4;
    const int mostHeight = area.height() * 2 / 3;
    int height = label->sizeHint().height();
    if (label->sizeHint().width() > mostWidth) {
        // Wrapping must be on before heightForWidth() is asked, since a label without it has no
        // height that depends on its width.
        label->setWordWrap(true);
        label->setFixedWidth(mostWidth);
        height = label->heightForWidth(mostWidth);
    }
    if (height <= mostHeight) return label;
    // The scroll area leaves its widget at the size it has, so the label must get its full size
    // before it is handed over.
    label->resize(label->wordWrap() ? mostWidth : label->sizeHint().width(), height);
    auto* scroll = new QScrollArea(parent);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(label);
    const int bar = scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Horizontal scrolling is off, so the vertical bar needs room of its own or it would cover the
    // ends of the lines.
    scroll->setFixedSize(label->width() + bar + 4, mostHeight);
    return scroll;
}

// A box that waits for the user shows the normal pointer, also under the program's hourglass.
class ArrowWhileAsking {
public:
    // Override cursors form a stack. An arrow is pushed only over an existing override, and
    // m_pushed makes the destructor pop just that one, leaving the program's own cursor in place.
    ArrowWhileAsking() : m_pushed(QGuiApplication::overrideCursor() != nullptr) {
        if (m_pushed) QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    }
    ~ArrowWhileAsking() {
        if (m_pushed) QGuiApplication::restoreOverrideCursor();
    }
    ArrowWhileAsking(const ArrowWhileAsking&) = delete;
    ArrowWhileAsking& operator=(const ArrowWhileAsking&) = delete;

private:
    bool m_pushed;
};

// Both scopes must live until exec() returns: they are declared before it and end in reverse
// order, the pointer first. The result is the dialog's Accepted or Rejected code.
int runModal(QDialog& dialog) {
    dialog.setWindowModality(Qt::ApplicationModal);
    NestedLoopScope waiting;
    ArrowWhileAsking arrow;
    return dialog.exec();
}

// The message box: buttons in the Windows message-box order (确定 before 取消, 是 before 否), the first
// one the default, Esc and the close box giving the answer of the box's kind.
class MessageDialog : public QDialog {
public:
    // The kind of box decides the buttons and the answer for Esc; the widgets are laid out
    // afterwards. The parent of every button is the dialog, so the list holds plain pointers that
    // it does not own.
    MessageDialog(const QString& text, MsgButtons buttons, const QString& caption, QWidget* parent)
        : QDialog(parent), m_buttons(buttons) {
        setObjectName(QStringLiteral("msgBox"));
        setWindowTitle(titleOr(caption));
        switch (buttons) {
        case MsgButtons::OK:
            m_escape = msg::OK;
            addButton(QStringLiteral("确定"), msg::OK);
            break;
        case MsgButtons::OKCancel:
            m_escape = msg::Cancel;
            addButton(QStringLiteral("确定"), msg::OK);
            addButton(QStringLiteral("取消"), msg::Cancel);
            break;
        case MsgButtons::YesNoCancel:
            m_escape = msg::Cancel;
            addButton(QStringLiteral("是"), msg::Yes);
            addButton(QStringLiteral("否"), msg::No);
            addButton(QStringLiteral("取消"), msg::Cancel);
            break;
        case MsgButtons::YesNo:
            // A question that must be answered: no close box; Esc means No.
            m_escape = msg::No;
            setWindowFlag(Qt::WindowCloseButtonHint, false);
            addButton(QStringLiteral("是"), msg::Yes);
            addButton(QStringLiteral("否"), msg::No);
            break;
        }
        auto* layout = new QVBoxLayout(this);
        // Ties the box to the size its contents ask for, so the user cannot resize it.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->setContentsMargins(20, 16, 20, 12);
        layout->setSpacing(16);
        layout->addWidget(scrollingText(plainLabel(text, this), this));
        auto* row = new QHBoxLayout;
        row->addStretch();
        for (QPushButton* b : m_buttonList)
            row->addWidget(b);
        row->addStretch();
        layout->addLayout(row);
        // front() needs at least one button, so a new kind of box must add its buttons in the
        // switch above.
        m_buttonList.front()->setDefault(true);
        m_buttonList.front()->setFocus();
    }

    int answer() const { return m_answer; }

protected:
    // Esc arrives here. The answer is set before the base class ends the modal loop, because
    // msgBox() reads it right after.
    void reject() override {
        m_answer = m_escape;
        QDialog::reject();
    }
    void closeEvent(QCloseEvent* event) override {
        // The window system can still ask a window without a close button to close; ignoring the
        // event keeps the question open.
        if (m_buttons == MsgButtons::YesNo) {
            event->ignore();
            return;
        }
        m_answer = m_escape;
        QDialog::closeEvent(event);
    }

private:
    // The order of calls is the order on screen, and the first button added becomes the default.
    // The answer's number is part of the object name, so each value gives a distinct name.
    void addButton(const QString& text, int value) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QStringLiteral("button%1").arg(value));
        b->setAutoDefault(true);
        connect(b, &QPushButton::clicked, this, [this, value] {
            // Every button ends through accept(), 否 and 取消 included, so the dialog's result code
            // cannot tell them apart; m_answer does.
            m_answer = value;
            accept();
        });
        m_buttonList.push_back(b);
    }

    MsgButtons m_buttons;
    int m_escape = msg::Cancel;
    int m_answer = msg::Cancel;
    std::vector<QPushButton*> m_buttonList;
};

// Wires both buttons to the dialog's own accept and reject, so callers need only look at the
// result of runModal(). The row is appended at the call, so it must come after the widgets that
// belong above it.
std::pair<QPushButton*, QPushButton*> okCancelRow(QDialog* dialog, QBoxLayout* into) {
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("确定"), dialog);
    auto* cancel = new QPushButton(QStringLiteral("取消"), dialog);
    ok->setObjectName(QStringLiteral("ok"));
    cancel->setObjectName(QStringLiteral("cancel"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    into->addLayout(row);
    return {ok, cancel};
}

} // namespace

int QtDialogs::msgBox(const QString& text, MsgButtons buttons, const QString& caption) {
    MessageDialog dialog(text, buttons, caption, dialogParent());
    runModal(dialog);
    // The answer is read from the dialog rather than from the result code, which is Accepted for
    // any button.
    return dialog.answer();
}

// Cancel returns an empty string, and so does 确定 on an empty field; a caller cannot tell the two
// apart by isEmpty().
QString QtDialogs::inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                            std::optional<int> xPosTwips) {
    QDialog dialog(dialogParent());
    dialog.setObjectName(QStringLiteral("inputBox"));
    dialog.setWindowTitle(titleOr(title));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(scrollingText(plainLabel(prompt, &dialog), &dialog));
    auto* edit = new QLineEdit(defaultText, &dialog);
    edit->setObjectName(QStringLiteral("answer"));
    // With the default text selected, the first key typed replaces it.
    edit->selectAll();
    edit->setMinimumWidth(320);
    layout->addWidget(edit);
    okCancelRow(&dialog, layout);
    edit->setFocus();
    if (xPosTwips) {
        // The height is needed for placing, and before the first show it is only right after
        // adjustSize().
        dialog.adjustSize();
        const QRect area = screenArea();
        // One third of the free height stays above the box: with an area 1080 high and a box 180
        // high, it starts 300 pixels down. Without a given x position, Qt places the dialog
        // itself.
        dialog.move(area.x() + twipsToPxX(*xPosTwips), area.y() + (area.height() - dialog.height()) / 3);
    }
    if (runModal(dialog) != QDialog::Accepted) return QString();
    return edit->text();
}

namespace {

// Serves both opening and saving; an empty string means the user cancelled. The filter is
// converted by qtFilter() before Qt sees it.
QString fileDialog(const QString& title, const QString& filter, const QString& initialName, bool save) {
    QFileDialog dialog(dialogParent(), title, initialName, qtFilter(filter));
    dialog.setObjectName(save ? QStringLiteral("saveFile") : QStringLiteral("openFile"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Opening insists on a file that exists, while saving must also accept a new name.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // Whether an existing file is replaced is the program's own question, asked after the dialog.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setLabelText(QFileDialog::Accept, save ? QStringLiteral("保存") : QStringLiteral("打开"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    // Puts the name into the dialog's entry; an empty one is left out, so that nothing is
    // preselected.
    if (!initialName.isEmpty()) dialog.selectFile(initialName);
    if (runModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString QtDialogs::openFile(const QString& title, const QString& filter, const QString& initialName) {
    return fileDialog(title, filter, initialName, false);
}

QString QtDialogs::saveFile(const QString& title, const QString& filter, const QString& initialName) {
    return fileDialog(title, filter, initialName, true);
}

std::optional<uint32_t> QtDialogs::pickColour(uint32_t initialOle) {
    QColorDialog dialog(oleToColor(initialOle), dialogParent());
    dialog.setObjectName(QStringLiteral("pickColour"));
    // nullopt keeps Cancel apart from every colour, black included.
    if (runModal(dialog) != QDialog::Accepted) return std::nullopt;
    return colorToOle(dialog.selectedColor());
}

// Returns the position of the chosen text in items, which matches the row because addItems() keeps
// the order, or −1 on Cancel.
int QtDialogs::pickItem(const QString& prompt, const QStringList& items, int preselected,
                        const QString& title) {
    QDialog dialog(dialogParent());
    dialog.setObjectName(QStringLiteral("pickItem"));
    dialog.setWindowTitle(titleOr(title));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(plainLabel(prompt, &dialog));
    auto* list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("items"));
    list->addItems(items);
    // With three items only 0 to 2 preselect a row; any other value, such as −1, is passed over.
    if (preselected >= 0 && preselected < items.size()) list->setCurrentRow(preselected);
    // The click has already made the row current, so accepting is enough to return it.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    layout->addWidget(list);
    okCancelRow(&dialog, layout);
    list->setFocus();
    if (runModal(dialog) != QDialog::Accepted) return -1;
    return list->currentRow();
}

namespace {

// Qt's progress dialog: it shows after half a second and is application-modal then, so the windows below
// take no input while the operation runs; 取消, Esc and the close box cancel.
class QtProgress final : public Progress {
public:
    QtProgress(const QString& title, int steps) : m_dialog(new QProgressDialog(dialogParent())) {
        m_dialog->setObjectName(QStringLiteral("progress"));
        m_dialog->setWindowTitle(titleOr(title));
        m_dialog->setCancelButtonText(QStringLiteral("取消"));
        m_dialog->setWindowModality(Qt::ApplicationModal);
        // By default, reaching the maximum would reset and hide the box; with both switched off it
        // stays until this object is destroyed.
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        m_dialog->setMinimumDuration(500);
        // A range of 0 to 0 would show Qt's busy indicator, so zero or negative steps count as 1.
        m_dialog->setRange(0, std::max(steps, 1));
        m_dialog->setValue(0);
    }
    // If the parent has already deleted the dialog, the pointer is null and delete does nothing.
    ~QtProgress() override { delete m_dialog; }
    QtProgress(const QtProgress&) = delete;
    QtProgress& operator=(const QtProgress&) = delete;

    void setStep(int done, const QString& label) override {
        if (!m_dialog) return;
        // A modal progress dialog lets events run while it takes the value.
        NestedLoopScope waiting(m_dialog);
        // The label goes first, so that events run by setValue() already paint the new text.
        m_dialog->setLabelText(label);
        // Out-of-range counts are pinned: with 10 steps, 12 shows as 10 and −1 as 0.
        m_dialog->setValue(std::clamp(done, 0, m_dialog->maximum()));
    }

    // Lets waiting events run before it answers, so a click on 取消 is seen in the same call. A
    // dialog that has vanished counts as cancelled, which tells the caller's loop to stop.
    bool cancelled() override {
        if (!m_dialog) return true;
        NestedLoopScope waiting(m_dialog);
        // Until the box shows, the user's input waits, as during any walk.
        QCoreApplication::processEvents(m_dialog->isVisible() ? QEventLoop::AllEvents
                                                              : QEventLoop::ExcludeUserInputEvents);
        return !m_dialog || m_dialog->wasCanceled();
    }

private:
    QPointer<QProgressDialog> m_dialog;
};

} // namespace

// The caller owns the result; destroying it closes the box.
std::unique_ptr<Progress> QtDialogs::progress(const QString& title, int steps) {
    return std::make_unique<QtProgress>(title, steps);
}

// Edits a copy of the saved entry: nothing is written unless the user accepts, and true means that
// it was written.
bool editNetEntry() {
    const settings::NetEntry saved = settings::netEntry();
    QDialog dialog(dialogParent());
    dialog.setObjectName(QStringLiteral("netEntry"));
    dialog.setWindowTitle(QStringLiteral("网络报名服务器"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    // Adds one labelled row and returns its field, so the text can be read back after the dialog
    // ends. The dialog owns the field.
    const auto line = [&dialog, form](const QString& name, const QString& label, const QString& text) {
        auto* edit = new QLineEdit(text, &dialog);
        edit->setObjectName(name);
        edit->setMinimumWidth(240);
        form->addRow(label, edit);
        return edit;
    };
    QLineEdit* host = line(QStringLiteral("host"), QStringLiteral("服务器地址："), saved.host);
    QLineEdit* user = line(QStringLiteral("user"), QStringLiteral("FTP 用户名："), saved.user);
    QLineEdit* password = line(QStringLiteral("password"), QStringLiteral("FTP 密码："), saved.password);
    // Characters show only while they are being typed; the saved password appears masked.
    password->setEchoMode(QLineEdit::PasswordEchoOnEdit);
    auto* encoding = new QComboBox(&dialog);
    encoding->setObjectName(QStringLiteral("nameEncoding"));
    encoding->addItems({QStringLiteral("GBK"), QStringLiteral("UTF-8")});
    // Any stored value other than "UTF-8" selects GBK, and accepting then saves GBK in its place.
    encoding->setCurrentIndex(saved.nameEncoding == QStringLiteral("UTF-8") ? 1 : 0);
    form->addRow(QStringLiteral("文件名编码："), encoding);
    QLineEdit* webPort =
        line(QStringLiteral("webPort"), QStringLiteral("网页端口（空为80）："), saved.webPort);
    okCancelRow(&dialog, layout);
    if (runModal(dialog) != QDialog::Accepted) return false;
    // Starts from a fresh entry rather than from saved, so a field added to NetEntry must be set
    // here too, or accepting would store its default.
    settings::NetEntry changed;
    // Address and port lose surrounding spaces, while user name and password are kept exactly as
    // typed.
    changed.host = host->text().trimmed();
    changed.user = user->text();
    changed.password = password->text();
    changed.nameEncoding = encoding->currentText();
    changed.webPort = webPort->text().trimmed();
    settings::saveNetEntry(changed);
    return true;
}

} // namespace ui
