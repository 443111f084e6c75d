/*
 * Derives a heat's kind and event-group from its stored texts; a Null number counts as not
 * special.
 */
#include "arrangement/HeatRow.h"

#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace arrangement {

bool HeatRow::isSpecial() const {
    return heatNumber && heatNumber->contains(u"SP"_s);
}

HeatRow::Key HeatRow::key() const {
    return {vb::trim(event), vb::trim(group)};
}

} // namespace arrangement
