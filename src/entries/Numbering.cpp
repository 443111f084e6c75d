#include "entries/Numbering.h"

#include "db/TableAthletes.h"
#include "entries/EntryRows.h"
#include "meet/EntryRow.h"
#include "platform/ado/Collation.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Runtime.h"

#include <QSet>

#include <algorithm>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace entries {

namespace {
namespace col = db::athletes::col;
}

QString cleanForNumbering(const QString& s) {
    QString out = vb::trim(s);
    out.remove(QChar(10));
    out.remove(QChar(13));
    return out;
}

std::vector<NamesakesInOneEvent> namesakesInOneEvent(const ado::Recordset& athletes) {
    const meet::EntryReader reader(athletes);
    const int sexColumn = athletes.fieldIndex(col::sex);
    QSet<QString> seen;   // unit, name, event, sex and group of every row read
    QSet<QString> listed; // unit, name and event of every pair found
    std::vector<NamesakesInOneEvent> pairs;
    for (int r = 0; r < athletes.recordCount(); ++r) {
        const meet::EntryRow row = reader.row(r);
        const QString event = meet::trimmedText(row.event);
        if (!meet::hasText(row.unit) || !meet::hasText(row.name) || event.isEmpty()) continue;
        const QString unit = cleanForNumbering(*row.unit), name = cleanForNumbering(*row.name);
        const meet::Cell sex = sexColumn < 0 ? std::nullopt : meet::cellOf(athletes.viewValue(r, sexColumn));
        const QChar gap(0x1f);
        const QString pupil = unit + gap + name + gap + event;
        const QString key =
            pupil + gap + cleanForNumbering(meet::textOf(sex)) + gap + meet::trimmedText(row.group);
        if (seen.contains(key) && !listed.contains(pupil)) {
            pairs.push_back({unit, name, event});
            listed.insert(pupil);
        }
        seen.insert(key);
    }
    std::stable_sort(
        pairs.begin(), pairs.end(), [](const NamesakesInOneEvent& a, const NamesakesInOneEvent& b) {
            for (const auto& [x, y] :
                 {std::tie(a.unit, b.unit), std::tie(a.name, b.name), std::tie(a.event, b.event)})
                if (const int c = ado::compareTexts(x, y); c != 0) return c < 0;
            return false;
        });
    return pairs;
}

NumberingEnd numberAthletes(ado::Recordset& athletes, NumberingRule rule,
                            const QHash<QString, QString>& codes, ui::Asking& asking) {
    if (const std::vector<NamesakesInOneEvent> pairs = namesakesInOneEvent(athletes); !pairs.empty()) {
        QString message = u"以下同一单位的运动员同名、同性别、同组，又报了同一项目，应是不同的运动员，"
                          u"自动编号不能给他们同一个编码："_s;
        for (const NamesakesInOneEvent& p : pairs)
            message += u'\n' + p.unit + u' ' + p.name + u' ' + p.event;
        const QString& example = pairs.front().name;
        asking.tell(message +
                    u"\n请在报名表中为同名的运动员另取别名加以区分（可在姓名后加A、B、C等字符，如 "_s +
                    example + u"A、"_s + example + u"B），再进行自动编号。本次没有给任何运动员编号。"_s);
        return NumberingEnd::StoppedForNamesakes;
    }
    const bool oddEven = rule == NumberingRule::OddEvenThreeDigits;
    athletes.setSort(u"单位,姓名"_s);
    const QList<ado::Bookmark> rows = allRows(athletes);

    std::optional<QString> lastUnit; // of the last numbered row; none before the first
    QString lastName;
    long long serial = 0;
    long long nextMale = 1;
    long long nextFemale = 2;
    long long nextShared = 1;
    // A value the recordset would not take leaves the athlete as he was; he is named at the end.
    vb::SkippedSteps skipped;
    const auto write = [&](const QString& field, const QString& value) {
        skipped.run(rowLabel(athletes) + u" 的"_s + field,
                    [&] { athletes.setValue(field, vb::Variant(value)); });
    };

    for (const ado::Bookmark row : rows) {
        athletes.setBookmark(row);
        const vb::Variant unitValue = athletes.value(col::unit);
        const vb::Variant nameValue = athletes.value(col::name);
        const vb::Variant sexValue = athletes.value(col::sex);
        if (unitValue.isMissing() || nameValue.isMissing() || (oddEven && sexValue.isMissing())) {
            asking.tell(oddEven ? u"单位为空或者性别为空的行运动员将不能编码。"_s
                                : u"单位为空或者姓名为空的行运动员将不能编码。"_s);
            continue;
        }
        const QString unit = cleanForNumbering(unitValue.text());
        const QString name = cleanForNumbering(nameValue.text());
        const QString sex = oddEven ? cleanForNumbering(sexValue.text()) : QString();
        if (oddEven) write(col::sex, sex);
        write(col::name, name);
        write(col::unit, unit);

        const bool newUnit = !lastUnit || *lastUnit != unit;
        const bool newAthlete = newUnit || lastName != name;
        if (newAthlete) {
            if (oddEven) {
                const bool male = sex.contains(u'男');
                const bool female = sex.contains(u'女');
                if (!male && !female) continue;
                if (newUnit) {
                    nextMale = 1;
                    nextFemale = 2;
                }
                if (male) {
                    serial = nextMale;
                    nextMale += 2;
                } else {
                    serial = nextFemale;
                    nextFemale += 2;
                }
            } else {
                if (newUnit) nextShared = 1;
                serial = nextShared++;
            }
            lastUnit = unit;
            lastName = name;
        }

        const QString code = vb::trim(codes.value(unit, u"0"_s));
        if (code.isEmpty() || code == u"0"_s) {
            asking.tell(unit + u"  的单位代号尚未确定，请重新打开单位输入表进行输入！"_s);
            tellSkipped(skipped, asking);
            return NumberingEnd::StoppedForUnitCode;
        }
        write(col::id, code + vb::zeroPad(serial, oddEven ? 3 : 2));
    }
    tellSkipped(skipped, asking);
    return NumberingEnd::Completed;
}

bool repairSameNameIds(ado::Recordset& athletes, ui::Asking& asking) {
    athletes.setSort(sortKey::byNameEvent);
    const QList<ado::Bookmark> rows = allRows(athletes);
    std::optional<QString> lastName;
    QString firstId;
    // An ID the recordset would not take leaves the athlete's own; he is named at the end.
    vb::SkippedSteps skipped;
    for (const ado::Bookmark row : rows) {
        athletes.setBookmark(row);
        const vb::Variant nameValue = athletes.value(col::name);
        if (nameValue.isMissing()) {
            asking.tell(u"运动员姓名有空值!"_s);
            tellSkipped(skipped, asking);
            return false;
        }
        const vb::Variant idValue = athletes.value(col::id);
        if (idValue.isMissing()) {
            asking.tell(u"运动员编码有空值!"_s);
            tellSkipped(skipped, asking);
            return false;
        }
        const QString name = vb::trim(nameValue.text());
        const QString id = vb::trim(idValue.text());
        if (!lastName || *lastName != name) {
            lastName = name;
            firstId = id;
        } else if (id != firstId) {
            skipped.run(rowLabel(athletes) + u" 的编码改为 "_s + firstId,
                        [&] { athletes.setValue(col::id, vb::Variant(firstId)); });
        }
    }
    tellSkipped(skipped, asking);
    return true;
}

} // namespace entries
