#pragma once

// Every message box, input box and common dialog of the program goes through this one interface: Qt
// dialogs in the program, a scripted queue in tests. It lives in the core so that the asking a window hands
// its logic (DialogsAsking) can reach it.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>

namespace ui {

// The progress box of a long operation, with a 取消 button (made by Dialogs::progress). It closes when
// the object goes.
class Progress {
public:
    virtual ~Progress() = default;
    // Step `done` of the box's steps is reached; the label says what runs now.
    virtual void setStep(int done, const QString& label) = 0;
    // Lets the box follow the user (it repaints, its 取消 is heard) and tells whether 取消 was pressed.
    // Other windows' handlers wait meanwhile. Cheap enough to be asked several times a second.
    virtual bool cancelled() = 0;
};

enum class MsgButtons { OK = 0, OKCancel = 1, YesNoCancel = 3, YesNo = 4 };

// The values a message box returns.
namespace msg {
constexpr int OK = 1;
constexpr int Cancel = 2;
constexpr int Yes = 6;
constexpr int No = 7;
} // namespace msg

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // An empty caption shows the application title "Kestrune". Returns one of msg::*.
    virtual int msgBox(const QString& text, MsgButtons buttons = MsgButtons::OK,
                       const QString& caption = {}) = 0;
    // The typed text, untrimmed; Cancel gives "". xPosTwips places the box at that distance from the
    // left screen edge.
    virtual QString inputBox(const QString& prompt, const QString& title = {},
                             const QString& defaultText = {},
                             std::optional<int> xPosTwips = std::nullopt) = 0;
    // filter in the Windows common-dialog form "文本文件|*.txt" (pairs of description and pattern joined by
    // "|"). Returns the chosen path, "" for Cancel.
    virtual QString openFile(const QString& title, const QString& filter,
                             const QString& initialName = {}) = 0;
    virtual QString saveFile(const QString& title, const QString& filter,
                             const QString& initialName = {}) = 0;
    // Colours as OLE values 0x00BBGGRR; nullopt for Cancel.
    virtual std::optional<uint32_t> pickColour(uint32_t initialOle) = 0;
    // One item of a list, or -1 for Cancel.
    virtual int pickItem(const QString& prompt, const QStringList& items, int preselected,
                         const QString& title = {}) = 0;
    // A progress box over `steps` steps under the title; it shows once the operation takes more than a
    // moment. Dialogs without one give a box that shows nothing and is never cancelled.
    virtual std::unique_ptr<Progress> progress(const QString& title, int steps);

    // The dialogs in force. Without an installed one, a call is a programming error (throws).
    static Dialogs& current();
    // Installs d (not owned); nullptr uninstalls. Returns the previous one.
    static Dialogs* install(Dialogs* d);
    static bool installed();
};

// A message box through the dialogs in force, as every window says something: an empty caption shows the
// application title. Returns one of msg::*.
int msgBox(const QString& text, MsgButtons buttons = MsgButtons::OK, const QString& caption = {});

// A common dialog control of a window (`CDg1`): one instance remembers the file name it gave last and
// offers it again the next time it opens.
class CommonDialog {
public:
    QString fileName() const { return m_fileName; }

    // The chosen path, "" for Cancel (the remembered name stays then).
    QString showSave(const QString& title, const QString& filter);

private:
    QString m_fileName;
};

// Converts "文本文件|*.txt|所有文件|*.*" into Qt's "文本文件 (*.txt);;所有文件 (*.*)".
QString qtFilter(const QString& vbFilter);

// The application title every unnamed box carries.
QString appTitle();

} // namespace ui
