/*
 * Hands out the same recordset that the check-in grid shows.
 */
#include "checkin/FirstRoundHeats.h"

#include "checkin/FrmJLB.h"
#include "platform/ui/Adodc.h"

namespace checkin {

ado::Recordset& firstRoundHeats() {
    return ui::form<FrmJLB>().AdcM->recordset();
}

} // namespace checkin
