#include "entries/Numbering.h"

#include "db/TableAthletes.h"
#include "entries/EntryRows.h"
#include "meet/EntryRow.h"
#include "meet/PersonName.h"
#include "platform/ado/Collation.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Runtime.h"

#include <QSet>

#include <algorithm>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace entries {

namespace {

namespace col = db::athletes::col;

enum class Sex { Neither = 0, Male = 1, Female = 2 };

// A 性别 that contains "男" is male, else one that contains "女" female, whatever else it says ("男子").
Sex sexOf(const QString& cleanedSex) {
    if (cleanedSex.contains(u'男')) return Sex::Male;
    if (cleanedSex.contains(u'女')) return Sex::Female;
    return Sex::Neither;
}

QString sexLabel(Sex sex) {
    return sex == Sex::Male ? u"男"_s : sex == Sex::Female ? u"女"_s : QString();
}

// A row of 运动员 as numbering reads it: the unit and sex cleaned, the name as meet::personName reads it,
// the event and group trimmed.
struct PupilRow {
    // Null; a name also when it reads as none.
    bool unitMissing = false, nameMissing = false, sexMissing = false;
    QString unit, name, sex, event, group;
    // The pupil's sex: the row's own; for a row whose sex is neither, the sex of the one pupil of its unit
    // and name whose rows say it (Neither when no row says it).
    Sex pupilSex = Sex::Neither;
    // The row's sex is neither, and its unit has a boy and a girl of its name: whose entry it is, nobody can
    // say.
    bool eitherPupil = false;
};

// A unit and a name: the rows that may be one pupil.
using UnitAndName = std::pair<QString, QString>;

UnitAndName unitAndName(const PupilRow& r) {
    return {r.unit, r.name};
}

// Numbering's pupil: one unit, one name and one sex. Kept as its parts, not joined into one text: every row
// is looked up by it.
struct Pupil {
    QString unit, name;
    Sex sex;
    bool operator==(const Pupil&) const = default;
    friend size_t qHash(const Pupil& p, size_t seed = 0) {
        return qHashMulti(seed, p.unit, p.name, int(p.sex));
    }
};

Pupil pupilOf(const PupilRow& r) {
    return {r.unit, r.name, r.pupilSex};
}

// A pupil in one event, and in one group of it.
struct PupilInEvent {
    Pupil pupil;
    QString event;
    bool operator==(const PupilInEvent&) const = default;
    friend size_t qHash(const PupilInEvent& p, size_t seed = 0) { return qHashMulti(seed, p.pupil, p.event); }
};
struct PupilInGroup {
    PupilInEvent inEvent;
    QString group;
    bool operator==(const PupilInGroup&) const = default;
    friend size_t qHash(const PupilInGroup& p, size_t seed = 0) {
        return qHashMulti(seed, p.inEvent, p.group);
    }
};

// The rows of the recordset's present view, in its order, read without moving it. A pupil whose sex some of
// his rows leave out is still one pupil: those rows are his when his name has one sex in the unit.
std::vector<PupilRow> readPupils(const ado::Recordset& athletes) {
    const meet::EntryReader reader(athletes);
    const int sexColumn = athletes.fieldIndex(col::sex);
    std::vector<PupilRow> rows;
    rows.reserve(athletes.recordCount());
    QHash<UnitAndName, int> sexesOf; // the sexes its rows say, one bit each
    for (int r = 0; r < athletes.recordCount(); ++r) {
        const meet::EntryRow entry = reader.row(r);
        const meet::Cell sex = sexColumn < 0 ? std::nullopt : meet::cellOf(athletes.viewValue(r, sexColumn));
        PupilRow p;
        p.unitMissing = !entry.unit;
        p.sexMissing = !sex;
        p.unit = cleanForNumbering(meet::textOf(entry.unit));
        p.name = meet::personName(meet::textOf(entry.name));
        p.nameMissing = p.name.isEmpty();
        p.sex = cleanForNumbering(meet::textOf(sex));
        p.event = entry.trimmedEvent();
        p.group = entry.trimmedGroup();
        p.pupilSex = sexOf(p.sex);
        if (!p.nameMissing) sexesOf[unitAndName(p)] |= int(p.pupilSex);
        rows.push_back(std::move(p));
    }
    for (PupilRow& p : rows) {
        if (p.nameMissing || p.pupilSex != Sex::Neither) continue;
        const int said = sexesOf.value(unitAndName(p));
        if (said == (int(Sex::Male) | int(Sex::Female)))
            p.eitherPupil = true;
        else
            p.pupilSex = Sex(said);
    }
    return rows;
}

QString namesakesMessage(const std::vector<NamesakesInOneEvent>& pairs) {
    QString message = u"以下同一单位的运动员同名、同性别、同组，又报了同一项目，应是不同的运动员，"
                      u"自动编号不能给他们同一个编码："_s;
    for (const NamesakesInOneEvent& p : pairs) {
        message +=
            u'\n' + p.unit + u' ' + p.name + (p.sex.isEmpty() ? QString() : u' ' + p.sex) + u' ' + p.event;
        if (!p.otherEvents.isEmpty()) message += u"（此姓名还报了："_s + p.otherEvents.join(u'、') + u'）';
    }
    const QString& example = pairs.front().name;
    return message + u"\n请在报名表中为同名的运动员另取别名加以区分（可在姓名后加A、B、C等字符，如 "_s +
           example + u"A、"_s + example +
           u"B）。一名运动员改名，要改他报的每一个项目（如他的每条报名都改为 "_s + example +
           u"A），没改的报名仍与另一人同名，会得到另一人的编码。改好后再进行自动编号。"
           u"本次没有给任何运动员编号。"_s;
}

} // namespace

