#pragma once

// The row operations of the entries window on the shared entries recordset: new rows with provisional
// IDs, deleting rows, finding an athlete and the sort orders. Added and deleted rows stay pending in the
// batch until the window commits it.

#include "platform/ado/Recordset.h"
#include "platform/vb/SkippedSteps.h"

#include <QList>
#include <QString>

#include <optional>

namespace ui {
class Asking;
}

namespace entries {

// The sort keys of the window's sort items.
namespace sortKey {
inline const QString byUnitGroupEvent = QStringLiteral("单位,组码,项目码");
inline const QString byEventGroupUnit = QStringLiteral("项目码,组码,单位");
inline const QString byGroupEventUnit = QStringLiteral("组码,项目码,单位");
inline const QString byId = QStringLiteral("ID");
inline const QString byNameEvent = QStringLiteral("姓名,项目码");
inline const QString byName = QStringLiteral("姓名");
} // namespace sortKey

// The number of a provisional ID ("新12" → 12): the whole number after "新", blanks ignored, 0 when none.
// Nullopt for an ID that is not provisional.
std::optional<qint64> provisionalNumber(const QString& id);
// The largest provisional number among the rows the recordset holds now (0 when none).
qint64 largestProvisional(const ado::Recordset& athletes);

// How many rows 添加 asks for: the reply read as a number and rounded (halves to even); a reply that is no
// number, Cancel, or a count beyond the 16-bit range reads 0.
int addCountOf(const QString& reply);
// Most rows one 添加 makes.
constexpr int maxAddCount = 100;

// Appends n rows, each holding only its ID: "新" and the next numbers after the largest present one.
// The last new row is current. A row the recordset refuses raises, the rows before it staying.
void addProvisionalRows(ado::Recordset& athletes, int n);

// Deletes the rows, in the order given; a row no longer there is passed over. Returns how many went. A
// delete the recordset refuses raises, the rows before it staying deleted.
int deleteRows(ado::Recordset& athletes, const QList<ado::Bookmark>& rows);

// The field's text in the current row, trimmed.
QString trimmedValue(const ado::Recordset& athletes, const QString& field);
// The 姓名 of the current row as every name is read (meet::personName), as the checks and the limits tell
// pupils apart; Null reads as empty.
QString nameRead(const ado::Recordset& athletes);
// A name typed into the entries grid as the cell stores it: read as every name is read. None when the text
// typed holds no name (blanks or characters nobody sees only), which the cell refuses with
// typedNoNameMessage, keeping its name; emptying the cell is no such text.
std::optional<QString> typedName(const QString& typed);
inline const QString typedNoNameMessage = QStringLiteral("运动员姓名不能只有空格或不可见字符！");
// An athlete's row as the user knows it, for a message: its ID and 姓名, trimmed.
QString rowLabel(const ado::Recordset& athletes);
// Tells the changes a walk could not make to the entries, when there are any.
void tellSkipped(const vb::SkippedSteps& skipped, ui::Asking& asking);
// Every row of the recordset, first to last.
QList<ado::Bookmark> allRows(const ado::Recordset& athletes);

// Goes to the first row and stops on the first row whose field equals the value; false (past the last
// row) when none. An empty recordset is not touched.
bool findFromFirst(ado::Recordset& athletes, const QString& field, const QString& value);
// A find item: findFromFirst, then the user hears whether the value was found. An empty recordset is not
// touched and nothing is told.
void findAndTell(ado::Recordset& athletes, const QString& field, const QString& value, ui::Asking& asking);

// A sort item: from the first row, the new order; an empty recordset keeps its sort.
void sortEntries(ado::Recordset& athletes, const QString& key);

} // namespace entries
