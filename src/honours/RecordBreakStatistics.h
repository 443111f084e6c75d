#pragma once

// The record-break statistics: for a record row's event and group, places 1 to 3 of the committed results,
// their holders and units joined by "+", and whether the best beats the standing record in the order of the
// row's event (a race smallest first, a jump, throw or combined event largest first). Where the final's
// places are stored (the scoring's, or the judges' count-back taken from the venue sheet, which the medals
// and certificates follow) they are the places; the results rank only an event and group without one
// (a shared first then leaves place 2 empty).

#include "honours/HonoursTables.h"

#include <QHash>

namespace meet {
struct MeetLists;
}

#include <utility>
#include <vector>

namespace honours {

// The record grid's thirteen headings once the statistics ran: group, event and standing record as the
// new-record list heads them, then what each column holds (places 1 to 3 with their holders and units, and
// the verdict), so that no best result stands under the heading of a new record.
const QStringList& recordBreakHeadings();

class RecordBreakStatistics {
public:
    // Reads the committed entries, the stored 运动员, once for the whole run; `lists` (which must outlive
    // the statistics) tell each event's order and the form its results are written in.
    RecordBreakStatistics(const meet::MeetLists& lists, const ado::Recordset& entries);

    // Why a row of `event` cannot be ranked (meet::resultOrderProblem, naming the event); "" when it can.
    QString orderProblem(const QString& event) const;

    // The texts of record-grid columns 3 to 12 for one row: result, holders and units of places 1, 2
    // and 3, then the verdict: the result of place 1 when it beats the standing record in the event's
    // meet::resultOrder, "无" when it does not, "无原记录" when the row has no standing record (blank or 0,
    // as step 4 reads it), "" when the row has no result. Candidates are the entries whose trimmed 项目码
    // and 组码 equal the row's and whose result is neither empty nor 0. When any candidate has a stored
    // 名次 (meet::readPlace), each candidate holds the place stored with it and one without holds none;
    // otherwise eight slots go best first (meet::placesAmong in the event's order), equal results to later
    // entries first, each entry holding at most one slot. Holders of one place stand in that order.
    // Results and the standing record are read by meet::readResult ("2:26" is 146 seconds); one that is no
    // result raises vb::Error naming it. Results are written as everywhere a person reads them
    // (meet::resultDisplayText: an 800米 of 151.2 is "2:31.20"). A row whose event has no order
    // (orderProblem) gets ten empty texts: no direction is guessed for it.
    QStringList row(const QString& group, const QString& event, const QString& standing) const;

private:
    struct Candidate {
        double result; // as typed: thousandths tell two results apart
        int order;     // row order in 运动员
        int place;     // the stored 名次, 0 for none
        QString holder, unit;
    };
    struct Candidates {
        std::vector<Candidate> entries;
        bool placesStored = false;
    };

    const meet::MeetLists& m_lists;
    // Keyed by the trimmed event and group; by stored place where there are any, then best first in the
    // event's order; unranked when the event has no order.
    QHash<std::pair<QString, QString>, Candidates> m_byEventAndGroup;
};

} // namespace honours
