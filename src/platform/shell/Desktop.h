#pragma once

// What the system asks of the desktop: open a text file in the text editor, open a written file with its
// program, pause without yielding. The program uses the real desktop; tests record the calls.

#include <QString>
#include <QStringList>

namespace shell {

class Desktop {
public:
    virtual ~Desktop() = default;
    // Opens a text file in the desktop's text editor; a failure stays silent.
    virtual void openTextFile(const QString& path) = 0;
    // Opens a written file (workbook, PDF) with its desktop program. Returns false when that failed.
    virtual bool openFile(const QString& path) = 0;
    // Sleeps without letting window events run.
    virtual void sleepMs(int ms) = 0;

    static Desktop& current();           // the installed one, else a plain one that opens nothing and sleeps
    static Desktop* install(Desktop* d); // not owned; nullptr restores the default
};

} // namespace shell
