#pragma once

// What the scoring steps work on: the heats of 比赛进程 they score from, read once into memory, and the
// entries of the shared entries recordset read once in its present order. A step computes every new value in
// memory first and writes them into the recordset only when it runs to its end, so a step that stops leaves
// the pending batch exactly as it found it.

#include "meet/EntryRow.h"
#include "meet/LaneFit.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RowReader.h"
#include "platform/vb/Variant.h"
#include "resultsdesk/HeatPlaces.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <array>
#include <span>
#include <utility>
#include <vector>

namespace ui {
class Asking;
}

namespace scoring {

using meet::finalRound;

// One lane of a final row; Null where the heat row holds Null.
struct FinalLane {
    vb::Variant name, result, code, place, unit;
    // The name trimmed, once for every entry it is compared with, and the result and place read, once for
    // the check of the final's places and the scoring alike (set by Finals).
    QString trimmedName;
    resultsdesk::LaneReading read;
};

// One heat row of 比赛进程 a step scores from: its codes as stored and its eight lanes.
struct FinalRow {
    QString event, group;
    std::array<FinalLane, 8> lanes;
    QString round, heatNumber; // as stored, for the messages

    // The value of a lane's result (lane from 1): meet::resultValue, naming this final, the lane and the
    // text when it is no result.
    double resultOf(int lane) const;
};

// What the steps read of 比赛进程, and no more: each heat's number, codes and round, and its lanes' names,
// results, codes, places and units.
QString finalsSource();

// Whether Finals::read keeps the heats of the combined events' sub-events: step 3 scores the finals of the
// other events alone and leaves them unread.
enum class SubEventHeats { Kept, Left };

// The heats the steps score from, found by event and group as stored (a row matches an entry whose trimmed
// codes equal them exactly): the finals (属性 决赛) of 比赛进程, and every heat of a combined event's
// sub-event whatever its 属性. A sub-event's points come from the scoring tables, not from places, so it
// runs no later round: the draw makes its heats 初赛 and they are its results.
class Finals {
public:
    Finals() = default;
    // Reads the stored 比赛进程 once through, in table order: `heats` reads finalsSource(), or the whole
    // table. With SubEventHeats::Left no heat of a sub-event is kept, a final neither (noHeats() still
    // counts every row).
    static Finals read(ado::RowReader heats, SubEventHeats subEvents = SubEventHeats::Kept);
    // From rows already read (tests, benchmarks): heatRows counts every row of 比赛进程.
    Finals(std::vector<FinalRow> finals, int heatRows);
    Finals(const Finals& other) : m_rows(other.m_rows), m_heatRows(other.m_heatRows) { index(); }
    Finals& operator=(const Finals& other);
    Finals(Finals&&) noexcept = default; // the rows keep their places
    Finals& operator=(Finals&&) noexcept = default;

    // 比赛进程 has no row at all.
    bool noHeats() const { return m_heatRows == 0; }
    // The rows of an event and group, in table order: its finals, or a sub-event's heats.
    std::span<const FinalRow* const> of(const QString& event, const QString& group) const;
    // Every row, in table order.
    const std::vector<FinalRow>& rows() const { return m_rows; }

private:
    void index();

    std::vector<FinalRow> m_rows;
    QHash<std::pair<QString, QString>, std::vector<const FinalRow*>> m_byKey; // by event and group as stored
    int m_heatRows = 0;
};

// One row of the entries recordset: the athlete's cells as every walk reads them, and the result columns
// the steps read and write.
struct EntryRow : meet::EntryRow {
    // The codes and the name trimmed once, when the row is read (a step asks for them many times): these
    // stand in for meet::EntryRow's, which trim at each call.
    const QString& trimmedEvent() const { return m_trimmedEvent; }
    const QString& trimmedGroup() const { return m_trimmedGroup; }
    const QString& trimmedName() const { return m_trimmedName; }
    void trimOnce() {
        m_trimmedEvent = meet::EntryRow::trimmedEvent();
        m_trimmedGroup = meet::EntryRow::trimmedGroup();
        m_trimmedName = meet::EntryRow::trimmedName();
    }

