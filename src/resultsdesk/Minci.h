#pragma once

// The places of a heat's lanes among their results, by the one dense ranking (meet/DenseRank.h), in the
// order of the heat's event (meet::resultOrder): a race's smallest result first, a jump's or a throw's
// largest first. The lanes without a result (meet::isMissingResult) share place 1 ahead of the others
// until the heat's places are adjusted.
// Results are read by meet::readResult ("2:31.20" is 151.2 seconds); a result that is no result stops the
// placing with vb::Error naming the heat (`heat`, as meet::lanePlace writes it without a lane), the lane
// and the text.

#include "meet/DenseRank.h"

#include <QStringList>

#include <cstdint>
#include <optional>

namespace meet {
struct MeetLists;
}

namespace resultsdesk {

// The dense place of lane `lane` (1-based) among `results` (lane 1 first), the better result first as
// `order` says: the same values share a place (meet::sameValue) and the next value takes the next one.
// 0 when no place can be given.
int16_t minci(int16_t lane, const QStringList& results, meet::RankOrder order,
              const QString& heat = QString());

// The place texts of the eight lanes of a received, merged or typed heat. Without a missing result (blanks,
// or a value of zero: meet::isMissingResult) they are the lanes' places as plain integers. With one, the
// missing lanes get the empty text and every other lane its place minus the one the missing lanes share at
// the head, written with a leading blank (" 1").
QStringList heatPlaces(const QStringList& results, meet::RankOrder order, const QString& heat = QString());

// A place box or cell that holds a place: anything but blanks and "0".
bool holdsPlace(const QString& place);

// The places a heat of `event` is stored with when it comes without any (no lane holds a place): its
// heatPlaces in the event's order, trimmed ("" for a lane without a result). Nothing when the heat keeps
// what it holds: a place typed into any lane (all stay as typed), a combined event's sub-entry (its place
// columns hold points), or no lane with a result.
std::optional<QStringList> placesOfUnplacedHeat(const meet::MeetLists& lists, const QString& event,
                                                const QStringList& results, const QStringList& places,
                                                const QString& heat = QString());

// Where the places of a heat contradict its results, the better result first as `order` says: different
// results sharing a place, a better result behind a worse place, no first place. Results are compared as
// minci compares them, the same ones sharing a place. Lanes without a result are not judged; a lane's
// place is a whole number from 1 ("0" or empty is none), and only lanes holding one are compared. One
// sentence per finding, none when the places agree; a result that is no result raises vb::Error as minci
// does.
QStringList placeContradictions(const QStringList& results, const QStringList& places, meet::RankOrder order,
                                const QString& heat = QString());

// What a check tells of heat `heat` (its number) whose places contradict its results: the heading, then
// each finding on a line of its own.
QString placeContradictionReport(const QString& heat, const QStringList& findings);

} // namespace resultsdesk
