/*
 * Turns entry rows and the meet's lists into grids of text. Each grid count indexes the lists by
 * text, adds the rows to integer tallies or sets at the slots their cells match, and writes the
 * texts and totals last. Lists are walked from slot 1, which leaves row and column 0 of the grid
 * free for headings. Index and tallies live inside one call, so the counts share no state and can
 * run in any order. Where a layout function exists, its count calls it first, and a window can
 * call it alone for a grid without figures.
 */
#include "stats/EntryCounts.h"

#include "meet/EventCode.h"
#include "meet/MeetLists.h"
#include "meet/Pupils.h"
#include "platform/ado/Collation.h"
#include "platform/vb/Runtime.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <map>

using namespace Qt::StringLiterals;

namespace stats {

namespace {

// Keeps a reference to the meet lists beside counts taken once at construction, so the lists must
// outlive it and keep their size while it is in use. Valid slots run from 1 to the count.
struct Lists {
    int units, groups, events;
    const meet::MeetLists& m;
    explicit Lists(const meet::MeetLists& lists)
        : units(lists.UnitCount()), groups(lists.GroupCount()), events(lists.EventCount()), m(lists) {}
    const QString& unit(int u) const { return m.UnitList.at(u); }
    const QString& group(int g) const { return m.GroupList.at(g); }
    const QString& event(int i) const { return m.EventList.at(i); }
};

// Positions of the list slots by text, so a row finds its cell at once; a text standing in two slots
// counts in both, as a slot-by-slot walk would count it.
QHash<QString, QList<int>> positions(const QStringList& list) {
    // Slot 0 is skipped, so its text alone never matches a row. With "A", "B", "A" in slots 1 to
    // 3, "A" leads to 1 and 3, and "B" to 2.
    QHash<QString, QList<int>> at;
    for (int i = 1; i < list.size(); ++i)
        at[list.at(i)].append(i);
    return at;
}

// The slots a cell's text stands in; none for Null. The caller trims the cell where its count compares
// trimmed texts.
const QList<int>& find(const QHash<QString, QList<int>>& at, const meet::Cell& text) {
    // The answer is a reference into the index or to this shared empty list, never to the text
    // passed in. A temporary trimmed cell is therefore fine as an argument, but the index must
    // stay alive and unchanged while the answer is used.
    static const QList<int> none;
    if (!text) return none;
    const auto it = at.constFind(*text);
    return it == at.constEnd() ? none : *it;
}

// Reads a count back from its written text. A blank cell has to read as 0, because unitEventCounts
// leaves zero counts blank and then adds up its columns from the texts.
int cellValue(const QString& text) {
    return static_cast<int>(vb::val(text));
}

} // namespace

QString countText(int n) {
    return vb::str(static_cast<double>(n));
}

// ---- entries by unit, group and event ----

QString unitEventListsRefusal(const meet::MeetLists& lists) {
    const Lists l(lists);
    if (l.units == 0) return u"单位数为0！"_s;
    if (l.events == 0) return u"项目数为0！"_s;
    if (l.groups == 0) return u"分组数为0！"_s;
    return {};
}

CountGrid unitEventLayout(const meet::MeetLists& lists) {
    const Lists l(lists);
    // One heading row and one totals row surround the unit rows; two label columns and one totals
    // column surround the events. Three units, two groups and four events give 8 rows by 7
    // columns, with totals in row 7 and column 6.
    CountGrid grid(l.units * l.groups + 2, l.events + 3);
    for (int i = 1; i <= l.events; ++i)
        grid.at(0, i + 1) = l.event(i);
    for (int u = 1; u <= l.units; ++u)
        for (int g = 1; g <= l.groups; ++g) {
            // With two groups, unit 3 and group 1 land in row 1 + 2 * 2 = 5. unitEventCounts
            // repeats this formula for its tallies, so a change here must be made there too.
            const int r = g + l.groups * (u - 1);
            grid.at(r, 0) = l.unit(u);
            grid.at(r, 1) = l.group(g);
        }
    return grid;
}

CountGrid unitEventCounts(const std::vector<EntryRow>& rows, const meet::MeetLists& lists) {
    const Lists l(lists);
    CountGrid grid = unitEventLayout(lists);
    const int last = grid.rows() - 1, total = grid.cols() - 1;
    const auto units = positions(l.m.UnitList), groups = positions(l.m.GroupList),
               events = positions(l.m.EventList);
    // The tallies have the grid's own shape, so one row and column pair addresses both.
    std::vector<int> n(size_t(grid.rows()) * size_t(grid.cols()), 0);
    std::vector<char> unitFound(size_t(l.units) + 1, 0);
    for (const EntryRow& row : rows) {
        const QList<int>& us = find(units, meet::trimmed(row.unit));
        for (int u : us)
            unitFound[size_t(u)] = 1;
        const QList<int>& gs = find(groups, meet::trimmed(row.group));
        const QList<int>& is = find(events, meet::trimmed(row.event));
        // A row adds one at every combination of its matching slots, and nothing if any of the
        // three lists is empty. With two groups and four events the grid has 7 columns, so unit 2,
        // group 1, event 3 is row 3, column 4, index 3 * 7 + 4 = 25.
        for (int u : us)
            for (int g : gs)
                for (int i : is)
                    ++n[size_t(g + l.groups * (u - 1)) * size_t(grid.cols()) + size_t(i + 1)];
    }
    int rowSum = 0, columnSum = 0;
    for (int u = 1; u <= l.units; ++u)
        for (int g = 1; g <= l.groups; ++g) {
            const int r = g + l.groups * (u - 1);
            int sum = 0;
            for (int c = 2; c <= l.events + 1; ++c) {
                const int count = n[size_t(r) * size_t(grid.cols()) + size_t(c)];
                // A zero shows as an empty cell; a unit without entries was never written at all.
                if (unitFound[size_t(u)] && count != 0) grid.at(r, c) = countText(count);
                sum += count;
            }
            // The row total is written even when it is zero, unlike the cells it sums.
            grid.at(r, total) = countText(sum);
            rowSum += sum;
        }
    grid.at(0, total) = u"合计"_s;
    grid.at(last, 0) = u"合计"_s;
    // Column totals are added from the written texts, while the row totals came from the tallies.
    // The two halves of the corner thus reach the same figure by different routes, such as
    // "12/12".
    for (int c = 2; c <= l.events + 1; ++c) {
        int sum = 0;
        for (int r = 1; r < last; ++r)
            sum += cellValue(grid.at(r, c));
        grid.at(last, c) = countText(sum);
        columnSum += sum;
    }
    grid.at(last, total) = QString::number(rowSum) + u'/' + QString::number(columnSum);
    return grid;
}

// ---- entries by event and group ----

namespace {

// Rows as the first list, columns as the second, every count written, totals on the right and below.
CountGrid crossCounts(const QStringList& rowList, const QStringList& colList,
                      const std::vector<std::pair<const QList<int>*, const QList<int>*>>& hits,
                      std::vector<int>& counts) {
    // Slot 0 is not counted, so a list of size 5 gives 4 rows of counts and, with headings and
    // totals, 6 grid rows.
    const int rowEnd = static_cast<int>(rowList.size()) - 1, colEnd = static_cast<int>(colList.size()) - 1;
    CountGrid grid(rowEnd + 2, colEnd + 2);
    for (int j = 1; j <= colEnd; ++j)
        grid.at(0, j) = colList.at(j);
    for (int i = 1; i <= rowEnd; ++i)
        grid.at(i, 0) = rowList.at(i);
    // Whatever the caller's vector held is replaced. A tally row is one cell shorter than a grid
    // row because it has no totals column: with 4 columns, cell (2, 3) is at 2 * 5 + 3 = 13.
    counts.assign(size_t(rowEnd + 1) * size_t(colEnd + 1), 0);
    for (const auto& [rs, cs] : hits)
        for (int i : *rs)
            for (int j : *cs)
                ++counts[size_t(i) * size_t(colEnd + 1) + size_t(j)];
    const int lastRow = rowEnd + 1, lastCol = colEnd + 1;
    grid.at(0, lastCol) = u"合计"_s;
    grid.at(lastRow, 0) = u"合计"_s;
    std::vector<int> columnSums(size_t(colEnd + 1), 0);
    int grand = 0;
    for (int i = 1; i <= rowEnd; ++i) {
        int sum = 0;
        for (int j = 1; j <= colEnd; ++j) {
            const int n = counts[size_t(i) * size_t(colEnd + 1) + size_t(j)];
            grid.at(i, j) = countText(n);
            sum += n;
            columnSums[size_t(j)] += n;
        }
        grid.at(i, lastCol) = countText(sum);
        grand += sum;
    }
    for (int j = 1; j <= colEnd; ++j)
        grid.at(lastRow, j) = countText(columnSums[size_t(j)]);
    grid.at(lastRow, lastCol) = countText(grand);
    return grid;
}

} // namespace

CountGrid eventGroupCounts(const std::vector<EntryRow>& rows, const meet::MeetLists& lists) {
    const Lists l(lists);
    const auto events = positions(l.m.EventList), groups = positions(l.m.GroupList);
    std::vector<std::pair<const QList<int>*, const QList<int>*>> hits;
    hits.reserve(rows.size());
    // Only pointers to the slot lists are stored, so both indexes must live until crossCounts
    // returns. A row with no match still adds a pair, whose empty list then counts nothing.
    for (const EntryRow& row : rows)
        hits.emplace_back(&find(events, meet::trimmed(row.event)), &find(groups, meet::trimmed(row.group)));
    std::vector<int> counts;
    return crossCounts(l.m.EventList, l.m.GroupList, hits, counts);
}

NamesBehind::NamesBehind(const std::vector<EntryRow>& rows) {
    // The meet lists are not consulted, so codes outside them get names too. The check for Null
    // comes first because a row without an event or group code has no key to stand under.
    for (const EntryRow& row : rows)
        if (row.event && row.group)
            m_names[{row.trimmedEvent(), row.trimmedGroup()}] += u'.' + row.trimmedName();
}

// The codes must arrive trimmed, as the keys are. An unknown pair gives an empty string and adds
// no key.
QString NamesBehind::of(const QString& eventCode, const QString& groupCode) const {
    const auto it = m_names.find({eventCode, groupCode});
    return it == m_names.end() ? QString() : it->second;
}

// ---- entries by unit and group ----

CountGrid unitGroupCounts(const std::vector<EntryRow>& rows, const meet::MeetLists& lists) {
    const Lists l(lists);
    // Events are not indexed here: an entry whose event code is in no list still counts if its
    // unit and group match.
    const auto units = positions(l.m.UnitList), groups = positions(l.m.GroupList);
    std::vector<std::pair<const QList<int>*, const QList<int>*>> hits;
    hits.reserve(rows.size());
    for (const EntryRow& row : rows)
        // A combined event counts once, through its own entry; an entry without an event code not at all.
        if (row.event && !meet::isSubEntry(*row.event))
            hits.emplace_back(&find(units, meet::trimmed(row.unit)), &find(groups, meet::trimmed(row.group)));
    std::vector<int> counts;
    return crossCounts(l.m.UnitList, l.m.GroupList, hits, counts);
}

// ---- multiple entries ----

CountGrid multipleEntriesLayout(const meet::MeetLists& lists) {
    const Lists l(lists);
    CountGrid grid(l.events + 1, l.events + 1);
    for (int i = 1; i <= l.events; ++i) {
        grid.at(i, 0) = l.event(i);
        grid.at(0, i) = l.event(i);
    }
    return grid;
}

CountGrid multipleEntries(const std::vector<EntryRow>& rows, const meet::MeetLists& lists) {
    const Lists l(lists);
    CountGrid grid = multipleEntriesLayout(lists);
    // The event filter compares the stored code with the list's code as data, so a code stored with
    // blanks around it is no entry of the event.
    const auto events = positions(l.m.EventList);
    std::vector<int> entries(size_t(l.events) + 1, 0);
    // For every event its entries by pupil.
    std::vector<QHash<meet::Pupil, int>> byPupil(size_t(l.events) + 1);
    // Runs parallel to the rows: element r describes row r.
    const std::vector<meet::RowPupil> pupils = meet::pupilsOf(rows);
    for (size_t r = 0; r < rows.size(); ++r)
        for (int i : find(events, rows[r].event)) {
            ++entries[size_t(i)];
            // A row that is nobody's (no name, or either of a boy and a girl) is counted in no pair.
            if (pupils[r].known()) ++byPupil[size_t(i)][pupils[r].pupil];
        }
    for (int i = 1; i <= l.events; ++i) {
        grid.at(i, i) = countText(entries[size_t(i)]);
        const QHash<meet::Pupil, int>& names = byPupil[size_t(i)];
        // Only later events are compared, which fills the grid below the diagonal. The later
        // event's entries are summed, not its pupils: if event 1 holds P and Q, and event 2 holds
        // P twice and R once, the cell in row 2, column 1 gets 2.
        for (int j = i + 1; j <= l.events; ++j) {
            int n = 0;
            const QHash<meet::Pupil, int>& later = byPupil[size_t(j)];
            for (auto it = later.constBegin(); it != later.constEnd(); ++it)
                if (names.contains(it.key())) n += it.value();
            grid.at(j, i) = countText(n);
        }
    }
    return grid;
}

// ---- athletes per unit and group ----

CountGrid athletesLayout(const meet::MeetLists& lists) {
    const Lists l(lists);
    CountGrid grid(l.units * l.groups + 2, 5);
    for (int u = 1; u <= l.units; ++u)
        for (int g = 1; g <= l.groups; ++g) {
            const int r = (u - 1) * l.groups + g;
            grid.at(r, 0) = l.unit(u);
            grid.at(r, 2) = l.group(g);
        }
    grid.at(0, 0) = u"单位名称"_s;
    grid.at(0, 1) = u"单位人数"_s;
    grid.at(0, 3) = u"分组人数"_s;
    grid.at(0, 2) = u"组码"_s;
    return grid;
}

CountGrid athletesPerUnit(const std::vector<EntryRow>& rows, const meet::MeetLists& lists) {
    const Lists l(lists);
    CountGrid grid = athletesLayout(lists);
    const auto units = positions(l.m.UnitList), groups = positions(l.m.GroupList);
    std::vector<char> unitFound(size_t(l.units) + 1, 0);
    // One set for each unit and group, so a pupil entered in three events is held once. Slot 0 is
    // allocated on both axes but unused: with 3 groups, unit 2 and group 1 use index 2 * 4 + 1 =
    // 9.
    std::vector<QSet<meet::Pupil>> pupilsIn(size_t(l.units + 1) * size_t(l.groups + 1));
    const std::vector<meet::RowPupil> pupils = meet::pupilsOf(rows);
    for (size_t r = 0; r < rows.size(); ++r) {
        const EntryRow& row = rows[r];
        // The unit is marked before relays and unknown pupils are dropped. A unit with relay
        // entries alone therefore shows " 0" and "/" in its group cells instead of blanks.
        const QList<int>& us = find(units, meet::trimmed(row.unit));
        for (int u : us)
            unitFound[size_t(u)] = 1;
        // A row that is nobody's (no name, or either of a boy and a girl) adds no pupil.
        if (meet::isRelay(meet::textOf(row.event)) || !pupils[r].known()) continue;
        for (int u : us)
            for (int g : find(groups, meet::trimmed(row.group)))
                pupilsIn[size_t(u) * size_t(l.groups + 1) + size_t(g)].insert(pupils[r].pupil);
    }
    const int last = grid.rows() - 1;
    int unitSum = 0, groupSum = 0;
    for (int u = 1; u <= l.units; ++u) {
        // Group sizes are added up, so a pupil standing in two groups of the unit counts once in
        // each and twice in this total.
        int unitTotal = 0;
        for (int g = 1; g <= l.groups && unitFound[size_t(u)]; ++g) {
            QStringList sorted;
            for (const meet::Pupil& p : pupilsIn[size_t(u) * size_t(l.groups + 1) + size_t(g)])
                sorted << p.name;
            // A QSet has no dependable order, so the names are sorted to keep the list the same
            // from one count to the next.
            std::sort(sorted.begin(), sorted.end(),
                      [](const QString& a, const QString& b) { return ado::compareTexts(a, b) < 0; });
            const int r = (u - 1) * l.groups + g;
            grid.at(r, 3) = countText(int(sorted.size()));
            // Joining no names between two slashes would give "//", so an empty group is written
            // as a single "/".
            grid.at(r, 4) = sorted.isEmpty() ? u"/"_s : u'/' + sorted.join(u'/') + u'/';
            unitTotal += int(sorted.size());
        }
        // A second loop is needed because the total is known only after the last group. It also
        // runs for units without entries, whose column 1 reads " 0".
        for (int g = 1; g <= l.groups; ++g)
            grid.at((u - 1) * l.groups + g, 1) = countText(unitTotal);
        unitSum += unitTotal;
        groupSum += unitTotal;
    }
    grid.at(0, 4) = u"运动员"_s;
    grid.at(last, 0) = u"合计"_s;
    grid.at(last, 1) = countText(unitSum);
    grid.at(last, 3) = countText(groupSum);
    return grid;
}

} // namespace stats