    ado::Bookmark bookmark = 0;
    vb::Variant combinedResult, combinedPoints, finalResult, place, points, bonus, record, medal, total;
    // The step gives this row new values: only such rows are written.
    bool touched = false;

private:
    QString m_trimmedEvent, m_trimmedGroup, m_trimmedName;
};

// The columns a step may write, as bits.
enum ResultColumn : unsigned {
    CombinedResult = 1u << 0,
    CombinedPoints = 1u << 1,
    FinalResult = 1u << 2,
    Place = 1u << 3,
    Points = 1u << 4,
    Bonus = 1u << 5,
    Record = 1u << 6,
    Medal = 1u << 7,
    Total = 1u << 8,
};

// The entries of the recordset's present view, in its order, read without moving it: of each row its ID,
// 姓名, 单位 (for the messages), 组码 and 项目码 and the result columns named by `read` (the others stay
// Empty). With `keep`, only the rows whose 项目码 it accepts are read; a step that reads only those
// never looks at the others.
class EntryRows {
public:
    using EventFilter = bool (*)(const vb::Variant& event);
    explicit EntryRows(ado::Recordset& entries, unsigned read = 0, EventFilter keep = nullptr);

    ado::Recordset& recordset() { return m_rs; }
    std::vector<EntryRow>& rows() { return m_rows; }
    int size() const { return int(m_rows.size()); }
    EntryRow& operator[](int i) { return m_rows[size_t(i)]; }

    // Reads the result columns named by `columns` of the row at `i` as the recordset holds them, for a step
    // that needs them of a few rows only.
    void readResults(int i, unsigned columns);

    // Sorts the recordset (the sort stays on it) and answers the rows' indexes in the new order; -1 for a
    // row `keep` left out.
    std::vector<int> sortedBy(const QString& sort);

    // Writes the columns named by `columns` of every touched row into the recordset, as pending changes
    // (only the values that differ from the row's), one row at a time, and leaves it past its last row.
    void write(unsigned columns);

private:
    ado::Recordset& m_rs;
    std::vector<EntryRow> m_rows;
    QHash<ado::Bookmark, int> m_byBookmark;
};

// Which lanes of the heats of its event and group each entry takes, as the one door to whose a lane is
// answers (meet::laneOwnership): a lane bearing the entry's name; but where several entries of one event and
// group share that name, a lane whose code is the ID of one of them (or, failing that, whose unit is one's)
// belongs to that one only. A lane that fits more than one entry, and the lanes of one heat that fit one
// entry, belong to none: a walk that gives lanes to entries names those (sharedLines) and writes nothing.
class LaneOwners {
public:
    // The heats of each entry's event and group (Finals::of), beside the rows; an entry with none takes no
    // lane.
    using HeatsOf = std::vector<std::span<const FinalRow* const>>;
    // A lane: its heat and its number from 1.
    using Lane = std::pair<const FinalRow*, int>;
    LaneOwners(const Finals& finals, const std::vector<EntryRow>& rows, const HeatsOf& heats);

    // The lanes the entry at `row` takes, in the order of its heats and their lanes.
    std::span<const Lane> lanesOf(int row) const {
        return std::span<const Lane>(m_lanes).subspan(m_first[size_t(row)],
                                                      m_first[size_t(row) + 1] - m_first[size_t(row)]);
    }

    // The lines (meet::laneOwnership's) that name the lanes that fit more than one entry and the entries
    // that two lanes of one heat fit, those that concern an entry of `concerned` (by row), all when it is
    // empty, in the order of the finals' rows and their lanes.
    QStringList sharedLines(const std::vector<bool>& concerned = {}) const;
    // The entries (by row) those lines name, each once, in row order.
    std::vector<int> sharedEntries() const;

private:
    std::vector<Lane> m_lanes;   // every entry's, one after another
    std::vector<size_t> m_first; // where each entry's begin in m_lanes; one more at the end
    QStringList m_lines;
    std::vector<meet::LaneOwnership::Line> m_lineOf;
};

// Commits every pending change of the entries in one transaction. A refusal tells the database's reason
// and keeps every change pending; false then.
bool commitEntries(ado::Recordset& entries, ui::Asking& asking);

// A number column's value counts as none: Null, 0, or a text that is a missing result (blanks, "0.0",
// "0:00": meet::isMissingResult); a text that is no result reads by the number it begins with.
bool isNoneOrZero(const vb::Variant& v);

} // namespace scoring
