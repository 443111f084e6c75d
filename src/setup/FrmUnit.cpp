#include "setup/FrmUnit.h"

#include "app/MeetLists.h"
#include "app/Module1.h"
#include "app/ProportionalLayout.h"
#include "db/TableUnits.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/DataGrid.h"

using namespace Qt::StringLiterals;

FrmUnit::FrmUnit() {
    setCaption(u"单位"_s);
    setScaleSize(9600, 6600);
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {120, 6120, 3600, 330});
    DataGrid1 = add<ui::DataGrid>(u"DataGrid1"_s, {120, 120, 9360, 5880});
    layout::captureLayoutOf(*this, u"FrmUnit"_s);
}

void FrmUnit::Form_Load() {
    Adodc1->setConnectionString(Module1::MainConnection);
    Adodc1->setRecordSource(u"select * from "_s + db::units::table);
    Adodc1->refresh();
    DataGrid1->setDataSource(Adodc1);
    DataGrid1->rebind();
    centre();
}

// The count follows the table when the window closes; the list is rebuilt with it (one slot per row),
// so no reader finds a count larger than its list.
void FrmUnit::Form_Unload(int&) {
    ado::Recordset& rs = Adodc1->recordset();
    if (!rs.isOpen())
        return;
    QStringList names;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        names << rs.value(db::units::col::name).text();
    MeetLists::current().setUnits(names);
}

void FrmUnit::Form_Resize() { layout::applyLayoutOf(*this, u"FrmUnit"_s); }
