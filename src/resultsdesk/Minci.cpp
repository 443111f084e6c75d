/*
 * Turns the result texts of a heat into places and checks typed places against those results. The
 * reading and ranking happen in one helper that gives 0 to a lane without a result; the place
 * functions lift its ranks by one when such a lane exists, while the check for contradictions
 * works on the bare ranks. Lanes count from 1 and the lists from 0, hence the recurring lane - 1.
 * Nothing is kept between calls, so each call ranks the whole heat anew.
 */
#include "resultsdesk/Minci.h"

#include "meet/DenseRank.h"
#include "meet/EventCode.h"
#include "meet/ResultText.h"
#include "platform/vb/Runtime.h"

#include <algorithm>
#include <map>
#include <vector>

using namespace Qt::StringLiterals;

namespace resultsdesk {

namespace {

// The dense ranks of the lanes' results in `order`; a lane without a result ranks 0. Every lane is read, so
// a text that is no result stops the placing naming its heat and lane.
std::vector<int16_t> laneRanks(const QStringList& results, meet::RankOrder order, const QString& heat) {
    std::vector<double> values;
    values.reserve(size_t(results.size()));
    for (int lane = 1; lane <= results.size(); ++lane) {
        // The lane's wording is built for each lane beforehand because resultValue needs it for
        // the error it raises on a text that is no result.
        const QString laneWord = meet::lanePlace({}, {}, {}, {}, lane);
        values.push_back(
            meet::resultValue(results[lane - 1], heat.isEmpty() ? laneWord : heat + u' ' + laneWord));
    }
    return meet::denseRanks(values, order);
}

// minci's places of every lane: the lanes without a result share place 1, the others follow them.
std::vector<int16_t> lanePlaces(const QStringList& results, meet::RankOrder order, const QString& heat) {
    std::vector<int16_t> places = laneRanks(results, order, heat);
    // With the smallest result first, "", "12.5" and "12.1" rank 0, 2, 1 and so take places 1, 3,
    // 2. When no rank is 0, the ranks are the places as they stand.
    const bool anyMissing = std::find(places.begin(), places.end(), 0) != places.end();
    for (int16_t& place : places)
        place = place == 0 ? 1 : int16_t(place + (anyMissing ? 1 : 0));
    return places;
}

} // namespace

int16_t minci(int16_t lane, const QStringList& results, meet::RankOrder order, const QString& heat) {
    // An impossible lane is answered before the results are read, so a text that is no result does
    // not raise here.
    if (lane < 1 || lane > results.size()) return 0;
    return lanePlaces(results, order, heat)[size_t(lane - 1)];
}

QStringList heatPlaces(const QStringList& results, meet::RankOrder order, const QString& heat) {
    // Must agree with the rank 0 that lanePlaces goes by: the one taken off below undoes the one
    // it added. The results "", "12.5", "12.1" have places 1, 3, 2 and come out as "", " 2", " 1".
    const bool anyMissing = std::any_of(results.begin(), results.end(), meet::isMissingResult);
    const std::vector<int16_t> lanePlace = lanePlaces(results, order, heat);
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

// Only the exact text "0" counts as none after trimming; "00" or a word holds a place.
bool holdsPlace(const QString& place) {
    const QString trimmed = vb::trim(place);
    return !trimmed.isEmpty() && trimmed != u"0"_s;
}

std::optional<QStringList> placesOfUnplacedHeat(const meet::MeetLists& lists, const QString& event,
                                                const QStringList& results, const QStringList& places,
                                                const QString& heat) {
    // Both refusals come before the ranking, so a heat that keeps its places does not raise over
    // an unreadable result.
    if (meet::isSubEntry(event) || std::any_of(places.begin(), places.end(), holdsPlace)) return std::nullopt;
    if (std::all_of(results.begin(), results.end(), meet::isMissingResult)) return std::nullopt;
    // heatPlaces writes a leading blank only when a lane has no result; trimming gives stored
    // places one form, "1" rather than " 1".
    QStringList placed = heatPlaces(results, meet::resultOrder(lists, event), heat);
    for (QString& place : placed)
        place = vb::trim(place);
    return placed;
}

namespace {

// A lane judged by the places check: its rank among the heat's results and the place it holds (0: none).
struct JudgedLane {
    int lane;
    int16_t rank;
    int place;
    QString result;
};

// "2.5", a word, "-1" and "0" all become 0, which the check treats as no place held.
int placeNumber(const QString& text) {
    bool ok = false;
    const int place = vb::trim(text).toInt(&ok);
    return ok && place > 0 ? place : 0;
}

// Lists the lane numbers, or the given text member of each lane when `text` is set, in the same
// order, so numbers and results can be read side by side.
QString laneList(const std::vector<const JudgedLane*>& lanes, QString JudgedLane::*text = nullptr) {
    QStringList words;
    for (const JudgedLane* l : lanes)
        words << (text ? l->*text : QString::number(l->lane));
    return words.join(u'、');
}

} // namespace

QStringList placeContradictions(const QStringList& results, const QStringList& places, meet::RankOrder order,
                                const QString& heat) {
    const std::vector<int16_t> ranks = laneRanks(results, order, heat);
    std::vector<JudgedLane> judged;
    for (int lane = 1; lane <= results.size(); ++lane) {
        if (ranks[size_t(lane - 1)] == 0) continue;
        // A place list shorter than the results is allowed: value() answers an empty text beyond
        // its end, which becomes place 0.
        judged.push_back({lane, ranks[size_t(lane - 1)], placeNumber(places.value(lane - 1)),
                          vb::trim(results[lane - 1])});
    }
    // Without this return, a heat with no results at all would be reported as lacking a first
    // place.
    if (judged.empty()) return {};

    QStringList findings;
    // Holds pointers into `judged`, which must not grow or be reordered from here on. The map's
    // order also lists shared places from the lowest up.
    std::map<int, std::vector<const JudgedLane*>> byPlace;
    for (const JudgedLane& l : judged)
        if (l.place > 0) byPlace[l.place].push_back(&l);
    for (const auto& [place, lanes] : byPlace) {
        // Comparing with the first lane is enough: if all ranks equal it, the lanes are tied and
        // may share. Results 11.2, 11.5, 11.2 with places 1, 2, 2 rank 1, 2, 1, so lanes 2 and 3
        // are named.
        const int firstRank = lanes.front()->rank;
        const bool differ = std::any_of(lanes.begin(), lanes.end(),
                                        [firstRank](const JudgedLane* l) { return l->rank != firstRank; });
        if (differ)
            findings << u"第 %1 道成绩不同（%2），名次却同为 %3。"_s
                            .arg(laneList(lanes), laneList(lanes, &JudgedLane::result))
                            .arg(place);
    }
    // A better result (a lower rank in the event's order) behind a worse place.
    for (const JudgedLane& a : judged)
        for (const JudgedLane& b : judged)
            if (a.place > 0 && b.place > 0 && a.place > b.place && a.rank < b.rank)
                findings << u"第 %1 道成绩 %2 好于第 %3 道成绩 %4，名次 %5 却排在名次 %6 之后。"_s.arg(a.lane)
                                .arg(a.result)
                                .arg(b.lane)
                                .arg(b.result)
                                .arg(a.place)
                                .arg(b.place);
    // Looks only at lanes with a result, so a first place typed into a lane without one does not
    // count, and a heat with results but no places gets this finding.
    if (!byPlace.contains(1)) findings << u"有成绩的选手中没有第 1 名。"_s;
    return findings;
}

QString placeContradictionReport(const QString& heat, const QStringList& findings) {
    return heat + u" 小组的名次与成绩不符：\n"_s + findings.join(u'\n');
}

} // namespace resultsdesk
