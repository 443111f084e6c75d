#include "BenchMeet.h"

#include "SqliteFloor.h"

#include <map>
#include <memory>

using namespace Qt::StringLiterals;

const BenchMeet& BenchMeet::withEntries(int entries) {
    static std::map<int, std::unique_ptr<BenchMeet>> meets;
    auto& made = meets[entries];
    if (!made) made = std::make_unique<BenchMeet>(entries);
    return *made;
}

BenchMeet::BenchMeet(int entries)
    : m_meet({.entries = entries, .units = 40, .events = 14, .groups = 8, .eventsPerAthlete = 2, .seed = 7}) {
    m_meet.write(m_folder.mainDatabase());
    // The meet as it stands before its arrangement: the arrangement benchmarks store the first round's
    // heats themselves, into an empty 预备进程.
    SqliteFloor(m_folder.mainDatabase()).exec(u"DELETE FROM 预备进程; DELETE FROM 比赛进程"_s);
    m_connection.open(m_folder.mainDatabase());
}
