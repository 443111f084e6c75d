#pragma once

// The places of a heat's lanes among their results, by the one dense ranking (meet/DenseRank.h). Smaller is
// always better, for track and field events alike; the lanes without a result (meet::isMissingResult) share
// place 1 ahead of the others until the heat's places are adjusted.
// Results are read by meet::readResult ("2:31.20" is 151.2 seconds); a result that is no result stops the
// placing with vb::Error naming the heat (`heat`, as meet::lanePlace writes it without a lane), the lane
// and the text.

#include <QStringList>

#include <cstdint>

namespace resultsdesk {

// The dense place of lane `lane` (1-based) among `results` (lane 1 first): values within
// meet::rankTolerance share a place and the next value takes the next one. 0 when no place can be given.
int16_t minci(int16_t lane, const QStringList& results, const QString& heat = QString());

// The place texts of the eight lanes of a received, merged or typed heat. Without a missing result (blanks,
// or a value of zero: meet::isMissingResult) they are the lanes' places as plain integers. With one, the
// missing lanes get the empty text and every other lane its place minus the one the missing lanes share at
// the head, written with a leading blank (" 1").
QStringList heatPlaces(const QStringList& results, const QString& heat = QString());

// Where the places of a heat contradict its results: different results sharing a place, a better result
// behind a worse place, no first place. Results are compared as minci compares them, equal ones sharing a
// place, and lanes without a result are left out. Better is smaller, as heatPlaces gives the places, or
// larger, as a jump's or throw's places are typed: a heat is judged in the order its places contradict least,
// smaller first when even. Lanes without a result are not judged; a lane's place is a whole number from 1
// ("0" or empty is none), and only lanes holding one are compared. One sentence per finding, none when the
// places agree; a result that is no result raises vb::Error as minci does.
QStringList placeContradictions(const QStringList& results, const QStringList& places,
                                const QString& heat = QString());

} // namespace resultsdesk
