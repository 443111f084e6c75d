#pragma once

// The schedule progress count: for every event and group, its first-round heats and athletes in 预备进程,
// or its stored entries when it has no heats, and whether its final is in 比赛进程 once (green), not at
// all (red) or more than once (yellow). The passes work on the grid's texts and colours as plain data,
// and the tables are read once each into counts per event and group, so a large meet counts at once.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

namespace ado {
class Recordset;
}
namespace meet {
struct MeetLists;
}

namespace rounds {

// The backgrounds of the count (red in the lowest byte).
constexpr uint32_t progressWhite = 16777215;
constexpr uint32_t progressRed = 255;
constexpr uint32_t progressGreen = 65280;
constexpr uint32_t progressYellow = 65535;

// The texts and backgrounds of the progress grid: row 0 the group codes, column 0 the event codes.
class ProgressSheet {
public:
    ProgressSheet(int rows, int cols);
    int rows() const { return m_rows; }
    int cols() const { return m_cols; }
    // Keeps the texts and colours of the cells that remain; new cells empty and white.
    void setRows(int rows);
    QString& text(int row, int col) { return m_texts[index(row, col)]; }
    const QString& text(int row, int col) const { return m_texts[index(row, col)]; }
    uint32_t& colour(int row, int col) { return m_colours[index(row, col)]; }
    uint32_t colour(int row, int col) const { return m_colours[index(row, col)]; }

private:
    size_t index(int row, int col) const { return static_cast<size_t>(row * m_cols + col); }
    int m_rows;
    int m_cols;
    std::vector<QString> m_texts;
    std::vector<uint32_t> m_colours;
};

// Counts per event and group code as stored (the codes compared exactly, a Null code counted nowhere).
using EventGroupKey = std::pair<QString, QString>;

// The first-round heats of each event and group in stored order: how many, and how many athletes. The
// slots read follow the first heat of the pair: 24 when its number holds "SP", else the 8 lanes; a slot
// counts when its trimmed text has at least two characters.
class FirstRoundCounts {
public:
    // Walks every row of a recordset over 预备进程.
    static FirstRoundCounts read(const ado::Recordset& heats);
    // "3小组22人", or the empty text when the pair has no heat.
    QString textOf(const QString& event, const QString& group) const;

private:
    struct Count {
        int heats = 0;
        int athletes = 0;
        int slots = 8;
    };
    QHash<EventGroupKey, Count> m_counts;
};

// Rows per event and group of a table, optionally only those whose 属性 is given.
QHash<EventGroupKey, int> countByEventGroup(const ado::Recordset& rows, const QString& round = {});

// Step 5: every empty body cell of the events' rows whose event and group (the lists' slots) both have a
// code gets the first-round text of its pair, when it has heats.
void firstRoundPass(ProgressSheet& sheet, const meet::MeetLists& lists, const FirstRoundCounts& heats);
// Step 7: one row per sub-event of every combined event below the events, headed by its sub-entry code,
// its cells the first-round texts of the pairs that have heats. Answers the number of rows added.
int subEventPass(ProgressSheet& sheet, const meet::MeetLists& lists, const FirstRoundCounts& heats);
// Step 12: every empty body cell of a row that is not a combined event itself, nor a sub-event run in
// heats (its capacity in the lists, after the "%", not 0), gets the entry text "14 人" when the pair has
// entries.
void entryPass(ProgressSheet& sheet, const meet::MeetLists& lists, const QHash<EventGroupKey, int>& entries);
// The combined events scored in a group, by trimmed code and group: those of which a total entry of 运动员
// (its code a combined event's, meet::isCombined) holds a place (meet::readPlace of 名次: scoring step 2
// places the totals). Walks every row of a recordset over 运动员.
QSet<EventGroupKey> scoredCombinedEvents(const ado::Recordset& entries);

// Step 13: the status text and colour of every cell of the group columns; true when some pair has two or
// more finals. A sub-event of a combined event has no final: its heats are its results, which the scoring
// takes whatever their round. Its cell is done, as one final, when its combined event is scored in that
// group (`scoredCombined`) or has a final of its own there.
bool finalsPass(ProgressSheet& sheet, int groupCount, const QHash<EventGroupKey, int>& finals,
                const QSet<EventGroupKey>& scoredCombined);

// The tables a count reads, each walked once in its view's order without being moved: 预备进程, 运动员 and
// 比赛进程 as stored.
struct ProgressTables {
    const ado::Recordset& firstRoundHeats;
    const ado::Recordset& entries;
    const ado::Recordset& heatResults;
};

// What a count came to: the sheet as the count left it, the message that stopped it after the first-round
// and sub-event passes (its texts are then shown, its colours are not), and whether a pair has two or more
// finals.
struct ProgressCount {
    ProgressSheet sheet;
    QString stop;
    bool duplicateFinals = false;
};

// The whole count over the grid's texts: the first-round and sub-event passes by `listed`, the lists the
// grid was laid out from; then, with entries stored and events counted in `current` (the lists holding the
// capacities 项目 has now), the entry and finals passes (the combined events scored read off 运动员). Stops
// with "报名表为空！" when 运动员 has no rows, and with meet::emptyEventsMessage when `current` counts no
// events.
ProgressCount countProgress(ProgressSheet sheet, const meet::MeetLists& listed,
                            const meet::MeetLists& current, const ProgressTables& tables);

// The round plan of the list item at position 0, 1 or 2: "预赛复赛决赛", "预赛决赛", "决赛".
QString roundPlan(int item);
// The question before a plan is written, with the selection's numbers in the order the user picked them.
QString roundPlanQuestion(int row, int rowSel, int col, int colSel);

} // namespace rounds
