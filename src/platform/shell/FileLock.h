#pragma once

// One program at a time holds a file, whatever path reaches it. The hold is taken on the file itself: an
// exclusive flock on a descriptor of the real file (links resolved), which every path of the file, a link or
// a second name included, runs into, and which the system lets go however the program ends. Beside the
// real file a note (the file's name + ".lock", in QLockFile's layout) names the holder for programs of
// other computers sharing the folder, whose holds may not reach this computer. The note counts only
// when it names another computer or cannot be read: a note of this computer whose program holds nothing
// (killed, a power cut before it was written, garbage, removed by hand) is taken over.

#include <QByteArray>
#include <QString>

namespace shell {

// Whom a lock note names.
struct LockHolder {
    qint64 pid = 0;
    QString program;
    QString host; // "" for this computer
};

class FileLock {
public:
    enum class State {
        Free,           // not taken, or let go
        Held,           // this program holds the file, and the note names it where the note can be written
        HeldHere,       // another program of this computer holds the file
        NamedElsewhere, // nothing of this computer holds the file, but the note names another computer's
        NoteUnreadable, // the note cannot be read, so whoever it names cannot be told
    };

    // file: any path of the file. Nothing is taken yet.
    explicit FileLock(const QString& file);
    ~FileLock(); // lets go
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the file when nothing holds it; answers the state that results (Held when held already).
    State take();
    // Lets the file go. The note is removed only while it is still the one this program wrote.
    void release();

    State state() const { return m_state; }
    // The real file and its note.
    const QString& file() const { return m_file; }
    const QString& notePath() const { return m_notePath; }
    // HeldHere, NamedElsewhere: whom the note names (empty when it names nobody).
    const LockHolder& holder() const { return m_holder; }
    // NoteUnreadable: why, in the user's words.
    const QString& noteProblem() const { return m_noteProblem; }

private:
    QString m_file;
    QString m_notePath;
    // A descriptor of the file, open until the object goes even while the file is let go: closing a
    // descriptor of a file drops every POSIX lock the process holds on it, SQLite's among them.
    int m_fd = -1;
    State m_state = State::Free;
    LockHolder m_holder;
    QString m_noteProblem;
    QByteArray m_note; // what this program wrote into the note, "" when it wrote none
};

} // namespace shell
