#pragma once

// The events of a results-desk test's meet, for the functions that place a heat in its event's order: the
// races run in heats (小组容量 8), the jumps and throws measured (0). As the program reads them: stored in
// the test's program folder, read by the meet's owner.

#include "db/TableEvents.h"
#include "meet/MeetData.h"
#include "meet/MeetDatabases.h"
#include "meet/MeetLists.h"
#include "platform/vb/Variant.h"
#include "support/SetUpTables.h"
#include "support/TempProgramFolder.h"

#include <utility>
#include <vector>

namespace resultsdesktest {

inline std::vector<std::pair<QString, QString>> raceAndFieldCapacities() {
    using namespace Qt::StringLiterals;
    return {{u"100米"_s, u"8"_s}, {u"200米"_s, u"8"_s},    {u"800米"_s, u"8"_s},
            {u"跳远"_s, u"0"_s},  {u"三级跳远"_s, u"0"_s}, {u"铅球"_s, u"0"_s}};
}

// The rows of 项目 for a test whose program starts afterwards (100米 first).
inline std::vector<std::vector<vb::Variant>> raceAndFieldEventRows() {
    std::vector<std::vector<vb::Variant>> rows;
    for (const auto& [code, capacity] : raceAndFieldCapacities()) {
        std::vector<vb::Variant> row(db::events::columns().size(), vb::Variant::null());
        row[db::events::pos::code] = code;
        row[db::events::pos::heatCapacity] = capacity;
        rows.push_back(row);
    }
    return rows;
}

// The lists of the owner of `folder`'s meet with these events stored; meet::MeetData::forget() lets it go.
inline const meet::MeetLists& raceAndFieldEvents(const testsupport::TempProgramFolder& folder) {
    meet::MeetData::forget();
    meetdb::setConnections(folder.path());
    testsupport::storeEvents(folder.mainDatabase(), raceAndFieldCapacities());
    return meet::MeetData::current().lists();
}

} // namespace resultsdesktest
