#include "resultsdesk/HeatPlaces.h"

#include "meet/EventCode.h"
#include "meet/ResultText.h"
#include "platform/vb/Runtime.h"

#include <algorithm>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace resultsdesk {

LaneReading readLane(const QString& result, const QString& place) {
    return {meet::readResult(result), meet::readPlace(place)};
}

namespace {

// The texts of a heat given as lists, lane 1 first; a lane beyond a list has empty texts.
class ListedTexts final : public HeatTexts {
public:
    ListedTexts(const QStringList& results, const QStringList& places, const QString& heat,
                const QStringList& names)
        : m_results(results), m_places(places), m_heat(heat), m_names(names) {}
    QString heat() const override { return m_heat; }
    Lane lane(int lane) const override {
        return {m_results.value(lane - 1), m_places.value(lane - 1), m_names.value(lane - 1)};
    }

private:
    const QStringList &m_results, &m_places;
    QString m_heat;
    const QStringList& m_names;
};

std::vector<LaneReading> readLanes(const QStringList& results, const QStringList& places) {
    std::vector<LaneReading> lanes;
    lanes.reserve(size_t(results.size()));
    for (int lane = 1; lane <= results.size(); ++lane)
        lanes.push_back(readLane(results[lane - 1], places.value(lane - 1)));
    return lanes;
}

// The places of the lanes' results in `order`; a lane without a result has place 0. Every lane is read, so a
// text that is no result stops the placing naming its heat and lane.
std::vector<int16_t> lanePlaces(std::span<const LaneReading> lanes, meet::RankOrder order,
                                const HeatTexts& texts) {
    std::vector<double> values;
    values.reserve(lanes.size());
    for (int lane = 1; lane <= int(lanes.size()); ++lane) {
        const meet::ResultReading& result = lanes[size_t(lane - 1)].result;
        if (result.isInvalid()) {
            const QString laneWord = meet::lanePlace({}, {}, {}, {}, lane);
            const QString heat = texts.heat();
            meet::resultValue(texts.lane(lane).result, heat.isEmpty() ? laneWord : heat + u' ' + laneWord);
        }
        values.push_back(result.value);
    }
    return meet::placesAmong(values, order);
}

} // namespace

QStringList heatPlaces(const QStringList& results, meet::RankOrder order, const QString& heat) {
    QStringList places;
    const QStringList none;
    for (const int16_t place :
         lanePlaces(readLanes(results, none), order, ListedTexts(results, none, heat, none)))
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
};

// The lanes' numbers, or with `text` their texts: "1、3".
QString laneList(const std::vector<const JudgedLane*>& lanes,
                 const std::function<QString(int lane)>& text = nullptr) {
    QStringList words;
    for (const JudgedLane* l : lanes)
        words << (text ? text(l->lane) : QString::number(l->lane));
    return words.join(u'、');
}

// A place that does not count the athletes ahead: the tied lanes of rank r may hold r up to the last place
// they fill.
QString uncountedPlace(const JudgedLane& l, const QString& result) {
    const int last = l.rank + l.sharing - 1;
    const QString should =
        last == l.rank ? u"名次应为 %1"_s.arg(l.rank) : u"名次应在 %1 至 %2 之间"_s.arg(l.rank).arg(last);
    return u"第 %1 道成绩 %2 前面有 %3 名选手成绩更好，%4，却为 %5。"_s.arg(l.lane)
        .arg(result)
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
    return placeContradictions(readLanes(results, places), order, ListedTexts(results, places, heat, names));
}

QStringList placeContradictions(std::span<const LaneReading> lanes, meet::RankOrder order,
                                const HeatTexts& texts) {
    const std::vector<int16_t> ranks = lanePlaces(lanes, order, texts);
    const auto resultOf = [&texts](int lane) { return vb::trim(texts.lane(lane).result); };
    // How many lanes share each rank; a rank is at most the number of lanes.
    std::vector<int> sharing(lanes.size() + 1, 0);
    for (const int16_t rank : ranks)
        ++sharing[size_t(rank)];
    std::vector<JudgedLane> judged;
    judged.reserve(lanes.size());
    QStringList findings;
    for (int lane = 1; lane <= int(lanes.size()); ++lane) {
        const int16_t rank = ranks[size_t(lane - 1)];
        if (rank == 0) continue;
        const int place = lanes[size_t(lane - 1)].place;
        // A box that holds no place holds nothing, or a text that is no place at all.
        if (place == 0) {
            const QString box = texts.lane(lane).place;
            if (!meet::isPlaceText(box))
                findings << u"第 %1 道的名次“%2”不是 1 或更大的整数。"_s.arg(lane).arg(vb::trim(box));
            else
                findings << withoutPlace(lane, vb::trim(texts.lane(lane).name), resultOf(lane));
        }
        judged.push_back({lane, rank, sharing[size_t(rank)], place});
    }
    if (judged.empty()) return findings;

    std::vector<bool> named(lanes.size() + 1, false);
    // The placed lanes by their places, each place's lanes in lane order.
    std::vector<const JudgedLane*> placed;
    for (const JudgedLane& l : judged)
        if (l.place > 0) placed.push_back(&l);
    std::stable_sort(placed.begin(), placed.end(),
                     [](const JudgedLane* a, const JudgedLane* b) { return a->place < b->place; });
    for (auto first = placed.begin(); first != placed.end();) {
        const auto end = std::find_if(first, placed.end(),
                                      [first](const JudgedLane* l) { return l->place != (*first)->place; });
        const int firstRank = (*first)->rank;
        if (std::any_of(first, end, [firstRank](const JudgedLane* l) { return l->rank != firstRank; })) {
            const std::vector<const JudgedLane*> sharingPlace(first, end);
            findings << u"第 %1 道成绩不同（%2），名次却同为 %3。"_s
                            .arg(laneList(sharingPlace), laneList(sharingPlace, resultOf))
                            .arg((*first)->place);
            for (const JudgedLane* l : sharingPlace)
                named[size_t(l->lane)] = true;
        }
        first = end;
    }
    // A better result (a lower rank in the event's order) behind a worse place.
    for (const JudgedLane& a : judged)
        for (const JudgedLane& b : judged)
            if (a.place > 0 && b.place > 0 && a.place > b.place && a.rank < b.rank) {
                findings << u"第 %1 道成绩 %2 好于第 %3 道成绩 %4，名次 %5 却排在名次 %6 之后。"_s.arg(a.lane)
                                .arg(resultOf(a.lane))
                                .arg(b.lane)
                                .arg(resultOf(b.lane))
                                .arg(a.place)
                                .arg(b.place);
                named[size_t(a.lane)] = true;
                named[size_t(b.lane)] = true;
            }
    for (const JudgedLane& l : judged)
        if (l.place > 0 && !named[size_t(l.lane)] && (l.place < l.rank || l.place > l.rank + l.sharing - 1))
            findings << uncountedPlace(l, resultOf(l.lane));
    if (placed.empty() || placed.front()->place != 1) findings << u"有成绩的选手中没有第 1 名。"_s;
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
