/*
 * Gives callers the recordset by reference, not a copy of it.
 */
#include "checkin/LaterRoundHeats.h"

#include "checkin/FrmJLB.h"
#include "platform/ui/Adodc.h"

namespace checkin {

ado::Recordset& laterRoundHeats() {
    return ui::form<FrmJLB>().Adodc1->recordset();
}

} // namespace checkin
