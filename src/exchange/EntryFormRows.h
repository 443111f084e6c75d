#pragma once

// What the two entry forms share: the units' pupils read once from 名单, the choice typed at a numbered
// list prompt, the tests of one entry row, and the adding of the accepted rows to the entries batch.

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace meet {
struct MeetLists;
}

namespace ado {
class Recordset;
}
namespace ui {
class Asking;
}

namespace exchange {

// One pupil of 名单; a Null name or sex reads as "".
struct Pupil {
    QString name;
    QString sex;
    bool nameIsNull = false;
    bool sexIsNull = false;
};

// 名单 read once, every unit's pupils in table order. Unit names are matched exactly, so a quote in a
// name is an ordinary character.
class PupilSnapshot {
public:
    // Walks a recordset over 名单 from its first row.
    static PupilSnapshot read(ado::Recordset& pupils);
    const std::vector<Pupil>& of(const QString& unit) const;
    void add(const QString& unit, Pupil pupil) { m_byUnit[unit].push_back(std::move(pupil)); }

private:
    QHash<QString, std::vector<Pupil>> m_byUnit;
};

// " 1-一中\r 2-二中\r…": slots 1 and up of a 1-based list as the prompts number them.
QString numberedList(const QStringList& list, const QString& separator, const QString& ending);

// The number typed at a numbered prompt: the leading number of the answer, to the nearest whole number
// (halves to even); nullopt when it is not 0 to count ("序号超出范围！" is the message).
std::optional<int> listChoice(const QString& answer, int count);
inline const QString choiceOutOfRange = QStringLiteral("序号超出范围！");

// A cell as the imports test it: trimmed of blanks, line feeds and carriage returns removed.
QString cleanCell(const QString& text);
// An event cell: cleaned, then every blank and no-break space removed.
QString cleanEventCell(const QString& text);
// A name passes with 1 to 5 characters, or, for a team entered under its unit's name, beginning with the
// row's unit whatever its length.
bool nameAccepted(const QString& name, const QString& unit);
// The slot (1 and up) of the 1-based list's entry that equals the text once trimmed, 0 when none.
int slotOf(const QString& text, const QStringList& list);

// Before a blank form is written: for each of the unit, event and group lists that is empty, whether to
// go on all the same. False when the user stops.
bool goOnWithEmptyLists(ui::Asking& asking, const meet::MeetLists& lists);
// Before a form is imported: the message for the first empty list of events, groups and units, "" when
// none is empty.
QString emptyListMessage(const meet::MeetLists& lists);

// The open dialog's filter for a text file a unit sent; the window picks the file, the logic reads it.
inline const QString receivedTextFilter = QStringLiteral("文本文件(*.txt)|*.txt");
// Its lines by the reading rule of received texts. nullopt when the file cannot be read (told
// "打开文件出错！"), or when it has no byte-order mark and is not GBK (told, naming the file).
std::optional<QStringList> readReceivedTextFile(const QString& path, ui::Asking& asking);

// One entry read from a form.
struct FormEntry {
    QString name;
    QString sex;
    QString unit;
    QString group;
    QString event;
};

// What an import added to the entries, and the entries it found there already.
struct AddedEntries {
    int added = 0;
    int alreadyThere = 0;
};

// Adds the entries to the entries recordset as new pending rows, in order; nothing is committed. An entry
// the recordset already holds (the same unit, name, sex, group and event, blanks at the ends aside, filter
// or not), or one given twice, is not added again: a form collected or opened a second time adds only what
// is new. With provisional IDs the added rows are numbered 新1, 新2 … in this import; without, ID stays Null
// until the entries are numbered.
AddedEntries addEntries(ado::Recordset& entries, const std::vector<FormEntry>& rows, bool provisionalIds);

// What an import's end message adds when entries were there already: "" when none was.
QString alreadyEnteredNote(int alreadyThere);

} // namespace exchange
