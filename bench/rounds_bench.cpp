// The schedule progress count on a meet of 5,000 entries: 14 events by 6 groups with their first round
// arranged, finals for most event groups and two combined events whose sub-events have heats of their
// own. The count reads 预备进程, 运动员 and 比赛进程 once each through the recordset layer and fills the
// grid's cells; its floor reads the same columns with raw SQLite and counts them in plain loops (the
// combined events scored picked in SQL).

#include "db/TableEvents.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"
#include "rounds/ProgressCount.h"
#include "support/MeetBuilder.h"
#include "support/MeetRows.h"
#include "support/TempProgramFolder.h"

#include "SqliteFloor.h"

#include <QHash>
#include <QSet>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

// Times the filling of the schedule progress grid against a hand-written floor on the same
// database. Both benchmarks take their meet from progressMeet(), which builds it on first use and
// then shares it, so the cost of making it stays outside both timed loops. BM_ProgressCount opens
// its recordsets anew in each iteration and hands them to countProgress() with a grid from
// headings(). The floor steps prepared queries into hash tables keyed by event and group. Neither
// changes the stored rows, so the order in which they run does not matter.
constexpr int groups = 6;

struct ProgressMeet {
    testsupport::TempProgramFolder folder;
    testsupport::MeetBuilder meet{{.entries = 5000,
                                   .units = 40,
                                   .events = testsupport::MeetBuilder::eventPool(),
                                   .groups = groups,
                                   .eventsPerAthlete = 2,
                                   .seed = 11}};
    meet::MeetLists lists;

    ProgressMeet() {
        meet.write(folder.mainDatabase());
        QStringList events;
        for (const auto& e : meet.events())
            events << e.code;
        lists.setEvents(events);
        lists.setGroups(meet.groups());
        // Two combined events of five sub-events, each sub-event run in one heat per group.
        testsupport::MeetRows rows(folder.mainDatabase());
        // The sub-events of each pair keep their order here: subs[j - 1] becomes SubEventCodes[j],
        // since the definition is filled from index 1.
        const std::pair<QString, QStringList> combined[] = {
            {u"五项"_s, {u"100米栏"_s, u"跳高"_s, u"铅球"_s, u"跳远"_s, u"800米"_s}},
            {u"七项"_s, {u"200米"_s, u"标枪"_s, u"铁饼"_s, u"60米"_s, u"1500米"_s}}};
        int number = 0;
        for (const auto& [code, subs] : combined) {
            meet::CombinedEventDef def;
            def.EventCode = code;
            def.SubEventCount = static_cast<int16_t>(subs.size());
            for (int j = 1; j <= subs.size(); ++j) {
                def.SubEventCodes[static_cast<size_t>(j)] = vb::fixed(subs[j - 1], 10);
                for (const QString& g : meet.groups()) {
                    // The number runs on across both combined events, so 2 events by 5 sub-events
                    // by 6 groups give QN1 to QN60 without a repeat. The event column joins both
                    // codes with a percent sign, as in 五项%100米栏.
                    auto& heat = rows.firstRoundHeat(
                        {{db::heatrow::col::heatNumber, u"QN"_s + QString::number(++number)},
                         {db::heatrow::col::event, code + u'%' + subs[j - 1]},
                         {db::heatrow::col::group, g},
                         {db::heatrow::col::round, u"初赛"_s}});
                    for (int l = 1; l <= 6; ++l)
                        heat.set(db::heatrow::col::name(l), u"全能"_s + QString::number(l));
                }
            }
            lists.CombinedEvents.push_back(def);
        }
        // A final for every event group but each fifth.
        int pair = 0;
        // The pair number advances for skipped pairs too. With 14 events and 6 groups, 84 pairs
        // less 16 leave 68 finals, and the gap moves between groups: event 1 lacks group 5 (pair
        // 5), event 2 lacks group 4 (pair 10).
        for (int e = 1; e <= lists.EventCount(); ++e)
            for (int g = 1; g <= lists.GroupCount(); ++g)
                if (++pair % 5 != 0)
                    rows.heat({{db::heat::col::heatNumber, u"F"_s + QString::number(pair)},
                               {db::heat::col::event, lists.EventList[e]},
                               {db::heat::col::group, lists.GroupList[g]},
                               {db::heat::col::round, u"决赛"_s}});
        // Has to follow the loops above, which still set lanes on rows already handed out by
        // reference.
        rows.write();
    }
};

const ProgressMeet& progressMeet() {
    static const ProgressMeet made;
    return made;
}

// Row 0 holds the group codes and column 0 the event codes, hence one more of each than the lists
// count: 14 events and 6 groups make 15 by 7, or 105 cells. The lists count from 1, so an index
// serves both list and grid unshifted.
rounds::ProgressSheet headings(const meet::MeetLists& lists) {
    rounds::ProgressSheet sheet(lists.EventCount() + 1, lists.GroupCount() + 1);
    for (int c = 1; c <= lists.GroupCount(); ++c)
        sheet.text(0, c) = lists.GroupList[c];
    for (int r = 1; r <= lists.EventCount(); ++r)
        sheet.text(r, 0) = lists.EventList[r];
    return sheet;
}

