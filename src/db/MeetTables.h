#pragma once

// Every table of the meet database dbchair.db, in the order the build creates them. The table headers
// are the one source of the meet's tables: the build writes schema.sql from this list
// (kestrune_makeschema), and the program never creates or alters a table.

#include "db/Column.h"
#include "db/TableAthletes.h"
#include "db/TableCertificateBoxes.h"
#include "db/TableCertificateTemplates.h"
#include "db/TableEvents.h"
#include "db/TableGroups.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "db/TablePlannedTimes.h"
#include "db/TablePupils.h"
#include "db/TableRecords.h"
#include "db/TableRoundSummary.h"
#include "db/TableScoringRules.h"
#include "db/TableUnits.h"

#include <QString>

#include <vector>

namespace db {

struct TableColumns {
    QString name;
    const std::vector<Column>& columns;
};

inline std::vector<TableColumns> meetTables() {
    return {
        {events::table, events::columns()},
        {groups::table, groups::columns()},
        {units::table, units::columns()},
        {pupils::table, pupils::columns()},
        {records::table, records::columns()},
        {scoringrules::table, scoringrules::columns()},
        {athletes::table, athletes::columns()},
        {heatrow::firstRoundTable, heatrow::columns()},
        {heatrow::laterRoundsTable, heatrow::columns()},
        {heat::table, heat::columns()},
        {roundsummary::table, roundsummary::columns()},
        {plannedtimes::table, plannedtimes::columns()},
        {certtemplates::table, certtemplates::columns()},
        {certboxes::table, certboxes::columns()},
    };
}

} // namespace db
