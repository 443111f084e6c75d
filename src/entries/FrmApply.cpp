#include "entries/FrmApply.h"

#include "app/Module1.h"
#include "app/Module1Windows.h"
#include "app/ProportionalLayout.h"
#include "db/TableAthletes.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/GridPicker.h"
#include "platform/ui/Menus.h"
#include "platform/ui/TextBox.h"

#include <QMenuBar>

using namespace Qt::StringLiterals;

FrmApply::FrmApply() {
    setCaption(u"报名"_s);
    mnuExit = ui::addItem(menuBar(), u"mnuExit"_s, u"确认并关闭"_s, this, &FrmApply::mnuExit_Click);
    setScaleSize(12000, 7800);
    Adodc1 = add<ui::Adodc>(u"Adodc1"_s, ui::TwipsRect{120, 7320, 3600, 330}, ado::LockType::BatchOptimistic);
    DataGrid1 = add<ui::DataGrid>(u"DataGrid1"_s, {120, 120, 11760, 6600});
    Text1 = add<ui::TextBox>(u"Text1"_s, {120, 6840, 3000, 330});
    CmbSex = add<ui::ComboBox>(u"CmbSex"_s, {120, 120, 1200, 330});
    CmbXiang = add<ui::ComboBox>(u"CmbXiang"_s, {120, 120, 2400, 330});
    CmbUnit = add<ui::ComboBox>(u"CmbUnit"_s, {120, 120, 2400, 330});
    CmbZu = add<ui::ComboBox>(u"CmbZu"_s, {120, 120, 2400, 330});
    int i = 0;
    for (ui::ComboBox* picker : {CmbSex, CmbXiang, CmbUnit, CmbZu}) {
        picker->hide();
        m_pickers[size_t(i++)] = new ui::GridPicker(DataGrid1, picker);
    }
    layout::captureLayoutOf(*this, u"FrmApply"_s);
}

void FrmApply::Form_Load() {
    Adodc1->setConnectionString(Module1::MainConnection);
    Adodc1->setRecordSource(u"select * from "_s + db::athletes::table);
    Adodc1->refresh();
    DataGrid1->setDataSource(Adodc1);
    DataGrid1->rebind();

    CmbSex->clear();
    CmbSex->addItems({u"男"_s, u"女"_s});
    Module1::RefillEntryPickers();
}

void FrmApply::Form_Resize() { layout::applyLayoutOf(*this, u"FrmApply"_s); }

void FrmApply::mnuExit_Click() {
    Text1->setFocus();
    for (ui::ComboBox* picker : {CmbSex, CmbXiang, CmbUnit, CmbZu}) {
        if (picker->isVisible()) {
            ui::Dialogs::current().msgBox(u"仍然有可见的选项下拉表值未确定！"_s);
            return;
        }
    }
    MnuReset_Click();
    hide();
}

void FrmApply::MnuReset_Click() {
    Adodc1->recordset().updateBatch();
    DataGrid1->refresh();
}

void FrmApply::closeOpenPickers() {
    for (ui::GridPicker* picker : m_pickers) {
        if (!picker->isOpen())
            continue;
        bool cancel = false;
        Q_EMIT picker->combo()->validate(cancel);
        Q_EMIT picker->combo()->lostFocus();
    }
}