QString cleanForNumbering(const QString& s) {
    QString out = vb::trim(s);
    out.remove(QChar(10));
    out.remove(QChar(13));
    return out;
}

std::vector<NamesakesInOneEvent> namesakesInOneEvent(const ado::Recordset& athletes) {
    const std::vector<PupilRow> rows = readPupils(athletes);
    const auto counted = [](const PupilRow& r) {
        return !r.unit.isEmpty() && !r.nameMissing && !r.event.isEmpty() && !r.eitherPupil;
    };
    QSet<PupilInGroup> seen;   // every row read
    QSet<PupilInEvent> listed; // every pair found
    std::vector<NamesakesInOneEvent> pairs;
    std::vector<Pupil> pupilOfPair;
    for (const PupilRow& r : rows) {
        if (!counted(r)) continue;
        PupilInGroup key{{pupilOf(r), r.event}, r.group};
        if (seen.contains(key) && !listed.contains(key.inEvent)) {
            pairs.push_back({r.unit, r.name, sexLabel(r.pupilSex), r.event, {}});
            pupilOfPair.push_back(key.inEvent.pupil);
            listed.insert(key.inEvent);
        }
        seen.insert(std::move(key));
    }
    if (pairs.empty()) return pairs;
    // The events of the pupils of a pair, each once.
    QHash<Pupil, QStringList> eventsOf;
    for (const Pupil& p : pupilOfPair)
        eventsOf.insert(p, {});
    for (const PupilRow& r : rows)
        if (counted(r))
            if (const auto events = eventsOf.find(pupilOf(r));
                events != eventsOf.end() && !events->contains(r.event))
                *events << r.event;
    const auto byText = [](const QString& a, const QString& b) { return ado::compareTexts(a, b) < 0; };
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        QStringList others = eventsOf.value(pupilOfPair[i]);
        others.removeOne(pairs[i].event);
        std::stable_sort(others.begin(), others.end(), byText);
        pairs[i].otherEvents = others;
    }
    std::stable_sort(pairs.begin(), pairs.end(),
                     [](const NamesakesInOneEvent& a, const NamesakesInOneEvent& b) {
                         for (const auto& [x, y] : {std::tie(a.unit, b.unit), std::tie(a.name, b.name),
                                                    std::tie(a.sex, b.sex), std::tie(a.event, b.event)})
                             if (const int c = ado::compareTexts(x, y); c != 0) return c < 0;
                         return false;
                     });
    return pairs;
}

