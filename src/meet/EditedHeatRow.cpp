/*
 * Commits a pending edit of the heats recordset and, when the database refuses it, raises the
 * error again with wording for the user.
 */
#include "meet/EditedHeatRow.h"

#include "db/TableHeats.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"

using namespace Qt::StringLiterals;

namespace meet {

QString refusedHeatRowMessage(const QString& reason) {
    // The refusal is recognised by the column's name appearing in the database's reason text.
    if (reason.contains(db::heat::col::heatNumber)) return u"小组序号不能为空也不能重复！"_s;
    return reason;
}

QString editedHeatRowRefusal(const QString& reason) {
    return u"统计表中正在编辑的一行未能存入数据库：\n"_s + refusedHeatRowMessage(reason);
}

void storeEditedHeatRow(ado::Recordset& heats, const QString& notDone) {
    if (!heats.isOpen() || heats.editMode() == ado::EditMode::None) return;
    try {
        heats.update();
    } catch (const vb::Error& e) {
        vb::raise(e.number(), editedHeatRowRefusal(e.description()) + u"\n\n"_s + notDone);
    }
}

} // namespace meet
