#include "resultsdesk/HeatPlaces.h"

#include "meet/EventCode.h"
#include "meet/ResultText.h"
#include "platform/vb/Runtime.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

using namespace Qt::StringLiterals;

namespace resultsdesk {

namespace {

// The places of the lanes' results in `order`; a lane without a result has place 0. Every lane is read, so a
// text that is no result stops the placing naming its heat and lane.
std::vector<int16_t> lanePlaces(const QStringList& results, meet::RankOrder order, const QString& heat) {
    std::vector<double> values;
    values.reserve(size_t(results.size()));
    for (int lane = 1; lane <= results.size(); ++lane) {
        const QString laneWord = meet::lanePlace({}, {}, {}, {}, lane);
        values.push_back(
            meet::resultValue(results[lane - 1], heat.isEmpty() ? laneWord : heat + u' ' + laneWord));
    }
    return meet::placesAmong(values, order);
}

} // namespace

QStringList heatPlaces(const QStringList& results, meet::RankOrder order, const QString& heat) {
    QStringList places;
    for (const int16_t place : lanePlaces(results, order, heat))
        places << (place == 0 ? QString() : meet::placeText(place));
    return places;
}

bool holdsPlace(const QString& place) {
    return meet::readPlace(place) > 0;
}

std::optional<QStringList> placesOfUnplacedHeat(const meet::MeetLists& lists, const QString& event,
                                                const QStringList& results, const QStringList& places,
                                                const QString& heat) {
    if (meet::isSubEntry(event) || std::any_of(places.begin(), places.end(), holdsPlace)) return std::nullopt;
    if (std::all_of(results.begin(), results.end(), meet::isMissingResult)) return std::nullopt;
    return heatPlaces(results, meet::resultOrder(lists, event), heat);
}

QString invalidTypedPlace(const QString& event, const QStringList& places, const QString& heat) {
    if (meet::isSubEntry(event)) return {};
    for (int lane = 1; lane <= places.size(); ++lane) {
        if (meet::isPlaceText(places[lane - 1])) continue;
        const QString laneWord = meet::lanePlace({}, {}, {}, {}, lane);
        return meet::invalidPlaceMessage(heat.isEmpty() ? laneWord : heat + u' ' + laneWord,
                                         vb::trim(places[lane - 1]));
    }
    return {};
}

namespace {

// A lane judged by the places check: its place among the heat's results (one more than the lanes with a
// better one), how many share it, and the place it holds (0: none).
struct JudgedLane {
    int lane;
    int16_t rank;
    int sharing;
    int place;
    QString result;
};

QString laneList(const std::vector<const JudgedLane*>& lanes, QString JudgedLane::*text = nullptr) {
    QStringList words;
    for (const JudgedLane* l : lanes)
        words << (text ? l->*text : QString::number(l->lane));
    return words.join(u'、');
}

// A place that does not count the athletes ahead: the tied lanes of rank r may hold r up to the last place
// they fill.
QString uncountedPlace(const JudgedLane& l) {
    const int last = l.rank + l.sharing - 1;
    const QString should =
        last == l.rank ? u"名次应为 %1"_s.arg(l.rank) : u"名次应在 %1 至 %2 之间"_s.arg(l.rank).arg(last);
    return u"第 %1 道成绩 %2 前面有 %3 名选手成绩更好，%4，却为 %5。"_s.arg(l.lane)
        .arg(l.result)
        .arg(l.rank - 1)
        .arg(should)
        .arg(l.place);
}

// A lane with a result and no place: scoring would pass its athlete over.
QString withoutPlace(int lane, const QString& name, const QString& result) {
    return u"第 %1 道%2成绩 %3 却没有名次。"_s.arg(QString::number(lane),
                                                   name.isEmpty() ? QString() : u" "_s + name + u' ', result);
}

} // namespace

QStringList placeContradictions(const QStringList& results, const QStringList& places, meet::RankOrder order,
                                const QString& heat, const QStringList& names) {
    const std::vector<int16_t> ranks = lanePlaces(results, order, heat);
    std::map<int16_t, int> sharing;
    for (const int16_t rank : ranks)
        ++sharing[rank];
    std::vector<JudgedLane> judged;
    QStringList findings;
    for (int lane = 1; lane <= results.size(); ++lane) {
        const int16_t rank = ranks[size_t(lane - 1)];
        if (rank == 0) continue;
        const QString place = places.value(lane - 1);
        if (!meet::isPlaceText(place))
            findings << u"第 %1 道的名次“%2”不是 1 或更大的整数。"_s.arg(lane).arg(vb::trim(place));
        else if (!holdsPlace(place))
            findings << withoutPlace(lane, vb::trim(names.value(lane - 1)), vb::trim(results[lane - 1]));
        judged.push_back({lane, rank, sharing[rank], meet::readPlace(place), vb::trim(results[lane - 1])});
    }
    if (judged.empty()) return findings;

    std::set<int> named;
    std::map<int, std::vector<const JudgedLane*>> byPlace;
    for (const JudgedLane& l : judged)
        if (l.place > 0) byPlace[l.place].push_back(&l);
    for (const auto& [place, lanes] : byPlace) {
        const int firstRank = lanes.front()->rank;
        const bool differ = std::any_of(lanes.begin(), lanes.end(),
                                        [firstRank](const JudgedLane* l) { return l->rank != firstRank; });
        if (!differ) continue;
        findings << u"第 %1 道成绩不同（%2），名次却同为 %3。"_s
                        .arg(laneList(lanes), laneList(lanes, &JudgedLane::result))
                        .arg(place);
        for (const JudgedLane* l : lanes)
            named.insert(l->lane);
    }
    // A better result (a lower rank in the event's order) behind a worse place.
    for (const JudgedLane& a : judged)
        for (const JudgedLane& b : judged)
            if (a.place > 0 && b.place > 0 && a.place > b.place && a.rank < b.rank) {
                findings << u"第 %1 道成绩 %2 好于第 %3 道成绩 %4，名次 %5 却排在名次 %6 之后。"_s.arg(a.lane)
                                .arg(a.result)
                                .arg(b.lane)
                                .arg(b.result)
                                .arg(a.place)
                                .arg(b.place);
                named.insert(a.lane);
                named.insert(b.lane);
            }
    for (const JudgedLane& l : judged)
        if (l.place > 0 && !named.count(l.lane) && (l.place < l.rank || l.place > l.rank + l.sharing - 1))
            findings << uncountedPlace(l);
    if (!byPlace.contains(1)) findings << u"有成绩的选手中没有第 1 名。"_s;
    return findings;
}

QList<int> unplacedLanes(const QString& event, const QStringList& results, const QStringList& places) {
    if (meet::isSubEntry(event) || std::none_of(places.begin(), places.end(), holdsPlace)) return {};
    QList<int> lanes;
    for (int lane = 1; lane <= results.size(); ++lane)
        if (!meet::isMissingResult(results[lane - 1]) && !holdsPlace(places.value(lane - 1)) &&
            meet::isPlaceText(places.value(lane - 1)))
            lanes << lane;
    return lanes;
}

QString unplacedLaneMessage(const QString& where, const QString& result) {
    return u"%1有成绩“%2”却没有名次：本组其他道已有名次，有成绩的道都应有名次（成绩相同的名次相同）。"_s.arg(
        where, vb::trim(result));
}

QString placeContradictionReport(const QString& heat, const QStringList& findings) {
    return heat + u" 小组的名次与成绩不符：\n"_s + findings.join(u'\n');
}

} // namespace resultsdesk
