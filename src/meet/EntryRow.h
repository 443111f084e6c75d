#pragma once

// One row of 运动员 as every walk over the entries reads it: the athlete's ID, 姓名, 单位, 组码 and 项目码,
// and his 性别 (meet::pupilsOf tells pupils apart by it), each as stored. A cell is either Null
// (std::nullopt) or a text: a Null value, and a column the recordset does not select, read Null; the empty
// text stays the empty text, so a cell a user cleared is told from one never written. A walk that needs more
// of the row reads its own columns beside these.
//
//   for (const meet::EntryRow& e : meet::entryRows(entries))
//       if (meet::hasText(e.name)) byEvent[e.trimmedEvent()] << e.trimmedName();

#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace ado {
class Recordset;
class RowReader;
struct StoredCell;
} // namespace ado
namespace vb {
class Variant;
}

namespace meet {

// A text cell of a stored row, of 运动员 or of the heat tables alike.
using Cell = std::optional<QString>;

// The one Null rule of a stored value read as a cell: Null (and Empty) read Null, any other value its text.
Cell cellOf(const vb::Variant& value);

// The text of a cell with Null read as the empty text.
inline QString textOf(const Cell& c) {
    return c ? *c : QString();
}

// A cell that holds something other than the empty text.
inline bool hasText(const Cell& c) {
    return c && !c->isEmpty();
}

// The cell trimmed of blanks; Null stays Null.
Cell trimmed(const Cell& c);

// The cell's text trimmed of blanks, Null read as the empty text.
QString trimmedText(const Cell& c);

struct EntryRow {
    Cell id;
    Cell name;
    Cell unit;
    Cell group;
    Cell event;
    Cell sex = std::nullopt; // last, and set where read: a row made of the other five has no sex

    QString trimmedName() const { return trimmedText(name); }
    QString trimmedGroup() const { return trimmedText(group); }
    QString trimmedEvent() const { return trimmedText(event); }
};

// Reads the rows of a recordset's present view, with their pending values, without moving it.
class EntryReader {
public:
    explicit EntryReader(const ado::Recordset& entries);

    // The row at a position of the view (from 0).
    EntryRow row(int viewRow) const;

private:
    Cell cell(int viewRow, int column) const;

    const ado::Recordset& m_entries;
    std::array<int, 6> m_columns; // id, name, unit, group, event, sex; -1 where not selected
};

// Every row of the recordset's view, in its order, read without moving it.
std::vector<EntryRow> entryRows(const ado::Recordset& entries);
// Every row a reader of stored rows has still to give (a source over 运动员, such as
// meet::laneEntriesStatement()), in table order, each cell as a recordset reads it; a column the source
// does not read is Null. The unit, group and event, which repeat from row to row, share their strings.
std::vector<EntryRow> entryRows(ado::RowReader&& entries);
// The same rows but those whose 姓名 as stored `keep` turns away, passed over without a text made of them.
std::vector<EntryRow> entryRows(ado::RowReader&& entries,
                                const std::function<bool(const ado::StoredCell& name)>& keep);

} // namespace meet
