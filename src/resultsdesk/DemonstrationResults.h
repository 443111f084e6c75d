#pragma once

// 造成绩名次: random results for the named lanes of one heat, between a best and a lowest result, with
// their places among themselves, to show the results desk at work without a real heat.

#include <QString>

namespace ado {
class Recordset;
}
namespace vb {
class Rng;
}

namespace resultsdesk {

// Writes into the current row of `heats` (比赛进程, by position): every lane whose name is not empty after
// trimming gets a result b + (w - b) × r, cut after its second decimal, where b and w are the numbers
// `best` and `lowest` begin with and r the generator's next number (reseeded from the clock before every
// lane); then each such lane gets its place among these results, the smallest first. Other lanes keep
// their result and place.
void writeDemonstrationResults(ado::Recordset& heats, const QString& best, const QString& lowest,
                               vb::Rng& rng);

} // namespace resultsdesk
