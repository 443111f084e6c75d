#pragma once

// The clicks of the scenarios that more than one of them takes: picking an offered item of a list,
// picking a value in the picker the entries window lays over a cell, an entry typed into a row, the
// entries' range checks, a heat's result frame received into the main window's panel, the scoring rules
// confirmed, and the results window's scoring steps 3 to 5.

#include "app/FrmChair.h"
#include "db/TableAthletes.h"
#include "entries/FrmApply.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MultiLineTextBox.h"
#include "scoring/frmBaoming.h"
#include "setup/FrmJFset.h"
#include "support/ScriptedDialogs.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace scenario {

// Picks an item of a list the way a click would; the item must be offered.
template <typename List> void pick(List& list, const QString& item) {
    for (int i = 0; i < list.listCount(); ++i) {
        if (list.list(i) == item) {
            list.setListIndex(i);
            return;
        }
    }
    ADD_FAILURE() << item.toStdString() << " is not offered by " << list.objectName().toStdString();
}

// Double-clicks a cell of the current entry, picks the value in the picker laid over it, and leaves it.
inline void pickInCell(FrmApply& w, int column, ui::ComboBox& picker, const QString& value) {
    w.DataGrid1->setCol(column);
    w.DataGrid1_OpenPicker();
    ASSERT_TRUE(picker.isVisible()) << "the picker opens over column " << column;
    pick(picker, value);
    w.closeOpenPickers();
}

// Types the name of an entry into the row at `bookmark` and picks its sex, unit, group and event.
template <typename Entry> void typeEntry(FrmApply& w, int bookmark, const Entry& e) {
    namespace apos = db::athletes::pos;
    ASSERT_TRUE(w.DataGrid1->writeCell(bookmark, apos::name, e.name));
    pickInCell(w, apos::sex, *w.CmbSex, e.sex);
    pickInCell(w, apos::unit, *w.CmbUnit, e.unit);
    pickInCell(w, apos::group, *w.CmbZu, e.group);
    pickInCell(w, apos::event, *w.CmbXiang, e.event);
}

// The checks of units, events, groups and IDs against the meet's tables, each passing without a question,
// and the entries saved.
inline void passRangeChecksAndSave(FrmApply& w, testsupport::ScriptedDialogs& dialogs) {
    using namespace Qt::StringLiterals;
    dialogs.expectMessage(u"已完成检查，除已提示外，未发现单位名称超出单位表范围。"_s);
    w.mnuChkUnit->trigger();
    dialogs.expectMessage(u"已完成检查，除已提示和全能子项目外，未发现项目码超出项目表范围。"_s);
    w.mnuChkXiang->trigger();
    dialogs.expectMessage(u"已完成检查，除已提示外，未发现组码超出分组表范围。"_s);
    w.mnuChkZu->trigger();
    dialogs.expectMessage(u"除有提示外，未发现不同的运动员，其运动员ID(运动员编码)相同！"_s);
    w.mnuChkID->trigger();
    w.mnuReset->trigger();
}

// Pastes a result frame into the receive box, selects it whole and reads it into the heat panel.
inline void receiveFrame(FrmChair& chair, const QString& frame, testsupport::ScriptedDialogs& dialogs) {
    using namespace Qt::StringLiterals;
    chair.TexAccept->setText(frame);
    chair.TexAccept->setSelStart(0);
    chair.TexAccept->setSelLength(int(frame.size()));
    dialogs.expectMessage(testsupport::contains(u"检录处"_s)).answer(ui::msg::Yes);
    chair.CmdPas->click();
}

// The scoring rules: 9/7/6/5/4/3/2/1 for every event and group, confirmed and the window closed.
inline void confirmScoringRules(FrmChair& chair, testsupport::ScriptedDialogs& dialogs) {
    using namespace Qt::StringLiterals;
    chair.mnuJF->trigger();
    FrmJFset& rules = ui::form<FrmJFset>();
    rules.CmbXiang->setText(u"所有项目"_s);
    rules.CmbZu->setText(u"所有分组"_s);
    rules.Command6->click();
    rules.Combo1->setText(u"9/7/6/5/4/3/2/1/"_s);
    rules.Command2->click();
    dialogs.expectMessage(u"计分设置全部完成!"_s);
    dialogs.expectMessage(u"现在关闭窗口吗?"_s).answer(ui::msg::Yes);
    rules.Command1->click();
}

// Steps 3, 4 and 5 of the results window: final places and points, records marked by the program with a
// bonus of 2 for each, then the totals.
inline void scoreStepsThreeToFive(frmBaoming& scored, testsupport::ScriptedDialogs& dialogs) {
    using namespace Qt::StringLiterals;
    dialogs.expectMessage(u"第三步操作结束！"_s);
    scored.CmdWrite->click();
    dialogs.expectMessage(testsupport::contains(u"电脑判定是否破记录"_s)).answer(ui::msg::Yes);
    dialogs.expectInput(testsupport::contains(u"可以选择三种方案"_s)).answer(u"1"_s);
    dialogs.expectInput(testsupport::contains(u"统一分值"_s)).answer(u"2"_s);
    dialogs.expectMessage(u"将按照分值 2 进行加分，继续吗？"_s).answer(ui::msg::Yes);
    dialogs.expectMessage(u"第四步操作结束！"_s);
    scored.Command1->click();
    dialogs.expectMessage(u"第五步操作结束！"_s);
    scored.CmdZF->click();
}

} // namespace scenario
