#include "entries/CombinedEntrySplit.h"

#include "db/TableAthletes.h"
#include "entries/EntryRows.h"
#include "meet/EventCode.h"
#include "meet/MeetLists.h"
#include "meet/Pupils.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <QHash>

#include <utility>

#include <algorithm>
#include <array>
#include <vector>

using namespace Qt::StringLiterals;

namespace entries {

namespace {

namespace col = db::athletes::col;

QString trimmedText(const vb::Variant& v) {
    return vb::trim(v.text());
}

// The slot of the combined event whose trimmed code equals the code, 0 when none.
int combinedIndex(const meet::MeetLists& lists, const QString& code) {
    for (int i = 1; i <= lists.CombinedEventCount(); ++i)
        if (vb::trim(lists.CombinedEvents[size_t(i)].EventCode) == code) return i;
    return 0;
}

} // namespace

QString combinedEventsFault(const meet::MeetLists& lists) {
    if (lists.CombinedEventCount() == 0) return u"当前全能项目数为0!请检查项目表输入。"_s;
    for (int i = 1; i <= lists.CombinedEventCount(); ++i) {
        const meet::CombinedEventDef& def = lists.CombinedEvents[size_t(i)];
        if (vb::trim(def.EventCode).isEmpty()) return u"全能项目名不能为空！请检查项目表输入。"_s;
        if (def.SubEventCount <= 0 || def.SubEventCount > 10)
            return u"全能项目的子项目数不能为0！请检查项目表输入。"_s;
        for (int j = 1; j <= def.SubEventCount; ++j)
            if (vb::trim(def.SubEventCodes[size_t(j)]).isEmpty())
                return u"全能项目的子项目码不能为空！请检查项目表输入。"_s;
    }
    return {};
}

int splitCombinedEntries(ado::Recordset& athletes, const meet::MeetLists& lists) {
    athletes.setSort(sortKey::byNameEvent);
    const int present = athletes.recordCount();
    if (present == 0) return 0;

    const std::array<int, 6> cols{athletes.fieldIndex(col::id),    athletes.fieldIndex(col::name),
                                  athletes.fieldIndex(col::sex),   athletes.fieldIndex(col::unit),
                                  athletes.fieldIndex(col::group), athletes.fieldIndex(col::event)};
    struct Entry {
        std::array<QString, 6> values; // ID, 姓名, 性别, 单位, 组码, 项目码, trimmed
    };
    // The entries present now, read once; the walk never looks at what it appends.
    std::vector<Entry> rows(static_cast<size_t>(present));
    // Each pupil's sub-entry codes, to know who is split already wherever his rows stand: a namesake of
    // another class or of the other sex split before him is not he. A row that is nobody's (no sex, beside a
    // boy and a girl of its name) goes with the rows of its unit and name that are nobody's too, as the
    // sub-entries the split gave it are.
    const std::vector<meet::RowPupil> pupils = meet::pupilsOf(meet::entryRows(athletes));
    using Whose = std::pair<meet::Pupil, bool>;
    const auto whose = [&pupils](size_t r) { return Whose{pupils[r].pupil, pupils[r].eitherOfTwo}; };
    QHash<Whose, QStringList> subCodesOf;
    for (int r = 0; r < present; ++r) {
        Entry& e = rows[size_t(r)];
        for (size_t c = 0; c < cols.size(); ++c)
            e.values[c] = trimmedText(athletes.viewValue(r, cols[c]));
        if (meet::isSubEntry(e.values[5])) subCodesOf[whose(size_t(r))] << e.values[5];
    }

    int appended = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const Entry& e = rows[r];
        const QString& code = e.values[5];
        if (!meet::isCombined(code)) continue;
        const int k = combinedIndex(lists, code);
        if (k == 0) continue;
        const QString prefix = meet::subEntryCode(code, QString());
        QStringList& subCodes = subCodesOf[whose(r)];
        const bool splitAlready = std::any_of(subCodes.cbegin(), subCodes.cend(),
                                              [&](const QString& s) { return s.contains(prefix); });
        if (splitAlready) continue;
        const meet::CombinedEventDef& def = lists.CombinedEvents[size_t(k)];
        for (int j = 1; j <= def.SubEventCount; ++j) {
            const QString subCode = prefix + vb::trim(def.SubEventCodes[size_t(j)]);
            // A pending row of the batch. One the recordset refuses is dropped whole, so no entry stands
            // with another's values, and the refusal goes on to the user; the rows appended before stay.
            try {
                athletes.addNew();
                for (size_t c = 0; c < 5; ++c)
                    athletes.setValue(cols[c], vb::Variant(e.values[c]));
                athletes.setValue(cols[5], vb::Variant(subCode));
                athletes.update();
            } catch (const vb::Error&) {
                if (athletes.editMode() == ado::EditMode::Add)
                    vb::resumeNext([&] { athletes.cancelUpdate(); });
                throw;
            }
            subCodes << subCode;
            ++appended;
        }
    }
    return appended;
}

bool subEntryHasPoints(const ado::Recordset& athletes) {
    const int eventCol = athletes.fieldIndex(col::event);
    const int pointsCol = athletes.fieldIndex(col::combinedPoints);
    for (int r = 0; r < athletes.recordCount(); ++r) {
        if (!meet::isSubEntry(athletes.viewValue(r, eventCol).text())) continue;
        const vb::Variant points = athletes.viewValue(r, pointsCol);
        if (!points.isMissing() && !vb::trim(points.text()).isEmpty()) return true;
    }
    return false;
}

int subEntryCount(const ado::Recordset& athletes) {
    const int eventCol = athletes.fieldIndex(col::event);
    int n = 0;
    for (int r = 0; r < athletes.recordCount(); ++r)
        if (meet::isSubEntry(athletes.viewValue(r, eventCol).text())) ++n;
    return n;
}

int deleteSubEntries(ado::Recordset& athletes) {
    const int eventCol = athletes.fieldIndex(col::event);
    QList<ado::Bookmark> subEntries;
    for (int r = 0; r < athletes.recordCount(); ++r) {
        const vb::Variant code = athletes.viewValue(r, eventCol);
        if (!code.isMissing() && meet::isSubEntry(code.text())) subEntries << athletes.viewBookmark(r);
    }
    return deleteRows(athletes, subEntries);
}

} // namespace entries
