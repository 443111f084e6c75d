#include "setup/FrmXiang.h"

#include "app/MeetLists.h"
#include "app/Module1.h"
#include "db/TableEvents.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/DataGrid.h"

using namespace Qt::StringLiterals;

FrmXiang::FrmXiang() {
    setCaption(u"项目"_s);
    setScaleSize(9600, 6600);
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {120, 6120, 3600, 330});
    DataGrid1 = add<ui::DataGrid>(u"DataGrid1"_s, {120, 120, 9360, 5880});
}

void FrmXiang::Form_Load() {
    Adodc1->setConnectionString(Module1::MainConnection);
    Adodc1->setRecordSource(u"select * from "_s + db::events::table);
    Adodc1->refresh();
    DataGrid1->setDataSource(Adodc1);
    DataGrid1->rebind();
    for (int c : {db::events::pos::spare1, db::events::pos::spare2, db::events::pos::spare3})
        DataGrid1->columns(c).setVisible(false);

    QStringList codes;
    ado::Recordset& rs = Adodc1->recordset();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        codes << rs.value(db::events::col::code).text();
    MeetLists::current().setEvents(codes);

    centre();
}
