#include "honours/NewRecords.h"

#include "db/TableAthletes.h"
#include "db/TableRecords.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace honours {

const QStringList& newRecordHeadings() {
    static const QStringList headings{u"分组"_s, u"项目"_s, u"原记录"_s, u"新记录"_s, u"创立者"_s, u"单位"_s};
    return headings;
}

QString newRecordList(const MeetLists& lists, TextRows& rows) {
    if (lists.GroupCount == 0 || lists.EventCount == 0) return u"项目数和分组数不能为0！"_s;
    ado::Recordset records;
    openStored(records, db::records::table);
    if (records.recordCount() == 0) return u"历史记录不能为空！请确认当前历史记录！"_s;
    ado::Recordset entries;
    openStored(entries, db::athletes::table);
    if (entries.recordCount() == 0) return noEntriesMessage();

    // The first breaking entry of each event and group, keyed by the codes as stored: the record row's
    // codes are compared with them as data, whatever quotes they hold.
    namespace pos = db::athletes::pos;
    QHash<std::pair<QString, QString>, int> firstBreak;
    for (int r = 0; r < entries.recordCount(); ++r) {
        if (!entries.viewValue(r, pos::record).text().contains(u'破')) continue;
        const vb::Variant event = entries.viewValue(r, pos::event);
        const vb::Variant group = entries.viewValue(r, pos::group);
        if (event.isNull() || group.isNull()) continue;
        const std::pair<QString, QString> key{event.text(), group.text()};
        if (!firstBreak.contains(key)) firstBreak.insert(key, r);
    }

    TextRows out;
    out.reserve(static_cast<size_t>(records.recordCount()) + 1);
    out.push_back(newRecordHeadings());
    for (int i = 0; i < records.recordCount(); ++i) {
        const QString group = storedText(records, i, db::records::pos::group);
        const QString event = storedText(records, i, db::records::pos::event);
        QStringList row{group, event, storedText(records, i, db::records::pos::record), {}, {}, {}};
        const auto found = firstBreak.constFind({event, group});
        if (found != firstBreak.constEnd()) {
            row[3] = storedText(entries, *found, pos::finalResult);
            if (!row[3].isEmpty()) {
                row[4] = storedText(entries, *found, pos::name);
                row[5] = storedText(entries, *found, pos::unit);
            }
        }
        out.push_back(std::move(row));
    }
    rows = std::move(out);
    return {};
}

} // namespace honours
