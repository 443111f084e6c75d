#include "resultsdesk/DemonstrationResults.h"

#include "db/TableHeats.h"
#include "meet/EventCode.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "resultsdesk/AddHeat.h"
#include "resultsdesk/HeatPlaces.h"

#include <QList>
#include <QStringList>

#include <cmath>

using namespace Qt::StringLiterals;

namespace resultsdesk {

namespace {

namespace pos = db::heat::pos;

// A panel-written heat leaves its unused lanes "", a typed one Null: neither is an athlete.
bool named(const ado::Recordset& heats, int lane) {
    const vb::Variant name = heats.value(pos::name(lane));
    return !name.isMissing() && !vb::trim(name.text()).isEmpty();
}

} // namespace

std::optional<double> demonstrationScore(const QString& typed) {
    const meet::ResultReading reading = meet::readResult(typed);
    if (reading.isValue()) return reading.value;
    // Two numbers run together ("12 13") are no score, whatever a leading number would make of them.
    if (meet::holdsBlankInside(typed)) return std::nullopt;
    double v = 0.0;
    try {
        v = vb::val(typed);
    } catch (const vb::Error&) {
        return std::nullopt;
    }
    if (!std::isfinite(v) || v < 0.0 || v > meet::MaxResult) return std::nullopt;
    return v;
}

bool holdsRealResults(const ado::Recordset& heats) {
    for (int lane = 1; lane <= db::lanes::laneCount; ++lane) {
        if (!named(heats, lane)) continue;
        if (!meet::isMissingResult(heats.value(pos::result(lane)).text())) return true;
    }
    return false;
}

QString writeDemonstrationResults(const meet::MeetLists& lists, ado::Recordset& heats, double b, double w,
                                  vb::Rng& rng) {
    try {
        QStringList results;
        QList<int> lanes;
        for (int lane = 1; lane <= db::lanes::laneCount; ++lane) {
            rng.randomize();
            if (!named(heats, lane)) continue;
            const double v = b + (w - b) * double(rng.rnd());
            heats.setValue(pos::result(lane), vb::cutAfterTwoDecimals(v));
            results << vb::trim(heats.value(pos::result(lane)).text());
            lanes << lane;
        }
        // A result cut to 0 is no result and takes no place, as in any heat.
        const QStringList places =
            heatPlaces(results, meet::resultOrder(lists, heats.value(pos::event).text()));
        for (int i = 0; i < lanes.size(); ++i)
            heats.setValue(pos::place(lanes[i]), vb::trim(places[i]));
        // Stored now, as a heat added from the panel is: an end right after loses nothing.
        heats.update();
        return {};
    } catch (const vb::Error& e) {
        // The row goes back to what is stored; a cancel that fails too leaves nothing more to take back.
        vb::resumeNext([&] {
            if (heats.editMode() != ado::EditMode::None) heats.cancelUpdate();
        });
        return heatRowRefusal(u"第 "_s + vb::trim(heats.value(pos::heatNumber).text()) + u" 小组的演示成绩"_s,
                              e);
    }
}

} // namespace resultsdesk
