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

// An entry a submission holds more than once (two pupils of one name in one class and event, or a line
// typed twice), and how many times.
struct RepeatedEntry {
    FormEntry entry;
    int times = 0;
};

// What an import added to the entries, and the entries it found there already.
struct AddedEntries {
    int added = 0;
    int alreadyThere = 0;
    std::vector<RepeatedEntry> repeated; // in the order of their first row
    std::vector<FormEntry> nameless;     // rows whose name reads as none, not added
    // Entries whose sex contradicts their group's code (meet::contradictsGroup), each once: a boy in
    // 初一女子组 may be a slip of the form the teacher corrects, so they are taken all the same and named.
    std::vector<FormEntry> otherSex;
};

// Adds the entries to the entries recordset as new pending rows, in order; nothing is committed. Each name
// is stored as meet::personName reads it, whatever the row held; a row whose name reads as none is not
// added (the forms refuse such rows before they come here) but named. Entries are counted, not merely
// compared: an entry (the same unit, name, sex, group and event, the name as read and the others with
// blanks at the ends aside, filter or not) is added as many times as the rows give it more than the
// recordset holds it, so a form collected or opened a second time adds only what is new, and two pupils of
// one name each get their row. With provisional IDs the added rows are numbered 新1, 新2 … in this import;
// without, ID stays Null until the entries are numbered.
AddedEntries addEntries(ado::Recordset& entries, const std::vector<FormEntry>& rows, bool provisionalIds);

// What an import's end message adds: the entries that were there already, the entries the import held more
// than once, named so that a line typed twice can be deleted, the rows without a name, and the entries whose
// sex contradicts their group. "" when none.
QString addedEntriesNote(const AddedEntries& added);

// An entry of 运动员 with its ID.
struct HeldEntry {
    QString id;
    FormEntry entry;
};

// The entries of the given units that the recordset holds more often than the rows do (counted as
// addEntries counts), in the recordset's order: what a unit's corrected submission no longer holds. A
// combined event's sub-entries are the program's own rows, never a unit's, and are passed over.
std::vector<HeldEntry> withdrawnEntries(const ado::Recordset& entries, const std::vector<FormEntry>& rows,
                                        const QStringList& units);

// The message naming the withdrawn entries, left in place for the teacher to decide; "" when none.
QString withdrawnEntriesMessage(const std::vector<HeldEntry>& withdrawn);

} // namespace exchange
