#pragma once

// The units' submissions from their entry program: per unit a section opened by "[" + the unit's name +
// "]", records ended by ";", each record "event,name,group". They are gathered from the meet's folder on
// the entry server or from files the units sent, then added to the entries or listed in a workbook.

#include "exchange/EntryFormRows.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace meet {
struct MeetLists;
}

namespace ui {
class Progress;
}

namespace exchange {

// A record whose name reads as none (empty, blanks only, invisible characters only): never an entry.
struct NamelessRecord {
    QString unit;
    int record = 0; // its place in the unit's section, from 1
    QString text;   // the record as it stands, without its ";"
};

struct SubmissionRead {
    std::vector<FormEntry> entries;       // unit by unit in the order of the unit list, records in order
    int skipped = 0;                      // records with fewer than three fields
    std::vector<NamelessRecord> nameless; // in the order of the entries
    QStringList units;                    // the units whose section was read, in the order of the unit list
};

// The sections of every unit of the list in the collected text. A section runs from the unit's first
// marker to its own next marker or to the next marker of another unit of the list, whichever comes
// first, so a submission without its closing marker never takes the next unit's records. Line breaks
// inside a section mean nothing; text after the last ";" is not a record. A record's name is read by
// meet::personName; a record without one is set aside in `nameless`.
SubmissionRead readSubmissions(const QString& collected, const meet::MeetLists& lists);

// A unit whose submission could not be fetched, and why.
struct UnitFailure {
    QString unit;
    QString reason;
};

struct FetchedSubmissions {
    QString collected;               // the submissions fetched, in the order of the unit list
    std::vector<UnitFailure> failed; // the units without a submission in the box, in list order
};

// The reason given for a unit the server keeps no submission of.
inline const QString notSubmitted = QStringLiteral("尚未提交报名");

// Every unit's submission the web service answers for, appended in the order of the unit list. Every
// other unit is named with its reason: not submitted yet (the server finds no file), an error status of
// the server, an answer that is no submission (without the unit's marker), or a transfer that failed.
// A transfer that fails costs its unit only; 取消 in the progress box stops the run, and what was fetched
// is kept.
FetchedSubmissions fetchSubmissions(const QString& host, const QString& school, const meet::MeetLists& lists,
                                    ui::Progress& progress);

// The one message naming every unit that failed with its reason; "" when none did.
QString fetchFailuresMessage(const std::vector<UnitFailure>& failed);

// Told after the closing message when records without a name were set aside, each named by its unit and
// place; "" when none was.
QString namelessRecordsMessage(const std::vector<NamelessRecord>& nameless);

// Told after the closing message when records were skipped; "" when none was.
QString skippedRecordsMessage(int skipped);

} // namespace exchange
