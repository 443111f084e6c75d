/*
 * Hands out the heats' recordset through one registered function, called anew on each access, so
 * nothing is cached.
 */
#include "resultsdesk/HeatResults.h"

#include "platform/ui/Adodc.h"

#include <stdexcept>

namespace resultsdesk {

namespace {

HeatResultsOwner g_owner = nullptr;

} // namespace

// The last call wins; nullptr makes heatResults throw again.
void setHeatResultsOwner(HeatResultsOwner owner) {
    g_owner = owner;
}

ado::Recordset& heatResults() {
    if (!g_owner)
        throw std::logic_error("the heat results are reached before the program registered their window");
    return g_owner().recordset();
}

} // namespace resultsdesk
