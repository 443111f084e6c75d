#pragma once

// The record-break statistics: for a record row's event and group, places 1 to 3 of the committed results
// in the order of the row's event (a race smallest first, a jump, throw or combined event largest first; a
// shared first leaves place 2 empty), their holders and units joined by "+", and whether the best beats the
// standing record in that order.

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
    // and 3 (meet::placesAmong in the event's meet::resultOrder), then the verdict: the best result when it
    // beats the standing record in that order, "无" when it does not, "无原记录" when the row has no
    // standing record (blank or 0, as step 4 reads it), "" when the row has no result. Candidates are the
    // entries whose trimmed 项目码 and 组码 equal the row's and whose result is neither empty nor 0; eight
    // slots go best first, equal results to later entries first, each entry holding at most one slot.
    // Results and the standing record are read by meet::readResult ("2:26" is 146 seconds); one that is no
    // result raises vb::Error naming it. Results are written as everywhere a person reads them
    // (meet::resultDisplayText: an 800米 of 151.2 is "2:31.20"). A row whose event has no order
    // (orderProblem) gets ten empty texts: no direction is guessed for it.
    QStringList row(const QString& group, const QString& event, const QString& standing) const;

private:
    struct Candidate {
        double result; // as typed: thousandths tell two results apart
        int order;     // row order in 运动员
        QString holder, unit;
    };

    const meet::MeetLists& m_lists;
    // Keyed by the trimmed event and group; best first in the event's order, unranked when it has none.
    QHash<std::pair<QString, QString>, std::vector<Candidate>> m_byEventAndGroup;
};

} // namespace honours