void BM_ProgressCount(benchmark::State& state) {
    const ProgressMeet& made = progressMeet();
    meet::MeetLists lists = made.lists;
    const ado::Connection connection(made.folder.mainDatabase());
    bool duplicate = false;
    int cells = 0, read = 0;
    for (auto _ : state) {
        ado::Recordset firstRound;
        firstRound.open(u"select * from "_s + db::heatrow::firstRoundTable, connection);
        ado::Recordset entries;
        entries.open(u"select * from 运动员"_s, connection);
        ado::Recordset events;
        events.open(u"select * from "_s + db::events::table, connection);
        // readEvents() changes the lists it is called on, so each iteration starts from a fresh
        // copy and `lists` keeps supplying the headings.
        meet::MeetLists capacities = lists;
        capacities.readEvents(meet::eventRows(events));
        ado::Recordset results;
        results.open(db::heat::table, connection, ado::LockType::ReadOnly);
        const rounds::ProgressCount count =
            rounds::countProgress(headings(lists), lists, capacities, {firstRound, entries, results});
        duplicate = count.duplicateFinals;
        cells = count.sheet.rows() * count.sheet.cols();
        // Assigned, not added up, so the counter reports one iteration's rows however many are
        // run.
        read = firstRound.recordCount() + entries.recordCount();
    }
    state.counters["cells"] = cells;
    // The rows of the first round and of the entries read (the floor picks the finals in SQL).
    state.counters["rows_read"] = read;
    state.counters["duplicate"] = duplicate ? 1 : 0;
}
BENCHMARK(BM_ProgressCount)->Unit(benchmark::kMillisecond);

// The same three reads with raw SQLite, counted per event and group in hash tables.
void BM_ProgressCountFloor(benchmark::State& state) {
    const ProgressMeet& made = progressMeet();
    SqliteFloor file(made.folder.mainDatabase());
    QStringList slotColumns;
    // The slots follow the three leading columns of the SELECT in order, so slot 1 is result
    // column 3; the loop below relies on this with 3 + s.
    for (int s = 1; s <= db::heatrow::slotCount; ++s)
        slotColumns << db::heatrow::columns()[static_cast<size_t>(db::heatrow::pos::slot(s))].name;
    SqliteFloor::Query heats(file, u"SELECT 项目码, 组码, 小组序号, "_s + slotColumns.join(u", "_s) +
                                       u" FROM 预备进程"_s);
    SqliteFloor::Query entries(file, u"SELECT 项目码, 组码, count(*) FROM 运动员 GROUP BY 项目码, 组码"_s);
    SqliteFloor::Query finals(
        file, u"SELECT 项目码, 组码, count(*) FROM 比赛进程 WHERE 属性 = '决赛' GROUP BY 项目码, 组码"_s);
    // The combined events whose totals hold a place: their sub-events count as done.
    SqliteFloor::Query scored(file,
                              u"SELECT DISTINCT trim(项目码), trim(组码) FROM 运动员 WHERE trim(项目码) "
                              u"LIKE '%项' AND CAST(trim(名次) AS INTEGER) > 0"_s);
    // A NULL column gives a null pointer and a length of 0, which becomes an empty string.
    const auto text = [](sqlite3_stmt* st, int c) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, c)),
                                 sqlite3_column_bytes(st, c));
    };
    size_t pairs = 0;
    int read = 0;
    for (auto _ : state) {
        QHash<rounds::EventGroupKey, std::pair<int, int>> firstRound;
        read = 0;
        // The increment runs only when a row was returned and is never zero there, so it counts
        // heats without ending the loop.
        while (heats.step() && ++read) {
            auto& [h, athletes] = firstRound[{text(heats.get(), 0), text(heats.get(), 1)}];
            ++h;
            // A heat number containing SP has 24 slots looked at, any other 8. QN1 is therefore
            // read over 8, and a name such as 全能1, three characters long, passes the two-character
            // test below.
            const int slots = text(heats.get(), 2).contains(u"SP"_s) ? 24 : 8;
            for (int s = 0; s < slots; ++s)
                if (vb::trim(text(heats.get(), 3 + s)).size() >= 2) ++athletes;
        }
        heats.reset();
        QHash<rounds::EventGroupKey, int> counts[2];
        SqliteFloor::Query* grouped[] = {&entries, &finals};
        for (int i = 0; i < 2; ++i) {
            while (grouped[i]->step()) {
                const int rows = sqlite3_column_int(grouped[i]->get(), 2);
                counts[i][{text(grouped[i]->get(), 0), text(grouped[i]->get(), 1)}] = rows;
                // Adds the entries behind each group, not the group itself: a group of 60 entries
                // adds 60. This keeps rows_read comparable with the recordset benchmark, which
                // counts whole records.
                if (i == 0) read += rows;
            }
            grouped[i]->reset();
        }
        // LIKE '%项' takes codes ending in 项, so 五项 matches and 五项%跳高 does not. An empty or
        // non-numeric place casts to 0 and is left out.
        QSet<rounds::EventGroupKey> scoredCombined;
        while (scored.step())
            scoredCombined.insert({text(scored.get(), 0), text(scored.get(), 1)});
        scored.reset();
        // Sums the table sizes, so a pair found in several tables counts once in each. Reporting
        // the sum after the loop also gives the tables a use.
        pairs = static_cast<size_t>(firstRound.size() + counts[0].size() + counts[1].size() +
                                    scoredCombined.size());
    }
    state.counters["pairs"] = static_cast<double>(pairs);
    state.counters["rows_read"] = read;
}
BENCHMARK(BM_ProgressCountFloor)->Unit(benchmark::kMillisecond);

} // namespace
