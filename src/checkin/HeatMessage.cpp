/*
 * Joins a heat's header values and lane codes into one comma-separated text.
 */
#include "checkin/HeatMessage.h"

#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace checkin {

QString HeatMessage(const arrangement::HeatRow& heat) {
    QString frame = u"Z,"_s + vb::trim(arrangement::textOf(heat.heatNumber)) + u',' + heat.event + u',' +
                    heat.group + u',' + heat.round + u',';
    // An empty code keeps its comma, so an empty lane 8 ends the frame in ",,E".
    for (int l = 1; l <= db::heatrow::laneCount; ++l)
        frame += arrangement::textOf(heat.code(l)) + u',';
    return frame + u'E';
}

} // namespace checkin
