#pragma once

// 造成绩名次: random results for the named lanes of one heat, between a best and a lowest result, with
// their places among themselves, to show the results desk at work without a real heat.

#include <QString>

#include <optional>

namespace meet {
struct MeetLists;
}

namespace ado {
class Recordset;
}
namespace vb {
class Rng;
}

namespace resultsdesk {

// The number a best or lowest result typed for the demonstration stands for: a result as meet::readResult
// reads it ("2:31.20" is 151.2), else the number the text begins with ("14秒" is 14, "abc" 0). Nothing
// when that number is no result a heat can hold (negative, too large, an overflow such as "1e309"), or when
// blanks stand between the text's characters ("12 13").
std::optional<double> demonstrationScore(const QString& typed);

// Whether a named lane of the current row of `heats` (比赛进程, by position) holds a result that the
// demonstration would replace: anything but a missing result (meet::isMissingResult), such as the "0" an
// empty table writes for one.
bool holdsRealResults(const ado::Recordset& heats);

// Writes into the current row of `heats` (比赛进程, by position): every lane whose name is not empty after
// trimming gets a result b + (w - b) × r, cut after its second decimal, where r is the generator's next
// number (reseeded from the clock before every lane); then each such lane gets its place among these
// results in the order of the row's event (meet::resultOrder: a race's smallest first, a jump's or a
// throw's largest; a result cut to 0 gets none). Other lanes keep their result and place. The row is
// stored at once; a refused store takes back the whole edit and answers what heatRowRefusal says ("" when
// stored).
QString writeDemonstrationResults(const meet::MeetLists& lists, ado::Recordset& heats, double b, double w,
                                  vb::Rng& rng);

} // namespace resultsdesk
