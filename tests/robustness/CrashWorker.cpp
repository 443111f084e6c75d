// The program the kill test runs and kills: one operation of the results desk, through the program's own
// code, on the meet database of the program folder it is given.
//
//   crash_worker batch|arrangement|scoring <program folder>
//
// It first reads what the operation needs (the meet lists, the recordsets the windows hold), then writes
// "ready" on its output and runs the operation; when the operation has ended it writes "done <µs>", the
// operation's duration, and exits 0. Anything else (a refusal, a failure) ends it with 1 and the reason on
// its error output.
//
//   batch        5,000 edits of 得分 in the entries recordset in batch mode, then the one UpdateBatch;
//   arrangement  the balanced arrangement as the arrangement window runs it: the entries read from the
//                entries recordset, the capacities refilled from 项目, the heats appended to 预备进程;
//   scoring      step 3 of the athletes' results window: 最后成绩, 名次, 得分 and 总分 from the finals.

#include "arrangement/BalancedArrangement.h"
#include "arrangement/CapacityTable.h"
#include "arrangement/EntrySnapshot.h"
#include "arrangement/HeatWriter.h"
#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableHeatRows.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "meet/ScoringRules.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Error.h"
#include "scoring/ScoringSteps.h"

#include <QDir>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The asking of a run nobody watches: every question is answered Yes, every message goes to the error
// output.
class UnattendedAsking final : public ui::Asking {
public:
    bool ask(const QString&) override { return true; }
    void tell(const QString& message) override { std::fprintf(stderr, "%s\n", message.toUtf8().constData()); }
    QString askText(const QString&, const QString&, const QString&) override { return {}; }
};

QStringList codesOf(const ado::Connection& connection, const QString& table, int column) {
    ado::Recordset rs;
    rs.open(table, connection, ado::LockType::ReadOnly);
    QStringList codes;
    for (int r = 0; r < rs.recordCount(); ++r)
        codes << rs.viewValue(r, column).text();
    return codes;
}

// The meet lists as the set-up windows leave them: events with their capacities and groups in table order,
// and for scoring the rule 9/7/6/5/4/3/2/1 confirmed for every event and group.
meet::MeetLists meetLists(const ado::Connection& connection) {
    meet::MeetLists lists;
    ado::Recordset events;
    events.open(db::events::table, connection, ado::LockType::ReadOnly);
    lists.readEvents(meet::eventRows(events));
    lists.setGroups(codesOf(connection, db::groups::table, db::groups::pos::code));
    meet::PlaceScoring rule;
    rule.PlaceCount = 8;
    for (int p = 1; p <= 8; ++p)
        rule.Points[size_t(p)] = int16_t(p == 1 ? 9 : 9 - p);
    meet::ScoringConfirm confirm;
    for (int e = 1; e <= lists.EventCount(); ++e)
        for (int g = 1; g <= lists.GroupCount(); ++g)
            confirm.cells.insert({lists.EventList[e], lists.GroupList[g]}, rule);
    lists.acceptScoring(confirm);
    return lists;
}

// The operation, prepared: run() does what the kill may interrupt.
using Operation = std::function<bool()>;

struct Prepared {
    ado::Connection connection;
    ado::Recordset entries;
    ado::Recordset events;
    ado::Recordset heats;
    UnattendedAsking asking;
    meet::MeetLists lists;
};

Operation prepare(const QString& name, Prepared& p) {
    p.entries.open(u"select * from "_s + db::athletes::table, p.connection, ado::LockType::BatchOptimistic);
    if (name == u"batch"_s) {
        const int edits = std::min(5000, p.entries.recordCount());
        p.entries.moveFirst();
        for (int k = 0; k < edits; ++k) {
            p.entries.setValue(db::athletes::col::points, double(k % 97 + 1));
            p.entries.moveNext();
        }
        return [&p] {
            p.entries.updateBatch();
            return true;
        };
    }
    p.lists = meetLists(p.connection);
    if (name == u"arrangement"_s) {
        // As the arrangement and check-in windows bind them.
        p.events.open(u"select * from "_s + db::events::table, p.connection, ado::LockType::Optimistic);
        p.heats.open(u"select * from "_s + db::heatrow::firstRoundTable, p.connection,
                     ado::LockType::Optimistic);
        return [&p] {
            const std::vector<arrangement::EntryRow> rows = arrangement::entrySnapshot(p.entries);
            meet::MeetLists& lists = p.lists;
            lists.readEvents(meet::eventRows(p.events));
            if (rows.empty() || lists.EventCount() == 0) return false;
            const arrangement::CapacityTable capacities(lists);
            arrangement::appendHeats(p.heats, arrangement::BalancedArrangement(rows, capacities).heats);
            return true;
        };
    }
    if (name == u"scoring"_s) {
        return [&p] {
            const scoring::Finals finals =
                scoring::Finals::read(ado::RowReader(p.connection, scoring::finalsSource()));
            return scoring::finalResults(p.entries, finals, p.lists, p.asking) == scoring::StepEnd::Done;
        };
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: crash_worker batch|arrangement|scoring <program folder>\n");
        return 2;
    }
    try {
        Prepared p;
        p.connection.open(QDir(QString::fromLocal8Bit(argv[2])).filePath(u"dbchair.db"_s));
        const Operation run = prepare(QString::fromLocal8Bit(argv[1]), p);
        if (!run) {
            std::fprintf(stderr, "unknown operation %s\n", argv[1]);
            return 2;
        }
        std::printf("ready\n");
        std::fflush(stdout);
        const auto start = std::chrono::steady_clock::now();
        if (!run()) return 1;
        const auto took = std::chrono::steady_clock::now() - start;
        std::printf("done %lld\n", static_cast<long long>(
                                       std::chrono::duration_cast<std::chrono::microseconds>(took).count()));
        return 0;
    } catch (const vb::Error& e) {
        std::fprintf(stderr, "%s\n", e.description().toUtf8().constData());
        return 1;
    }
}
