#pragma once

// The record-sheet window's three sheet runs over its grid: all sheets in one workbook, or the high-jump
// or the six-attempt sheets alone. One walk serves all three: every grid row with a code, every group
// column with a count, the entries of the event and group counted afresh, a sheet named by the event code
// and the group code.

#include "platform/excel/SaveOutcome.h"
#include "recordsheets/FieldGrid.h"

#include <QString>

#include <functional>

namespace ado {
class Recordset;
}
namespace ui {
class Asking;
}

namespace recordsheets {

// Program-wide: the record-sheet window's grid has been filled since the window was loaded.
inline bool FieldGridFilled = false;

inline const QString gridNotFilledMessage =
    QStringLiteral("表内项目组统计内容为空，请先点击“显示田赛项目组”按钮。");
inline const QString closeOpenSheetsReminder = QStringLiteral(
    "提示：如果已有输出的EXCEL表处于激活状态，必须先关闭后，才能继续输出新的EXCEL表，否则，有可能输出错误！");
inline const QString allSheetsQuestion = QStringLiteral(
    "   "
    "提醒：如果你的电脑配置较低，一次性导出全部田赛运动员表可能会有困难。则可以按跳高类和非跳高类分两次导出运"
    "动员记录表；现在继续一次性导出全表吗吗？");

enum class SheetRun {
    All,        // both kinds, without 单位, the athletes sorted by 姓名
    HighJump,   // the high-jump sheets with 单位
    SixAttempt, // the six-attempt sheets with 单位
};

// "提示：报名表内无 跳远 少年男子 项目分组的运动员。"
QString emptyGroupMessage(const QString& event, const QString& group);

// Writes one workbook of the run's sheets from the grid and the entries recordset (read afresh, filtered per
// cell; the all-sheets run also sorts it by 姓名, and both stay on it). An event group without entries now is
// told through `asking` and gets no sheet, whatever its kind. `eachRow` runs before every grid row (the
// window keeps repainting). The workbook is saved at the end unless nothing was written; the answer is the
// save, naming the sheets not written whole.
excel::SaveOutcome writeRecordSheets(const FieldGrid& grid, ado::Recordset& entries, SheetRun run,
                                     ui::Asking& asking, const std::function<void()>& eachRow = {});

} // namespace recordsheets
