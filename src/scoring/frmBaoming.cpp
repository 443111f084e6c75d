#include "scoring/frmBaoming.h"

#include "app/ProportionalLayout.h"
#include "entries/FrmApply.h"
#include "platform/ui/DataGrid.h"

using namespace Qt::StringLiterals;

frmBaoming::frmBaoming() {
    setCaption(u"运动员成绩表"_s);
    setScaleSize(12000, 7800);
    DataGrid1 = add<ui::DataGrid>(u"DataGrid1"_s, {120, 120, 11760, 7560});
    layout::captureLayoutOf(*this, u"frmBaoming"_s);
}

void frmBaoming::Form_Load() {
    DataGrid1->setDataSource(ui::form<FrmApply>().Adodc1);
    DataGrid1->rebind();
}
