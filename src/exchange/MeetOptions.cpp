#include "exchange/MeetOptions.h"

#include "db/TablePupils.h"
#include "db/TableUnits.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/shell/Files.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Runtime.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace exchange {

namespace {

const QString crlf = u"\r\n"_s;

bool isLimit(const QString& text) {
    if (text.isEmpty() || text.size() > 3) return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The units' program splits the file at these: an item holding one cannot be read back.
bool splitsTheFile(const QString& item) {
    return std::any_of(item.begin(), item.end(), [](QChar c) {
        return c == u',' || c == u';' || c == u'[' || c == u']' || c == u'\n' || c == u'\r';
    });
}

QString splitRefusal(const QString& what, const QString& item) {
    return what + u"“"_s + item + u"”含有逗号、分号、方括号或换行，报名端无法读出！请修改后再编汇。"_s;
}

// The items of one list line, joined by ","; the first that would split the file is refused.
std::optional<QString> listLine(const QStringList& list, const QString& what, ui::Asking& asking) {
    QStringList items;
    for (int i = 1; i < list.size(); ++i) {
        if (splitsTheFile(list[i])) {
            asking.tell(splitRefusal(what, list[i]));
            return std::nullopt;
        }
        items << list[i];
    }
    return items.join(u',');
}

} // namespace

QString schoolNameRefusal(const QString& school) {
    static const QString forbidden = u"/\\:*?\"<>|"_s;
    for (QChar c : school)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c))
            return u"授权校名不能含有 / \\ : * ? \" < > | 或控制字符！"_s;
    return {};
}

QString optionsFileName(const QString& school) {
    return school + u"chairDB.txt"_s;
}

QString optionsFilePath(const QString& school) {
    return shell::programFile(optionsFileName(school));
}

QString ftpMeetFolder(const QString& school) {
    return u"/httpdocs/Games/"_s + school;
}

namespace {

// Why the school name or the limits cannot be compiled, in the order they are checked; "" when they can.
QString optionsRefusal(const QString& school, const EntryLimits& limits) {
    if (school.isEmpty()) return u"校名不能为空！"_s;
    if (const QString refusal = schoolNameRefusal(school); !refusal.isEmpty()) return refusal;
    if (splitsTheFile(school)) return splitRefusal(u"授权校名"_s, school);
    if (!isLimit(limits.most)) return u"各单位每个项目报名人数上限输入有误。请重输！"_s;
    if (!isLimit(limits.fewest)) return u"各单位每个项目报名人数下限输入有误。请重输！"_s;
    if (limits.most.toInt() < limits.fewest.toInt()) return u"每个项目报名人数上限不能小于下限！"_s;
    if (!isLimit(limits.eventsPerAthlete)) return u"各运动员报名项目数上限输入有误。请重输！"_s;
    return {};
}

// The school name, the three lists and the three limits; nullopt when an item would split the file (told).
std::optional<QString> listSections(const meet::MeetLists& lists, const QString& school,
                                    const EntryLimits& limits, ui::Asking& asking) {
    const auto events = listLine(lists.EventList, u"项目码"_s, asking);
    if (!events) return std::nullopt;
    const auto groups = listLine(lists.GroupList, u"组码"_s, asking);
    if (!groups) return std::nullopt;
    const auto units = listLine(lists.UnitList, u"单位名称"_s, asking);
    if (!units) return std::nullopt;

    auto limitLine = [](const QString& digits) { return u' ' + QString::number(digits.toInt()); };
    return u"[校名]"_s + crlf + school + crlf + crlf + u"[项目]"_s + crlf + *events + crlf + crlf +
           u"[分组]"_s + crlf + *groups + crlf + crlf + u"[单位]"_s + crlf + *units + crlf +
           u"[项目报名人数上限]"_s + crlf + limitLine(limits.most) + crlf + u"[项目报名人数下限]"_s + crlf +
           limitLine(limits.fewest) + crlf + u"[运动员报名项目数上限]"_s + crlf +
           limitLine(limits.eventsPerAthlete) + crlf;
}

// The units' entry passwords from 单位, a unit without one left out; "" when 单位 has no rows, nullopt when a
// password would split the file (told).
std::optional<QString> passwordSection(ado::Recordset& unitRows, ui::Asking& asking) {
    if (unitRows.recordCount() == 0) return QString();
    QString text = u"[报名密码]"_s + crlf;
    for (unitRows.moveFirst(); !unitRows.eof(); unitRows.moveNext()) {
        const vb::Variant password = unitRows.value(db::units::col::entryPassword);
        if (password.isNull()) continue;
        const QString unit = vb::trim(unitRows.value(db::units::col::name).text());
        const QString word = vb::trim(password.text());
        if (splitsTheFile(word)) {
            asking.tell(splitRefusal(unit + u" 的报名密码"_s, word));
            return std::nullopt;
        }
        text += unit + u',' + word + u';' + crlf;
    }
    return text;
}

// Each listed unit's pupils from 名单, between its two markers; "" when 名单 has no rows, nullopt when a name
// would split the file (told). 名单 is read once; each unit's names follow in table order, a Null name left
// out.
std::optional<QString> pupilSections(ado::Recordset& pupilRows, const meet::MeetLists& lists,
                                     ui::Asking& asking) {
    if (pupilRows.recordCount() == 0) return QString();
    QHash<QString, QString> namesOf;
    for (pupilRows.moveFirst(); !pupilRows.eof(); pupilRows.moveNext()) {
        const vb::Variant unit = pupilRows.value(db::pupils::col::unit);
        const vb::Variant name = pupilRows.value(db::pupils::col::name);
        if (unit.isNull() || name.isNull()) continue;
        if (splitsTheFile(name.text())) {
            asking.tell(splitRefusal(u"名单姓名"_s, name.text()));
            return std::nullopt;
        }
        namesOf[unit.text()] += name.text() + u',';
    }
    QString text;
    for (int u = 1; u <= lists.UnitCount(); ++u) {
        const QString marker = u'[' + lists.UnitList[u] + u"名单]"_s;
        text += marker + crlf + namesOf.value(lists.UnitList[u]) + crlf + marker + crlf;
    }
    return text;
}

} // namespace

std::optional<QString> compileMeetOptions(ui::Asking& asking, const meet::MeetLists& lists,
                                          const OptionTables& tables, const QString& school,
                                          const EntryLimits& limits) {
    if (!asking.ask(u"本操作将主席台已设定的项目 分组 单位 以及报名限制等选项数据编汇到下框内，继续吗？"_s))
        return std::nullopt;
    if (const QString refusal = optionsRefusal(school, limits); !refusal.isEmpty()) {
        asking.tell(refusal);
        return std::nullopt;
    }
    const std::optional<QString> listed = listSections(lists, school, limits, asking);
    if (!listed) return std::nullopt;
    const std::optional<QString> passwords = passwordSection(tables.units, asking);
    if (!passwords) return std::nullopt;
    const std::optional<QString> pupils = pupilSections(tables.pupils, lists, asking);
    if (!pupils) return std::nullopt;
    return *listed + *passwords + *pupils;
}

} // namespace exchange
