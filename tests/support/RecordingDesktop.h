#pragma once

#include "platform/shell/Desktop.h"

#include <QList>
#include <QStringList>

namespace testsupport {

// The desktop while a test runs: records the files the system opens and the pauses it asks for, opens
// nothing and never waits. Installs itself for its lifetime and restores the previous desktop after.
class RecordingDesktop final : public shell::Desktop {
public:
    RecordingDesktop();
    ~RecordingDesktop() override;
    RecordingDesktop(const RecordingDesktop&) = delete;
    RecordingDesktop& operator=(const RecordingDesktop&) = delete;

    void openTextFile(const QString& path) override { m_textFiles.append(path); }
    bool openFile(const QString& path) override {
        m_files.append(path);
        return m_openSucceeds;
    }
    // Plays a desktop without a program for the file.
    void setOpenSucceeds(bool succeeds) { m_openSucceeds = succeeds; }
    void sleepMs(int ms) override { m_sleeps.append(ms); }

    // In the order of the calls.
    const QStringList& openedTextFiles() const { return m_textFiles; }
    const QStringList& openedFiles() const { return m_files; }
    const QList<int>& sleeps() const { return m_sleeps; }

private:
    shell::Desktop* m_previous;
    QStringList m_textFiles;
    QStringList m_files;
    QList<int> m_sleeps;
    bool m_openSucceeds = true;
};

} // namespace testsupport
