#include "entries/EntryLimits.h"

#include "db/TableAthletes.h"
#include "entries/EntryRows.h"
#include "meet/EventCode.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Runtime.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace entries {

namespace {
namespace col = db::athletes::col;

const QString athleteClosing = QStringLiteral("蒹项检查完毕,除已提示外，未发现超限！");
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
    std::optional<QString> name;
    long long count = 0;
    for (const ado::Bookmark row : allRows(athletes)) {
        athletes.setBookmark(row);
        if (!countsForAthlete(athletes.value(col::event).text())) continue;
        const QString here = trimmedValue(athletes, col::name);
        if (!name || *name != here) {
            // A name's first entry is never over the limit, not even a limit read as 0.
            name = here;
            count = 1;
            continue;
        }
        ++count;
        if (count > limit && !asking.ask(here + u"  兼项报名超过限制！继续检查吗？"_s))
            return LimitCheckEnd::Stopped;
    }
    asking.tell(athleteClosing);
    return LimitCheckEnd::Completed;
}

LimitCheckEnd checkCombinedAlone(ado::Recordset& athletes, ui::Asking& asking) {
    if (athletes.recordCount() == 0) return LimitCheckEnd::Refused;
    athletes.setSort(sortKey::byName);
    std::optional<QString> name;
    long long count = 0;
    bool combined = false;
    const auto overLimit = [&] {
        return name && count > 1 && combined && !asking.ask(*name + u" 超限！继续吗？"_s);
    };
    for (const ado::Bookmark row : allRows(athletes)) {
        athletes.setBookmark(row);
        const QString event = athletes.value(col::event).text();
        if (!countsForAthlete(event)) continue;
        const QString here = trimmedValue(athletes, col::name);
        if (!name || *name != here) {
            if (overLimit()) return LimitCheckEnd::Stopped;
            name = here;
            count = 0;
            combined = false;
        }
        ++count;
        combined = combined || meet::isCombined(event);
    }
    if (overLimit()) return LimitCheckEnd::Stopped;
    asking.tell(athleteClosing);
    return LimitCheckEnd::Completed;
}

} // namespace entries