NumberingEnd numberAthletes(ado::Recordset& athletes, NumberingRule rule,
                            const QHash<QString, QString>& codes, ui::Asking& asking) {
    if (const std::vector<NamesakesInOneEvent> pairs = namesakesInOneEvent(athletes); !pairs.empty()) {
        asking.tell(namesakesMessage(pairs));
        return NumberingEnd::StoppedForNamesakes;
    }
    const bool oddEven = rule == NumberingRule::OddEvenThreeDigits;
    athletes.setSort(u"单位,姓名"_s);
    const QList<ado::Bookmark> rows = allRows(athletes);
    const std::vector<PupilRow> read = readPupils(athletes);

    // Serials are given in the order of unit and name, each pupil his at his first row; his other rows (a
    // name stored with an odd blank, a boy and a girl of one name) need not stand beside it.
    struct Series {
        long long male = 1, female = 2, shared = 1;
    };
    QHash<QString, Series> seriesOf; // by unit
    QHash<Pupil, long long> serialOf;
    // A value the recordset would not take leaves the athlete as he was; he is named at the end.
    vb::SkippedSteps skipped;
    const auto write = [&](const QString& field, const QString& value) {
        skipped.run(rowLabel(athletes) + u" 的"_s + field,
                    [&] { athletes.setValue(field, vb::Variant(value)); });
    };

    for (qsizetype i = 0; i < rows.size(); ++i) {
        const PupilRow& p = read[std::size_t(i)];
        athletes.setBookmark(rows[i]);
        if (p.unitMissing || p.nameMissing || (oddEven && p.sexMissing)) {
            asking.tell(oddEven ? u"单位为空或者性别为空的行运动员将不能编码。"_s
                                : u"单位为空或者姓名为空的行运动员将不能编码。"_s);
            continue;
        }
        if (oddEven) write(col::sex, p.sex);
        write(col::name, p.name);
        write(col::unit, p.unit);
        if (p.eitherPupil) {
            asking.tell(p.unit + u" 有男、女两名 "_s + p.name + u"，"_s + p.event +
                        u" 一行的性别既不是男也不是女，分不清是哪一位，该行运动员将不能编码。"_s);
            continue;
        }
        if (oddEven && p.pupilSex == Sex::Neither) continue;

        const Pupil pupil = pupilOf(p);
        auto found = serialOf.constFind(pupil);
        if (found == serialOf.constEnd()) {
            Series& s = seriesOf[p.unit];
            const long long serial = !oddEven                  ? s.shared++
                                     : p.pupilSex == Sex::Male ? std::exchange(s.male, s.male + 2)
                                                               : std::exchange(s.female, s.female + 2);
            found = serialOf.insert(pupil, serial);
        }

        const QString code = vb::trim(codes.value(p.unit, u"0"_s));
        if (code.isEmpty() || code == u"0"_s) {
            asking.tell(p.unit + u"  的单位代号尚未确定，请重新打开单位输入表进行输入！"_s);
            tellSkipped(skipped, asking);
            return NumberingEnd::StoppedForUnitCode;
        }
        write(col::id, code + vb::zeroPad(*found, oddEven ? 3 : 2));
    }
    tellSkipped(skipped, asking);
    return NumberingEnd::Completed;
}

bool repairSameNameIds(ado::Recordset& athletes, ui::Asking& asking) {
    athletes.setSort(sortKey::byNameEvent);
    const QList<ado::Bookmark> rows = allRows(athletes);
    const meet::EntryReader reader(athletes);
    const int eventColumn = athletes.fieldIndex(col::event);

    // The walk stops at the first row without a name or an ID; the rows before it are repaired. Each name
    // (as read) takes the ID of its row whose event code sorts first: a name stored with an odd blank need
    // not stand beside the same name stored without.
    QString stop;
    std::vector<std::pair<QString, QString>> nameAndId;
    std::vector<QString> stored; // each row's name as stored
    QHash<QString, int> firstOf; // by name: the row whose ID it takes
    for (int r = 0; r < rows.size(); ++r) {
        const meet::EntryRow entry = reader.row(r);
        stored.push_back(meet::textOf(entry.name));
        const QString name = meet::personName(stored.back());
        if (name.isEmpty()) {
            stop = u"运动员姓名有空值!"_s;
            break;
        }
        if (!entry.id) {
            stop = u"运动员编码有空值!"_s;
            break;
        }
        nameAndId.emplace_back(name, vb::trim(*entry.id));
        // Rows of one name as stored come in the order of their events: only another form of the name
        // needs its event compared.
        const auto first = firstOf.constFind(name);
        if (first == firstOf.constEnd() || (eventColumn >= 0 && stored[size_t(*first)] != stored.back() &&
                                            ado::compareValues(athletes.viewValue(r, eventColumn),
                                                               athletes.viewValue(*first, eventColumn)) < 0))
            firstOf.insert(name, r);
    }

    // An ID the recordset would not take leaves the athlete's own; he is named at the end.
    vb::SkippedSteps skipped;
    for (std::size_t r = 0; r < nameAndId.size(); ++r) {
        const auto& [name, id] = nameAndId[r];
        const QString& firstId = nameAndId[std::size_t(firstOf.value(name))].second;
        if (id == firstId) continue;
        athletes.setBookmark(rows[qsizetype(r)]);
        skipped.run(rowLabel(athletes) + u" 的编码改为 "_s + firstId,
                    [&] { athletes.setValue(col::id, vb::Variant(firstId)); });
    }
    if (!stop.isEmpty()) {
        // The grid stands on the row without a name or an ID, as the walk left it.
        athletes.setBookmark(rows[qsizetype(nameAndId.size())]);
        asking.tell(stop);
    }
    tellSkipped(skipped, asking);
    return stop.isEmpty();
}

} // namespace entries
