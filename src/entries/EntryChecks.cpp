#include "entries/EntryChecks.h"

#include "db/TableAthletes.h"
#include "entries/EntryRows.h"
#include "meet/EventCode.h"
#include "meet/GroupSex.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Runtime.h"

#include <QHash>
#include <QSet>

#include <optional>

using namespace Qt::StringLiterals;

namespace entries {

namespace {

namespace col = db::athletes::col;

// The question about the current row, whose 性别 contradicts the sex its group's code says.
QString sexContradictionQuestion(const ado::Recordset& athletes, const QString& group) {
    return u"分组  "_s + group + u"  标明为"_s + meet::sexLabel(meet::sexSaid(group)) + u"子组，运动员 "_s +
           nameRead(athletes) + u"（"_s + trimmedValue(athletes, col::unit) + u"，"_s +
           trimmedValue(athletes, col::event) + u"）的性别却为 "_s + trimmedValue(athletes, col::sex) +
           u"！继续检查吗？"_s;
}

} // namespace

bool checkSameNames(ado::Recordset& athletes, ui::Asking& asking) {
    const QString closing = u"除有提示外，未发现同名运动员！"_s;
    if (athletes.recordCount() == 0) return false;
    athletes.setSort(sortKey::byName);
    struct First {
        QString name, sex, unit, group, event, id;
    };
    // Each name's first row, by the name as read: names stored with a blank or an invisible character
    // inside need not sort beside the same name stored without.
    QHash<QString, First> firsts;
    // A name the recordset would not take as read is checked as read and named at the end.
    vb::SkippedSteps skipped;
    for (const ado::Bookmark row : allRows(athletes)) {
        athletes.setBookmark(row);
        // A relay's entries are teams standing under their unit's name, not pupils: nothing to compare.
        if (meet::isRelay(athletes.value(col::event).text())) continue;
        const vb::Variant nameValue = athletes.value(col::name);
        const QString name = nameRead(athletes);
        if (!nameValue.isMissing() && name != nameValue.text())
            skipped.run(rowLabel(athletes) + u" 的姓名去掉多余的空格和不可见字符"_s,
                        [&] { athletes.setValue(col::name, vb::Variant(name)); });
        if (name.isEmpty()) {
            asking.tell(u"运动员姓名不可为空！"_s);
            asking.tell(closing);
            tellSkipped(skipped, asking);
            return false;
        }
        const First here{name,
                         trimmedValue(athletes, col::sex),
                         trimmedValue(athletes, col::unit),
                         trimmedValue(athletes, col::group),
                         trimmedValue(athletes, col::event),
                         trimmedValue(athletes, col::id)};
        const auto found = firsts.constFind(name);
        if (found == firsts.cend()) {
            firsts.insert(name, here);
            continue;
        }
        const First& first = *found;
        const struct {
            bool found;
            const char16_t* text;
            const QString& mine;
            const QString& theirs;
        } findings[] = {
            {here.sex != first.sex, u" 兼项中性别有异！继续检查吗？", here.sex, first.sex},
            {here.unit != first.unit, u" 警告：该运动员其单位不同于前！继续检查吗？", here.unit, first.unit},
            {here.group != first.group, u" 警告：该运动员其分组不同于前！继续检查吗？", here.group,
             first.group},
            {here.event == first.event, u"  报名项目有重复！继续检查吗？", here.event, first.event},
            {here.id != first.id, u"  同名运动员ID有异！不纠正该ID并继续检查吗？", here.id, first.id},
        };
        for (const auto& f : findings)
            if (f.found && !asking.ask(name + QString::fromUtf16(f.text) + f.mine + f.theirs)) {
                tellSkipped(skipped, asking);
                return false;
            }
    }
    asking.tell(closing);
    tellSkipped(skipped, asking);
    return true;
}

bool checkEmptyNames(ado::Recordset& athletes, ui::Asking& asking) {
    if (athletes.recordCount() == 0) return false;
    for (athletes.moveFirst(); !athletes.eof(); athletes.moveNext()) {
        if (nameRead(athletes).isEmpty()) {
            asking.tell(u"运动员姓名不能为空！"_s);
            return false;
        }
    }
    asking.tell(u"已完成检查，除已提示外，未发现运动员姓名为空。"_s);
    return true;
}

QString cleanForListCheck(const QString& s) {
    QString out = vb::trim(s);
    for (const QChar c : {QChar(10), QChar(13), QChar(160), QChar(32)})
        out.remove(c);
    return out;
}

bool checkAgainstList(ado::Recordset& athletes, ListColumn which, const meet::MeetLists& lists,
                      ui::Asking& asking) {
    struct ListCheck {
        const QString& field;
        const QStringList& list;
        const char16_t* noValue;
        const char16_t* prefix;
        const char16_t* suffix;
        const char16_t* closing;
    };
    const ListCheck v = which == ListColumn::Unit
                            ? ListCheck{col::unit,
                                        lists.UnitList,
                                        u"单位栏内有空值!",
                                        u"单位名称  ",
                                        u"  超出单位表范围！继续检查吗？",
                                        u"已完成检查，除已提示外，未发现单位名称超出单位表范围。"}
                        : which == ListColumn::Event
                            ? ListCheck{col::event,
                                        lists.EventList,
                                        u"项目栏内有空值!",
                                        u"项目  ",
                                        u"  超出项目表范围！继续检查吗？",
                                        u"已完成检查，除已提示和全能子项目外，未发现项目码超出项目表范围。"}
                            : ListCheck{col::group,
                                        lists.GroupList,
                                        u"分组栏内有空值!",
                                        u"分组  ",
                                        u"  超出分组表范围！继续检查吗？",
                                        u"已完成检查，除已提示外，未发现组码超出分组表范围。"};
    if (athletes.recordCount() == 0) return false;

    // The list's own texts by their cleaned form: an entry that matches after cleaning takes the list's
    // text, so a unit registered with a blank inside its name keeps matching it exactly.
    QSet<QString> exact;
    QHash<QString, QString> byCleaned;
    for (int i = 1; i < v.list.size(); ++i) {
        const QString& item = v.list[i];
        exact.insert(item);
        const QString key = cleanForListCheck(item);
        if (!byCleaned.contains(key)) byCleaned.insert(key, item);
    }

    // A text the recordset would not take corrected is named at the end.
    vb::SkippedSteps skipped;
    for (athletes.moveFirst(); !athletes.eof(); athletes.moveNext()) {
        const vb::Variant value = athletes.value(v.field);
        if (value.isMissing()) {
            asking.tell(QString::fromUtf16(v.noValue));
            tellSkipped(skipped, asking);
            return false;
        }
        // A sub-entry's code is the split's own making; it is left as it stands.
        if (which == ListColumn::Event && meet::isSubEntry(value.text())) continue;
        const QString cleaned = cleanForListCheck(value.text());
        QString written = cleaned;
        bool found = false;
        if (exact.contains(value.text())) {
            written = value.text();
            found = true;
        } else if (const auto it = byCleaned.constFind(cleaned); it != byCleaned.cend()) {
            written = *it;
            found = true;
        }
        if (written != value.text())
            skipped.run(rowLabel(athletes) + u" 的"_s + v.field + u"改为 "_s + written,
                        [&] { athletes.setValue(v.field, vb::Variant(written)); });
        if (!found && !asking.ask(QString::fromUtf16(v.prefix) + cleaned + QString::fromUtf16(v.suffix))) {
            tellSkipped(skipped, asking);
            return false;
        }
        // A group whose code says one sex holds no pupil of the other: a boy in 初一女子组 is a slip of the
        // form, which numbering and the heats would otherwise carry on.
        if (which == ListColumn::Group && meet::contradictsGroup(athletes.value(col::sex).text(), written) &&
            !asking.ask(sexContradictionQuestion(athletes, written))) {
            tellSkipped(skipped, asking);
            return false;
        }
    }
    asking.tell(QString::fromUtf16(v.closing));
    tellSkipped(skipped, asking);
    return true;
}

bool checkIdNames(ado::Recordset& athletes, ui::Asking& asking) {
    if (athletes.recordCount() == 0) return false;
    athletes.setSort(u"ID,姓名"_s);
    std::optional<QString> lastId;
    QString firstName;
    for (const ado::Bookmark row : allRows(athletes)) {
        athletes.setBookmark(row);
        const QString id = trimmedValue(athletes, col::id);
        const QString name = nameRead(athletes);
        // Rows without an ID share nothing: each stands alone.
        if (id.isEmpty()) {
            lastId.reset();
            continue;
        }
        if (!lastId || *lastId != id) {
            lastId = id;
            firstName = name;
            continue;
        }
        if (name != firstName && !asking.ask(id + u" 同ID运动员姓名有异！继续检查吗？"_s + name + firstName))
            return false;
    }
    asking.tell(u"除有提示外，未发现不同的运动员，其运动员ID(运动员编码)相同！"_s);
    return true;
}

QString teamEventPrompt(const meet::MeetLists& lists) {
    QString list;
    for (int i = 1; i <= lists.EventCount(); ++i)
        list += vb::str(i) + u'-' + lists.EventList[i] + QChar(13);
    return u"每一个集体项目每单位只需以单位名作为姓名报名一次即可。例如，接力 不需要报各接力队员姓名。），请选择现在要检查哪个项目？输入项前的序号"_s +
           QChar(13) + QChar(13) + list;
}

bool checkTeamEvent(ado::Recordset& athletes, const meet::MeetLists& lists, const QString& answer,
                    ui::Asking& asking) {
    int slot = 0;
    try {
        slot = vb::cint(vb::val(answer));
    } catch (const vb::Error&) {
        slot = 0;
    }
    // A number outside the list checks no event, as slot 0 does.
    const QString code = slot >= 1 && slot <= lists.EventCount() ? lists.EventList[slot] : QString();
    asking.tell(u"将检查项目 ："_s + code);
    if (!code.isEmpty() && athletes.recordCount() > 0) {
        for (athletes.moveFirst(); !athletes.eof(); athletes.moveNext()) {
            const vb::Variant event = athletes.value(col::event);
            if (event.isMissing() || event.text() != code) continue;
            if (athletes.value(col::name).text() != athletes.value(col::unit).text() &&
                !asking.ask(u"发现该集体项目报名者姓名不是单位名称，继续吗？"_s))
                return false;
        }
    }
    asking.tell(u"除提示外，未发现其他不符合该集体项目姓名规定的记录。"_s);
    return true;
}

} // namespace entries
