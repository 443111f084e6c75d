#pragma once

// Folders and whole-file writes.

#include <QByteArray>
#include <QString>

#include <functional>

namespace shell {

// The program folder: the executable's folder, or KESTRUNE_PROGRAM_DIR when set (tests).
QString programFolder();
// The folder of the running executable itself, whatever the program folder is set to.
QString executableFolder();
// A file in the program folder.
QString programFile(const QString& name);
// Where workbooks and PDFs go: the setting "Output/Folder", else <program folder>/output; created when
// missing. Raises vb::Error 76 when it cannot be created.
QString outputFolder();
// A path in the output folder named base + "-" + stamp + ext that does not exist yet (adds "-2", "-3"…);
// characters a file name cannot hold, and a leading "." that would hide the file, are replaced by "_".
QString uniqueOutputPath(const QString& base, const QString& ext);

// A file name made of a text the user typed: the characters no file name can hold (path separators
// among them), control characters and a leading "." become "_".
QString fileNameSafe(const QString& text);

// The name the file system knows the file at `path` by. The file dialogs hand a name as text, and a name
// whose bytes are no text of the locale (a file named on another system) comes as the text its bytes read
// as, which encodes back to other bytes: such a name is found by reading its folder's names as the dialogs
// read them. A path found as it is written, or not found either way, is that path encoded.
QByteArray localFileName(const QString& path);

// Makes what was written to the open file or folder `fd` last through a power cut; false (errno set) when
// it cannot. A benchmark or a test hands a slower or a watching one.
using FileSync = std::function<bool(int fd)>;
// fsync(2).
bool syncToDisk(int fd);

// What a whole-file write is sure of once it returns.
enum class Durability {
    // The file holds its old bytes or the new ones at every moment, never a mix: the new file is synced
    // before the rename as far as its file system allows. The rename reaches the disk when the system gets
    // to it. For a file that the next write makes again at will: texts, pages, forms, a lock's note.
    Whole,
    // Whole, and the new bytes last once the write returns, whatever happens to the power: a sync the file
    // system refuses, of the new file or of its folder after the rename, fails the write. For a file that
    // keeps what would otherwise end with the program.
    Lasting,
};

// Whether a whole write replaces a file its user may not write.
enum class ReadOnlyFile {
    // Refused: its owner made it read-only, and it is not replaced behind his back.
    Refused,
    // Replaced where its folder allows it, like any other: a file of the program's own that another
    // user's run left (a lock's note), which only that user may write.
    Replaced,
};

// The new file a whole write of `path` goes through: ".<name>.kestrune-writing" beside it, a hidden name of
// the program's own that no user chooses, so that whatever a write cut short left there is the program's
// to replace or remove.
QString writingFile(const QString& path);

// Writes the whole file through writingFile(path), renamed over `path`: a failure never leaves a truncated
// file. A link at `path` is replaced, never written through; a file replaced keeps its permissions, and a
// file its user may not write is replaced or refused as `readOnly` says. `sync` makes the new file (and for
// a lasting write its folder) reach the disk. Raises vb::Error 75 with the reason when anything fails; the
// old file then stays, except when a lasting write's folder cannot be synced: the new file then stands,
// but is not sure to outlast a power cut.
void writeWholeFile(const QString& path, const QByteArray& bytes, Durability durability,
                    ReadOnlyFile readOnly = ReadOnlyFile::Refused, const FileSync& sync = &syncToDisk);

} // namespace shell
