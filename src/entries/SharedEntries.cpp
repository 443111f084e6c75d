/*
 * Looks FrmApply's control up anew on each call, so no reference is kept here.
 */
#include "entries/SharedEntries.h"

#include "entries/FrmApply.h"
#include "platform/ui/Adodc.h"

namespace entries {

ui::Adodc& sharedEntriesControl() {
    return *ui::form<FrmApply>().Adodc1;
}

ado::Recordset& sharedEntries() {
    return sharedEntriesControl().recordset();
}

} // namespace entries
