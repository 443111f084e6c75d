#pragma once

// The two print runs of the certificate window: the medallists of one event, group or unit, and one
// place in every event. Each reads the entries stored in 运动员 through the door it is given (the owner,
// meet::StoredTables: the rows as stored, not a window's pending edits), only the
// rows and columns its certificates are written from, writes one sheet per certificate into a new workbook
// and saves it for the user; a run that writes no certificate saves nothing and says so. A certificate
// whose entry fits a lane of its final that fits another entry too (meet::LaneFit: two pupils of one name its
// code does not tell apart) would hand one pupil's place to two: the run names those lanes and entries and
// writes no certificate.

#include "certificates/CertificateSheet.h"
#include "meet/StoredTables.h"
#include "platform/excel/SaveOutcome.h"

#include <QString>
#include <QStringList>

namespace ui {
class Asking;
}

namespace certificates {

enum class Batch { None, Event, Group, Unit };

// The messages of the runs.
namespace text {
inline const QString noBatch = QStringLiteral("请选择按什么批次打印！");
inline const QString emptyFont =
    QStringLiteral("当前选择的打印字体为空值！将使用默认字体，可能会影响版面的布置。");
inline const QString noEntries = QStringLiteral("运动员表为空！");
inline const QString noEvent = QStringLiteral("没有指定项目！");
inline const QString noGroup = QStringLiteral("没有指定分组！");
inline const QString noUnit = QStringLiteral("没有指定单位！");
inline const QString placePrompt = QStringLiteral("请输入要打印的名次：选择 1 2 3 4 5 6 ");
inline const QString placeOutOfRange = QStringLiteral("名次超出范围！");
inline const QString nothingWritten = QStringLiteral("没有符合条件的获奖者，未生成奖状。");
} // namespace text

// What a run came to: the certificates written, and the save of their workbook for the window to show.
struct RunOutcome {
    int written = 0;
    excel::SaveOutcome saved;
};

// The gold, silver and bronze medallists of the batch whose event code, group code or unit name the
// picker holds (as typed; the key is its trimmed text).
[[nodiscard]] RunOutcome medallistRun(ui::Asking& user, meet::StoredTables& tables,
                                      const CertificateTexts& typed, Batch batch, const QString& pickerText);

// Asks for a place 1 to 6 and writes, for every event code in `eventCodes` (EventList's slots in order),
// an empty sheet named after the code followed by the certificates of its entries with that place.
[[nodiscard]] RunOutcome placeRun(ui::Asking& user, meet::StoredTables& tables, const CertificateTexts& typed,
                                  const QStringList& eventCodes);

} // namespace certificates
