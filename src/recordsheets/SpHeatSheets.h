#pragma once

// The record sheet of one special heat, from the check-in window's print button: the selection checks,
// the athletes' codes and names, the question of the kind, and the sheet of that kind in a new workbook.

#include "platform/excel/SaveOutcome.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace ui {
class Asking;
}

namespace recordsheets {

inline const QString noRowSelectedMessage = QStringLiteral("没有选定行！");
inline const QString severalRowsSelectedMessage = QStringLiteral("一次只能选定一行！");
inline const QString notSpecialHeatMessage = QStringLiteral("不是特殊小组，不需要打印检录名单！");
inline const QString kindPromptTitle = QStringLiteral("询问处理方式");
inline const QString kindPrompt = QStringLiteral("针对选定小组，可以进行不同的打印处理。请在下面的文本框里输"
                                                 "入选项：长跑类输入1；跳高类输入2；跳远类输入3；投掷"
                                                 "类输入4。");
inline const QString wrongKindMessage = QStringLiteral("输入错误！1，2，3，4中选一项，请重输！");

// The heat the user picked in the first round's grid.
struct SpecialHeatPick {
    int selectedRows = 0;
    QString heatNumber;    // 小组序号
    QStringList slotCodes; // the texts of slots 1 to 24, as stored ("" for Null)
};

// The 24 codes and names of the heat (SpecialHeatCodes, SpecialHeatNames): codes trimmed, each name the
// trimmed 姓名 of the first entry with that ID ("" for an empty code or one no entry carries).
struct SpecialHeatAthletes {
    QStringList codes;
    QStringList names;
};
SpecialHeatAthletes specialHeatAthletes(const QStringList& slotCodes,
                                        const QHash<QString, QString>& nameOfId);

// The click: the three checks (each told and ending the click), the kind asked for, then the long-
// distance (1), high-jump (2), long-jump (3) or throwing (4) sheet in a new workbook. An empty answer or
// Cancel ends quietly; any other answer is told it is wrong. Answers the save of the sheet's workbook
// (nothing saved when the click ended early), naming the sheet when it was not written whole.
excel::SaveOutcome printSpecialHeat(const SpecialHeatPick& pick, const QHash<QString, QString>& nameOfId,
                                    ui::Asking& asking);

} // namespace recordsheets
