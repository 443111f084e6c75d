#include "setup/FrmZu.h"

#include "app/MeetLists.h"
#include "app/Module1.h"
#include "db/TableGroups.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/DataGrid.h"

using namespace Qt::StringLiterals;

FrmZu::FrmZu() {
    setCaption(u"分组"_s);
    setScaleSize(9600, 6600);
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {120, 6120, 3600, 330});
    DataGrid1 = add<ui::DataGrid>(u"DataGrid1"_s, {120, 120, 9360, 5880});
}

void FrmZu::Form_Load() {
    Adodc1->setConnectionString(Module1::MainConnection);
    Adodc1->setRecordSource(u"select * from "_s + db::groups::table);
    Adodc1->refresh();
    DataGrid1->setDataSource(Adodc1);
    DataGrid1->rebind();
    for (int c : {db::groups::pos::spare1, db::groups::pos::spare2, db::groups::pos::spare3})
        DataGrid1->columns(c).setVisible(false);
    centre();
    publishGroups();
}

// The count follows the table when the window closes; the list is rebuilt with it, so no reader finds
// a count larger than its list.
void FrmZu::Form_Unload(int&) { publishGroups(); }

void FrmZu::publishGroups() {
    QStringList codes;
    ado::Recordset& rs = Adodc1->recordset();
    if (!rs.isOpen())
        return;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        codes << rs.value(db::groups::col::code).text();
    MeetLists::current().setGroups(codes);
}
