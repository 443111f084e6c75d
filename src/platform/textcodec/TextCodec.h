#pragma once

// Texts exchanged with other desks and with the units: written as GBK with CR LF line ends and no
// byte-order mark, read as GBK unless a byte-order mark says otherwise.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace textcodec {

// What becomes of a character GBK has no code for.
enum class Unencodable {
    QuestionMark, // "?" — text files
    HtmlEntity,   // "&#NNNNN;" with the decimal code point — HTML pages
};

// Unicode → GBK bytes. A lone half of a surrogate pair becomes "?" in both modes.
QByteArray toGbk(const QString& text, Unencodable mode = Unencodable::QuestionMark);
// GBK (and so GB2312) bytes → Unicode; bytes that are no GBK become U+FFFD.
QString fromGbk(const QByteArray& bytes);

// The reading rule for every file and answer we receive: a byte-order mark selects UTF-8, UTF-16LE or
// UTF-16BE (the mark is not part of the text); otherwise GBK. Bytes are never guessed to be UTF-8: many
// GBK names ("姚谭") are also well-formed UTF-8 and would come out as other characters.
QString decodeText(const QByteArray& bytes);
// The same rule, strictly: nullopt when the bytes carry no byte-order mark and are no GBK text, where
// decodeText would give other characters without a word. Bytes are no GBK text when they are not GBK at
// all (Big5, most UTF-8), or when they are well-formed UTF-8 beyond ASCII whose GBK reading holds a
// character GB2312 lacks: UTF-8 Chinese read as GBK gives such rare characters ("濮撳悕" for 姓名), while a
// GBK text is well-formed UTF-8 only for a few characters by chance. A GBK file cut off after a lead byte
// is read, the lost character shown as U+FFFD.
std::optional<QString> decodeTextStrictly(const QByteArray& bytes);

// Splits a text into lines at CR LF, CR or LF. A line end closes its line, so a final line end adds no
// empty line; an empty text has no lines.
QStringList splitLines(const QString& text);
// Joins lines with CR LF between them (no line end after the last).
QString joinLines(const QStringList& lines);
// The bytes of a GBK text file: every line followed by CR LF.
QByteArray gbkLines(const QStringList& lines, Unencodable mode = Unencodable::QuestionMark);

} // namespace textcodec
