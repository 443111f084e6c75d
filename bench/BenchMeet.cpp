#include "BenchMeet.h"

#include "SqliteFloor.h"

#include <map>
#include <memory>
#include <utility>

using namespace Qt::StringLiterals;

void meetSizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(5000)->Arg(50000)->Unit(benchmark::kMillisecond);
}

const BenchMeet& BenchMeet::withEntries(int entries, Stage stage) {
    static std::map<std::pair<int, Stage>, std::unique_ptr<BenchMeet>> meets;
    auto& made = meets[{entries, stage}];
    if (!made) made = std::make_unique<BenchMeet>(entries, stage);
    return *made;
}

BenchMeet::BenchMeet(int entries, Stage stage)
    : m_meet({.entries = entries, .units = 40, .events = 14, .groups = 8, .eventsPerAthlete = 2, .seed = 7}) {
    m_meet.write(m_folder.mainDatabase());
    // The meet as it stands before its arrangement: the arrangement benchmarks store the first round's
    // heats themselves, into an empty 预备进程.
    if (stage == Stage::Entered)
        SqliteFloor(m_folder.mainDatabase()).exec(u"DELETE FROM 预备进程; DELETE FROM 比赛进程"_s);
    m_connection.open(m_folder.mainDatabase());
}
