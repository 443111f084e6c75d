#include "resultsdesk/Minci.h"

#include "meet/DenseRank.h"
#include "meet/ResultText.h"
#include "platform/vb/Runtime.h"

#include <algorithm>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace resultsdesk {

namespace {

// The dense ranks of the lanes' results, smaller first; a lane without a result ranks 0. Every lane is read,
// so a text that is no result stops the placing naming its heat and lane.
std::vector<int16_t> laneRanks(const QStringList& results, const QString& heat) {
    std::vector<double> values;
    values.reserve(size_t(results.size()));
    for (int lane = 1; lane <= results.size(); ++lane) {
        const QString laneWord = meet::lanePlace({}, {}, {}, {}, lane);
        values.push_back(
            meet::resultValue(results[lane - 1], heat.isEmpty() ? laneWord : heat + u' ' + laneWord));
    }
    return meet::denseRanks(values, meet::RankOrder::SmallestFirst);
}

// minci's places of every lane: the lanes without a result share place 1, the others follow them.
std::vector<int16_t> lanePlaces(const QStringList& results, const QString& heat) {
    std::vector<int16_t> places = laneRanks(results, heat);
    const bool anyMissing = std::find(places.begin(), places.end(), 0) != places.end();
    for (int16_t& place : places)
        place = place == 0 ? 1 : int16_t(place + (anyMissing ? 1 : 0));
    return places;
}

} // namespace

int16_t minci(int16_t lane, const QStringList& results, const QString& heat) {
    if (lane < 1 || lane > results.size()) return 0;
    return lanePlaces(results, heat)[size_t(lane - 1)];
}

QStringList heatPlaces(const QStringList& results, const QString& heat) {
    const bool anyMissing = std::any_of(results.begin(), results.end(), meet::isMissingResult);
    const std::vector<int16_t> lanePlace = lanePlaces(results, heat);
    QStringList places;
    for (int lane = 1; lane <= results.size(); ++lane) {
        const int16_t place = lanePlace[size_t(lane - 1)];
        if (!anyMissing)
            places << QString::number(place);
        else if (meet::isMissingResult(results[lane - 1]))
            places << QString();
        else
            places << vb::str(place - 1);
    }
    return places;
}

namespace {

// A lane judged by the places check: its rank among the heat's results and the place it holds (0: none).
struct JudgedLane {
    int lane;
    int16_t rank;
    int place;
    QString result;
};

int placeNumber(const QString& text) {
    bool ok = false;
    const int place = vb::trim(text).toInt(&ok);
    return ok && place > 0 ? place : 0;
}

QString laneList(const std::vector<const JudgedLane*>& lanes, QString JudgedLane::*text = nullptr) {
    QStringList words;
    for (const JudgedLane* l : lanes)
        words << (text ? l->*text : QString::number(l->lane));
    return words.join(u'、');
}

} // namespace

QStringList placeContradictions(const QStringList& results, const QStringList& places, const QString& heat) {
    const std::vector<int16_t> ranks = laneRanks(results, heat);
    std::vector<JudgedLane> judged;
    for (int lane = 1; lane <= results.size(); ++lane) {
        if (ranks[size_t(lane - 1)] == 0) continue;
        judged.push_back({lane, ranks[size_t(lane - 1)], placeNumber(places.value(lane - 1)),
                          vb::trim(results[lane - 1])});
    }
    if (judged.empty()) return {};

    QStringList findings;
    std::map<int, std::vector<const JudgedLane*>> byPlace;
    for (const JudgedLane& l : judged)
        if (l.place > 0) byPlace[l.place].push_back(&l);
    for (const auto& [place, lanes] : byPlace) {
        const int firstRank = lanes.front()->rank;
        const bool differ = std::any_of(lanes.begin(), lanes.end(),
                                        [firstRank](const JudgedLane* l) { return l->rank != firstRank; });
        if (differ)
            findings << u"第 %1 道成绩不同（%2），名次却同为 %3。"_s
                            .arg(laneList(lanes), laneList(lanes, &JudgedLane::result))
                            .arg(place);
    }
    // The places a received heat gets put the smaller result first; a jump's or a throw's are typed with
    // the longest first. A heat's places are judged in the order they contradict least (smaller first when
    // both are even), and every better result behind a worse place in that order is named.
    using Inversions = std::vector<std::pair<const JudgedLane*, const JudgedLane*>>;
    const auto inversions = [&judged](bool smallerFirst) {
        Inversions found;
        for (const JudgedLane& a : judged)
            for (const JudgedLane& b : judged)
                if (a.place > 0 && b.place > 0 && a.place > b.place &&
                    (smallerFirst ? a.rank < b.rank : a.rank > b.rank))
                    found.emplace_back(&a, &b);
        return found;
    };
    const Inversions smallerFirst = inversions(true);
    const Inversions largerFirst = inversions(false);
    for (const auto& [a, b] : largerFirst.size() < smallerFirst.size() ? largerFirst : smallerFirst)
        findings << u"第 %1 道成绩 %2 好于第 %3 道成绩 %4，名次 %5 却排在名次 %6 之后。"_s.arg(a->lane)
                        .arg(a->result)
                        .arg(b->lane)
                        .arg(b->result)
                        .arg(a->place)
                        .arg(b->place);
    if (!byPlace.contains(1)) findings << u"有成绩的选手中没有第 1 名。"_s;
    return findings;
}

} // namespace resultsdesk
