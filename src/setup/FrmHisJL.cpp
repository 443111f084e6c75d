#include "setup/FrmHisJL.h"

#include "app/Module1.h"
#include "db/TableRecords.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/DataGrid.h"

using namespace Qt::StringLiterals;

FrmHisJL::FrmHisJL() {
    setCaption(u"历史记录"_s);
    setScaleSize(9600, 6600);
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, {120, 6120, 3600, 330});
    DataGrid1 = add<ui::DataGrid>(u"DataGrid1"_s, {120, 120, 9360, 5880});
}

void FrmHisJL::Form_Load() {
    Adodc1->setConnectionString(Module1::MainConnection);
    Adodc1->setRecordSource(u"select * from "_s + db::records::table);
    Adodc1->refresh();
    DataGrid1->setDataSource(Adodc1);
    DataGrid1->rebind();
    DataGrid1->columns(db::records::pos::rowNo).setVisible(false);
    centre();
}
