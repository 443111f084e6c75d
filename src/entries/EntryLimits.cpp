#include "entries/EntryLimits.h"

#include "db/TableAthletes.h"
#include "entries/EntryRows.h"
#include "entries/UnplacedRows.h"
#include "meet/EntryRow.h"
#include "meet/EventCode.h"
#include "meet/Pupils.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Runtime.h"
#include "platform/vb/SkippedSteps.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;

namespace entries {

namespace {
namespace col = db::athletes::col;

const QString athleteClosing = QStringLiteral("蒹项检查完毕,除已提示外，未发现超限！");

// The closing of the two checks by athlete, naming with it every row that would count but that no pupil
// is found for (no name, or either of a boy and a girl of its name), in the walk's order, as numbering
// names the rows it passes over: they were counted for nobody.
QString athleteClosingOf(const std::vector<meet::EntryRow>& entries,
                         const std::vector<meet::RowPupil>& pupils) {
    vb::SkippedSteps nobodys;
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (!pupils[i].known() && countsForAthlete(meet::textOf(entries[i].event)))
            nobodys.note(rowNamed(entries[i], pupils[i]), whyNobodys(entries[i], pupils[i]));
    if (nobodys.isEmpty()) return athleteClosing;
    return athleteClosing + u"\n\n"_s +
           nobodys.report(u"以下报名行认不出是哪一位运动员的，没有计入兼项检查，改正后请再检查："_s);
}
} // namespace

long long limitOf(const QString& text) {
    const double x = vb::val(vb::trim(text));
    // Far beyond any meet; keeps the rounding defined.
    constexpr double cap = 1e15;
    return std::llrint(std::clamp(x, -cap, cap));
}

bool countsForAthlete(const QString& eventCode) {
    return !meet::isSubEntry(eventCode) && !meet::isStarRelay(eventCode);
}

LimitCheckEnd checkUnitQuota(ado::Recordset& athletes, const QString& limitText, ui::Asking& asking) {
    const long long limit = limitOf(limitText);
    if (limit <= 0) {
        asking.tell(u"人数不合理！"_s);
        return LimitCheckEnd::Refused;
    }
    if (!asking.ask(u"将按照最大人数 "_s + QString::number(limit) + u" 检查各项目分组，继续吗？"_s))
        return LimitCheckEnd::Refused;
    if (athletes.recordCount() == 0) return LimitCheckEnd::Refused;
    athletes.setSort(sortKey::byEventGroupUnit);

    using Key = std::tuple<QString, QString, QString>; // 项目码, 组码, 单位
    std::optional<Key> key;
    long long count = 0;
    const auto overLimit = [&] {
        if (!key || count <= limit) return false;
        // The three texts run together, as the user reads them in the question.
        const auto& [event, group, unit] = *key;
        return !asking.ask(event + group + unit + u" 报名人数超限！继续检查吗？"_s);
    };
    for (const ado::Bookmark row : allRows(athletes)) {
        athletes.setBookmark(row);
        Key here{trimmedValue(athletes, col::event), trimmedValue(athletes, col::group),
                 trimmedValue(athletes, col::unit)};
        if (key && *key == here) {
            ++count;
            continue;
        }
        if (overLimit()) return LimitCheckEnd::Stopped;
        key = std::move(here);
        count = 1;
    }
    if (overLimit()) return LimitCheckEnd::Stopped;
    asking.tell(u"检查完毕,除已提示外，未发现超限！"_s);
    return LimitCheckEnd::Completed;
}

LimitCheckEnd checkEventsPerAthlete(ado::Recordset& athletes, const QString& limitText, ui::Asking& asking) {
    if (limitText.isEmpty()) {
        asking.tell(u"输入限制项目数不能为空！"_s);
        return LimitCheckEnd::Refused;
    }
    const long long limit = limitOf(limitText);
    if (athletes.recordCount() == 0) return LimitCheckEnd::Refused;
    athletes.setSort(sortKey::byName);
    const QList<ado::Bookmark> rows = allRows(athletes);
    const std::vector<meet::EntryRow> entries = meet::entryRows(athletes);
    const std::vector<meet::RowPupil> pupils = meet::pupilsOf(entries);
    // A pupil's entries wherever they sort: one name stored in two forms need not sort as one.
    QHash<meet::Pupil, long long> counts;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const meet::RowPupil& who = pupils[std::size_t(i)];
        if (!who.known() || !countsForAthlete(meet::textOf(entries[std::size_t(i)].event))) continue;
        const long long count = ++counts[who.pupil];
        // A pupil's first entry is never over the limit, not even a limit read as 0.
        if (count > 1 && count > limit) {
            athletes.setBookmark(rows[i]);
            if (!asking.ask(who.pupil.name + u"  兼项报名超过限制！继续检查吗？"_s))
                return LimitCheckEnd::Stopped;
        }
    }
    athletes.setBookmark(rows.last()); // the walk's end, as a walk row by row leaves it
    asking.tell(athleteClosingOf(entries, pupils));
    return LimitCheckEnd::Completed;
}

LimitCheckEnd checkCombinedAlone(ado::Recordset& athletes, ui::Asking& asking) {
    if (athletes.recordCount() == 0) return LimitCheckEnd::Refused;
    athletes.setSort(sortKey::byName);
    const QList<ado::Bookmark> rows = allRows(athletes);
    const std::vector<meet::EntryRow> entries = meet::entryRows(athletes);
    const std::vector<meet::RowPupil> pupils = meet::pupilsOf(entries);

    // A pupil's entries wherever they sort: one name stored in two forms need not sort as one, so a pupil
    // is done when the walk passes his last counted row, and is tested at the next counted row.
    struct Entered {
        long long count = 0;
        bool combined = false;
        qsizetype lastRow = 0;
    };
    QHash<meet::Pupil, Entered> entered;
    const auto counted = [&](qsizetype i) {
        return pupils[std::size_t(i)].known() &&
               countsForAthlete(meet::textOf(entries[std::size_t(i)].event));
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!counted(i)) continue;
        Entered& pupil = entered[pupils[std::size_t(i)].pupil];
        ++pupil.count;
        pupil.combined = pupil.combined || meet::isCombined(meet::textOf(entries[std::size_t(i)].event));
        pupil.lastRow = i;
    }

    const meet::Pupil* done = nullptr;
    const auto overLimit = [&] {
        if (!done) return false;
        const Entered& pupil = entered[*done];
        return pupil.count > 1 && pupil.combined && !asking.ask(done->name + u" 超限！继续吗？"_s);
    };
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!counted(i)) continue;
        athletes.setBookmark(rows[i]);
        if (overLimit()) return LimitCheckEnd::Stopped;
        const meet::Pupil& pupil = pupils[std::size_t(i)].pupil;
        done = entered[pupil].lastRow == i ? &pupil : nullptr;
    }
    athletes.setBookmark(rows.last());
    if (overLimit()) return LimitCheckEnd::Stopped;
    asking.tell(athleteClosingOf(entries, pupils));
    return LimitCheckEnd::Completed;
}

} // namespace entries
