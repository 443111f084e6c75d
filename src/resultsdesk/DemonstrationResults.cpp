#include "resultsdesk/DemonstrationResults.h"

#include "db/TableHeats.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"
#include "resultsdesk/Minci.h"

#include <QList>
#include <QStringList>

namespace resultsdesk {

void writeDemonstrationResults(ado::Recordset& heats, const QString& best, const QString& lowest,
                               vb::Rng& rng) {
    namespace pos = db::heat::pos;
    const double b = vb::val(best);
    const double w = vb::val(lowest);
    QStringList results;
    QList<int> lanes;
    for (int lane = 1; lane <= db::lanes::laneCount; ++lane) {
        rng.randomize();
        // A panel-written heat leaves its unused lanes "", a typed one Null: neither is an athlete.
        const vb::Variant name = heats.value(pos::name(lane));
        if (name.isMissing() || vb::trim(name.text()).isEmpty()) continue;
        const double v = b + (w - b) * double(rng.rnd());
        heats.setValue(pos::result(lane), vb::cutAfterTwoDecimals(v));
        results << vb::trim(heats.value(pos::result(lane)).text());
        lanes << lane;
    }
    for (int i = 0; i < lanes.size(); ++i)
        heats.setValue(pos::place(lanes[i]), QString::number(minci(int16_t(i + 1), results)));
}

} // namespace resultsdesk
