#pragma once

// The text entry form of a unit, for desks whose spreadsheet program will not cooperate: a GBK text with
// CR LF line ends, one line per pupil, the cells closed by "|" (name, sex and unit five characters wide,
// one ten-character cell per event holding "一"). The unit writes "有" into the cells of the events it
// enters. The returned form is read from the preview's lines: line 0 is empty, line 1 the header, and the
// line "结束" ends the data.

#include "exchange/EntryFormRows.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace meet {
struct MeetLists;
}

namespace ui {
class Asking;
}

namespace exchange {

// The form's bytes for one unit (its pupils in 名单's order; a unit without pupils gets one line with
// empty name and sex cells for it to fill in).
QByteArray textFormBytes(const QString& unit, const std::vector<Pupil>& pupils, const meet::MeetLists& lists);

// The writer's questions and unit prompt: the unit chosen (slot 0, the empty name, for 0), or nullopt
// when the user stops, cancels or types a number outside the list (told "序号超出范围！").
std::optional<QString> askTextFormUnit(ui::Asking& asking, const meet::MeetLists& lists);

// The form's file in the program folder: the unit's name, made safe for a file name, and "BM.txt".
QString textFormPath(const QString& unit);

// The preview's lines of a file's lines: an empty line 0, then every line of the file, so that a line's
// number in the preview is its number in the file.
QStringList previewLines(const QStringList& fileLines);

// The import of the previewed lines: the tests of the lists and of the end line, the boys' and girls'
// groups asked, the question (saying when the form's girls would go into a group whose code says 男, or its
// boys into one that says 女), then every data line checked before the entries are given (one per "有").
// nullopt when the user stops, the line "结束" is missing or a line is refused (told, with the line's
// number in the preview).
std::optional<std::vector<FormEntry>> readTextForm(const QStringList& lines, const meet::MeetLists& lists,
                                                   ui::Asking& asking);

// The closing message of a text import.
QString textImportCountMessage(int count);

} // namespace exchange
