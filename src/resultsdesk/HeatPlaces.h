#pragma once

// The places of a heat's lanes among their results, by the one ranking (meet/Places.h: one more than the
// number of athletes with a better result), in the order of the heat's event (meet::resultOrder): a race's
// smallest result first, a jump's or a throw's largest first. A lane without a result (meet::isMissingResult)
// takes no place and is better than nobody.
// Results are read by meet::readResult ("2:31.20" is 151.2 seconds); a result that is no result stops the
// placing with vb::Error naming the heat (`heat`, as meet::lanePlace writes it without a lane), the lane
// and the text.

#include "meet/Places.h"
#include "meet/ResultText.h"

#include <QStringList>

#include <optional>
#include <span>

namespace meet {
struct MeetLists;
}

namespace resultsdesk {

// The place texts of the lanes of a received, merged, typed or made-up heat (lane 1 first): each lane's
// place in its one stored form ("1"), the empty text for a lane without a result.
QStringList heatPlaces(const QStringList& results, meet::RankOrder order, const QString& heat = QString());

// A place box or cell that holds a place (meet::readPlace): "", blanks and "0" hold none.
bool holdsPlace(const QString& place);

// The places a heat of `event` is stored with when it comes without any (no lane holds a place): its
// heatPlaces in the event's order ("" for a lane without a result). Nothing when the heat keeps what it
// holds: a place typed into any lane (all stay as typed), a combined event's sub-entry (its place columns
// hold points), or no lane with a result.
std::optional<QStringList> placesOfUnplacedHeat(const meet::MeetLists& lists, const QString& event,
                                                const QStringList& results, const QStringList& places,
                                                const QString& heat = QString());

// The first place box of a heat of `event` typed with what is no place (meet::isPlaceText), as the message
// that refuses it, naming the heat (`heat`, as meet::lanePlace writes it without a lane), the lane and the
// text; "" when every box holds a place or none. A sub-entry's boxes hold points and are not judged.
QString invalidTypedPlace(const QString& event, const QStringList& places, const QString& heat);

// Where the places of a heat contradict its results, the better result first as `order` says: a result
// without a place, different results sharing a place, a better result behind a worse place, a place that
// does not count the athletes ahead (1, 1, 2: two results are better than the third, which is 3rd), no
// first place. Equal results may hold the places they fill in either order (1, 2 for a tie a judge
// decided). Lanes without a result are not judged; a lane's place is read by meet::readPlace, and only
// lanes holding one are compared. `names` (lane 1 first), when given, name the athlete of a lane without a
// place. One sentence per finding, none when the places agree; a result that is no result raises vb::Error
// as heatPlaces does.
QStringList placeContradictions(const QStringList& results, const QStringList& places, meet::RankOrder order,
                                const QString& heat = QString(), const QStringList& names = QStringList());

// A lane of a heat as the places check reads it: its result (meet::readResult) and its place
// (meet::readPlace, 0 for none).
struct LaneReading {
    meet::ResultReading result;
    int place = 0;
};
LaneReading readLane(const QString& result, const QString& place);

// What the findings of a heat quote, asked only for a finding or a refusal: the heat's name (as
// meet::lanePlace writes it without a lane), and a lane's result, place and name as they stand (from 1).
class HeatTexts {
public:
    struct Lane {
        QString result, place, name;
    };
    virtual ~HeatTexts() = default;
    virtual QString heat() const = 0;
    virtual Lane lane(int lane) const = 0;
};

// placeContradictions of a heat whose lanes were read once (lane 1 first), for a walk that judges many
// heats it has read: the same findings, the same refusal.
QStringList placeContradictions(std::span<const LaneReading> lanes, meet::RankOrder order,
                                const HeatTexts& texts);

// The lanes (from 1) of a heat of `event` that hold a result and no place (blank or "0") while another lane
// holds one: a lane left out when the heat was placed by hand. None in a heat without any place (it is
// placed from its results) and in a sub-entry's heat, whose boxes hold points.
QList<int> unplacedLanes(const QString& event, const QStringList& results, const QStringList& places);

// The message that refuses such a lane, `where` naming its heat and lane ("跳远 甲组 决赛 第5组 第2道").
QString unplacedLaneMessage(const QString& where, const QString& result);

// What a check tells of heat `heat` (its number) whose places contradict its results: the heading, then
// each finding on a line of its own.
QString placeContradictionReport(const QString& heat, const QStringList& findings);

} // namespace resultsdesk
