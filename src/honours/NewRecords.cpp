#include "honours/NewRecords.h"

#include "db/TableAthletes.h"
#include "db/TableRecords.h"
#include "meet/EventCode.h"
#include "meet/MeetLists.h"
#include "meet/Places.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

#include <QHash>

#include <optional>
#include <vector>

using namespace Qt::StringLiterals;

namespace honours {

const QStringList& newRecordHeadings() {
    static const QStringList headings{u"分组"_s, u"项目"_s, u"原记录"_s, u"新记录"_s, u"创立者"_s, u"单位"_s};
    return headings;
}

namespace {

// The mark of a breaking entry: its 最后成绩 as seconds, metres or points; none without a result above 0.
std::optional<double> markOf(const vb::Variant& finalResult) {
    if (finalResult.isMissing()) return std::nullopt;
    const double value =
        finalResult.isText() ? meet::readResult(finalResult.rawText()).value : finalResult.number();
    if (!(value > 0)) return std::nullopt;
    return value;
}

// The form the new mark is written in: the event's, as the standing record beside it is written; a time
// when the record was typed with colons.
meet::ResultForm newMarkForm(const meet::MeetLists& lists, const QString& event, const QString& standing) {
    const meet::ResultForm form = meet::resultFormOf(lists, event);
    if (form == meet::ResultForm::Points) return form;
    return meet::typedAsTime(standing) ? meet::ResultForm::Time : form;
}

struct Breaker {
    int row;
    double mark;
};

} // namespace

QString newRecordList(const meet::MeetLists& lists, const ado::Recordset& records,
                      const ado::Recordset& entries, TextRows& rows) {
    if (lists.GroupCount() == 0 || lists.EventCount() == 0) return u"项目数和分组数不能为0！"_s;
    if (records.recordCount() == 0) return u"历史记录不能为空！请确认当前历史记录！"_s;
    if (entries.recordCount() == 0) return noEntriesMessage();

    // The breakers of each event and group with a mark, in table order, keyed by the codes as stored: the
    // record row's codes are compared with them as data, whatever quotes they hold.
    namespace pos = db::athletes::pos;
    QHash<std::pair<QString, QString>, std::vector<Breaker>> breakers;
    for (int r = 0; r < entries.recordCount(); ++r) {
        if (!entries.viewValue(r, pos::record).text().contains(u'破')) continue;
        const vb::Variant event = entries.viewValue(r, pos::event);
        const vb::Variant group = entries.viewValue(r, pos::group);
        if (event.isNull() || group.isNull()) continue;
        const std::optional<double> mark = markOf(entries.viewValue(r, pos::finalResult));
        if (!mark) continue;
        breakers[{event.text(), group.text()}].push_back({r, *mark});
    }

    TextRows out;
    out.reserve(static_cast<size_t>(records.recordCount()) + 1);
    out.push_back(newRecordHeadings());
    for (int i = 0; i < records.recordCount(); ++i) {
        const QString group = storedText(records, i, db::records::pos::group);
        const QString event = storedText(records, i, db::records::pos::event);
        const QString standing = storedText(records, i, db::records::pos::record);
        // A record of 0 is no record (step 4 compares with none): it stays as typed.
        const QString shownRecord = meet::readResult(standing).isMissing()
                                        ? vb::trim(standing)
                                        : meet::resultDisplayText(lists, standing, event);
        QStringList row{group, event, shownRecord, {}, {}, {}};
        const auto found = breakers.constFind({event, group});
        if (found != breakers.constEnd()) {
            const bool timed = meet::isTimedEvent(lists, event);
            double best = found->front().mark;
            for (const Breaker& b : *found)
                if (timed ? b.mark < best : b.mark > best) best = b.mark;
            QStringList names, units;
            for (const Breaker& b : *found) {
                if (!meet::sameValue(b.mark, best)) continue;
                names << storedText(entries, b.row, pos::name);
                units << storedText(entries, b.row, pos::unit);
            }
            row[3] = meet::resultDisplayText(best, newMarkForm(lists, event, standing));
            row[4] = names.join(u"、"_s);
            row[5] = units.join(u"、"_s);
        }
        out.push_back(std::move(row));
    }
    rows = std::move(out);
    return {};
}

} // namespace honours
