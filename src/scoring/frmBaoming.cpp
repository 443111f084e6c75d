#include "scoring/frmBaoming.h"

#include "entries/SharedEntries.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/ProportionalLayout.h"

using namespace Qt::StringLiterals;

const layout::WindowLayout& frmBaoming::proportions() {
    static const layout::WindowLayout recorded{layout::menuAndDialogTexts, std::nullopt, {}};
    return recorded;
}

frmBaoming::frmBaoming() {
    setCaption(u"运动员成绩表"_s);
    setScaleSize(12000, 7800);
    DataGrid1 = add<ui::DataGrid>(u"DataGrid1"_s, {120, 120, 11760, 7560});
    layout::captureLayoutOf(*this, proportions());
}

void frmBaoming::Form_Load() {
    DataGrid1->setDataSource(&entries::sharedEntriesControl());
    DataGrid1->rebind();
}
