#include "entries/Numbering.h"

#include "db/TableAthletes.h"
#include "entries/EntryRows.h"
#include "entries/UnplacedRows.h"
#include "meet/EntryRow.h"
#include "meet/EventCode.h"
#include "meet/PersonName.h"
#include "meet/Pupils.h"
#include "platform/ado/Collation.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "platform/vb/SkippedSteps.h"

#include <QSet>

#include <algorithm>
#include <tuple>
#include <utility>

using namespace Qt::StringLiterals;

namespace entries {

namespace {

namespace col = db::athletes::col;
using meet::Pupil;
using meet::RowPupil;
using meet::Sex;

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

// The rows of the recordset's present view, in its order, read without moving it, and the pupil of each.
struct ReadRows {
    std::vector<meet::EntryRow> rows;
    std::vector<RowPupil> pupils;
    explicit ReadRows(const ado::Recordset& athletes)
        : rows(meet::entryRows(athletes)), pupils(meet::pupilsOf(rows)) {}
};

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

namespace {

std::vector<NamesakesInOneEvent> namesakesIn(const ReadRows& read) {
    const auto counted = [&](std::size_t i) {
        return read.pupils[i].known() && !read.pupils[i].pupil.unit.isEmpty() &&
               !read.rows[i].trimmedEvent().isEmpty();
    };
    QSet<PupilInGroup> seen;   // every row read
    QSet<PupilInEvent> listed; // every pair found
    std::vector<NamesakesInOneEvent> pairs;
    std::vector<Pupil> pupilOfPair;
    for (std::size_t i = 0; i < read.rows.size(); ++i) {
        if (!counted(i)) continue;
        const Pupil& pupil = read.pupils[i].pupil;
        PupilInGroup key{{pupil, read.rows[i].trimmedEvent()}, read.rows[i].trimmedGroup()};
        if (seen.contains(key) && !listed.contains(key.inEvent)) {
            pairs.push_back({pupil.unit, pupil.name, meet::sexLabel(pupil.sex), key.inEvent.event, {}});
            pupilOfPair.push_back(pupil);
            listed.insert(key.inEvent);
        }
        seen.insert(std::move(key));
    }
    if (pairs.empty()) return pairs;
    // The events of the pupils of a pair, each once.
    QHash<Pupil, QStringList> eventsOf;
    for (const Pupil& p : pupilOfPair)
        eventsOf.insert(p, {});
    for (std::size_t i = 0; i < read.rows.size(); ++i)
        if (counted(i))
            if (const auto events = eventsOf.find(read.pupils[i].pupil);
                events != eventsOf.end() && !events->contains(read.rows[i].trimmedEvent()))
                *events << read.rows[i].trimmedEvent();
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

const QString unitUnread = QStringLiteral("单位只有空格或看不见的字符，读不出单位");

// Why numbering passes over a row, or the empty text when it numbers it (a unit without a code aside).
QString whyPassedOver(const meet::EntryRow& row, const RowPupil& who, bool oddEven) {
    if (who.pupil.unit.isEmpty()) return meet::textOf(row.unit).isEmpty() ? u"单位为空"_s : unitUnread;
    if (QString why = whyNobodys(row, who); !why.isEmpty()) return why;
    if (oddEven && who.pupil.sex == Sex::Neither)
        return sexSaid(row) + u"，本单位同名的报名也都没有填男或女，规则1不知该用男生还是女生的序号"_s;
    return {};
}

// Why numbering passes over a row whose unit has no code though the table holds it: the row's unit
// differs from a unit of the table only by blanks or characters nobody sees ("五年级二班" typed with a
// full-width space after it), a difference the teacher cannot see. The empty text for a unit the table
// lacks, or holds without a code: that stops numbering with its message. `asRead` are the table's units by
// their names as read, made when first needed.
QString whyNotTheTablesUnit(const QString& unit, const QHash<QString, QString>& codes,
                            QHash<QString, QString>& asRead) {
    if (codes.contains(unit)) return {};
    if (asRead.isEmpty())
        for (auto it = codes.cbegin(); it != codes.cend(); ++it) {
            // Of two forms of one unit in the table the shorter is named, the trimmed one.
            const QString read = meet::personName(it.key());
            if (const auto found = asRead.constFind(read);
                found == asRead.cend() || it.key().size() < found->size())
                asRead.insert(read, it.key());
        }
    const auto found = asRead.constFind(meet::personName(unit));
    if (found == asRead.cend()) return {};
    return u"单位“"_s + unit + u"”与单位表中的“"_s + *found +
           u"”只差空格或看不见的字符，请改为单位表中的写法"_s;
}

// The same-name repair's word on the rows it leaves apart, of the rows it walked: the pupils of one name
// in two units or of two sexes, each with the code he keeps (that of his row `idRow` gives), and the rows
// that may be either of a boy and a girl. Empty when there are none.
QString leftApart(const ReadRows& read, std::size_t walked, const QHash<Pupil, std::size_t>& idRow) {
    // A name's rows may sort apart (a form with an odd blank): its pupils are gathered by the name as read.
    QHash<QString, std::vector<const Pupil*>> pupilsOf;
    QStringList names; // in the order of the walk
    vb::SkippedSteps either;
    for (std::size_t i = 0; i < walked; ++i) {
        const RowPupil& who = read.pupils[i];
        if (who.eitherOfTwo) either.note(rowNamed(read.rows[i], who), whyNobodys(read.rows[i], who));
        // A relay's entries are teams under their class's name, not pupils: no namesakes to name.
        if (!who.known() || meet::isRelay(meet::textOf(read.rows[i].event))) continue;
        auto pupils = pupilsOf.find(who.pupil.name);
        if (pupils == pupilsOf.end()) {
            names << who.pupil.name;
            pupils = pupilsOf.insert(who.pupil.name, {});
        }
        if (std::none_of(pupils->begin(), pupils->end(), [&](const Pupil* p) { return *p == who.pupil; }))
            pupils->push_back(&who.pupil);
    }
    QStringList namesakes;
    for (const QString& name : names) {
        const std::vector<const Pupil*>& pupils = pupilsOf[name];
        if (pupils.size() < 2) continue;
        QStringList each;
        for (const Pupil* p : pupils)
            each << p->unit + u' ' + (p->sex == Sex::Neither ? u"性别不详"_s : meet::sexLabel(p->sex)) +
                        u' ' + vb::trim(meet::textOf(read.rows[idRow.value(*p)].id));
        namesakes << name + u"："_s + each.join(u'、');
    }
    QString message;
    if (!namesakes.isEmpty())
        message = u"以下同名的运动员单位或性别不同，是不同的人，各自保留编码，没有改为同一编码：\n"_s +
                  namesakes.join(u'\n');
    if (!either.isEmpty())
        message += (message.isEmpty() ? QString() : u"\n\n"_s) +
                   either.report(u"以下报名行分不清是哪一位运动员的，编码没有修正，请填好性别后再修正："_s);
    return message;
}

} // namespace

std::vector<NamesakesInOneEvent> namesakesInOneEvent(const ado::Recordset& athletes) {
    return namesakesIn(ReadRows(athletes));
}

NumberingEnd numberAthletes(ado::Recordset& athletes, NumberingRule rule,
                            const QHash<QString, QString>& codes, ui::Asking& asking) {
    // The rows are read once, in the order numbering walks them; while namesakes stand the sort stays.
    const QString sortBefore = athletes.sort();
    athletes.setSort(u"单位,姓名"_s);
    const ReadRows read(athletes);
    if (const std::vector<NamesakesInOneEvent> pairs = namesakesIn(read); !pairs.empty()) {
        athletes.setSort(sortBefore);
        asking.tell(namesakesMessage(pairs));
        return NumberingEnd::StoppedForNamesakes;
    }
    const bool oddEven = rule == NumberingRule::OddEvenThreeDigits;
    const QList<ado::Bookmark> rows = allRows(athletes);
    const std::size_t n = read.rows.size();

    // Before a code is given: which rows are passed over, and where numbering stops for a unit without a
    // code. The codes those rows keep, and the rows from the stop on keep, are given to nobody else: a row
    // passed over is still a pupil's entry, whose code may be on a list already. The codes kept are compared
    // as names are read: 52019 kept with a full-width space after it is 52019. A row whose unit or name
    // reads as none is left as stored; the other rows passed over are stored cleaned.
    std::vector<QString> why(n);
    std::vector<char> untouched(n);
    std::size_t stopAt = n;
    QString unitCode; // of the unit of the row before
    const QString* unitOfCode = nullptr;
    QHash<QString, QString> unitsAsRead;
    QSet<QString> kept;
    for (std::size_t i = 0; i < n; ++i) {
        const RowPupil& who = read.pupils[i];
        why[i] = whyPassedOver(read.rows[i], who, oddEven);
        untouched[i] = who.pupil.unit.isEmpty() || who.pupil.name.isEmpty();
        if (why[i].isEmpty() && stopAt == n) {
            const QString& unit = who.pupil.unit;
            if (!unitOfCode || *unitOfCode != unit) {
                unitCode = vb::trim(codes.value(unit, u"0"_s));
                unitOfCode = &unit;
            }
            if (unitCode.isEmpty() || unitCode == u"0"_s) {
                if (meet::personName(unit).isEmpty()) {
                    why[i] = unitUnread;
                    untouched[i] = 1;
                } else if (why[i] = whyNotTheTablesUnit(unit, codes, unitsAsRead); why[i].isEmpty()) {
                    stopAt = i;
                }
            }
        }
        if ((!why[i].isEmpty() || i >= stopAt) && read.rows[i].id)
            kept.insert(meet::personName(*read.rows[i].id));
    }

    // Serials are given in the order of unit and name, each pupil his at his first row; his other rows (a
    // name stored with an odd blank, a boy and a girl of one name) need not stand beside it.
    struct Series {
        long long male = 1, female = 2, shared = 1;
    };
    QHash<QString, Series> seriesOf; // by unit
    QHash<Pupil, QString> codeOf;
    // The next code of a series, passing over the codes kept.
    const auto nextCode = [&](long long& serial, long long step) {
        for (;;) {
            QString id = unitCode + vb::zeroPad(std::exchange(serial, serial + step), oddEven ? 3 : 2);
            if (!kept.contains(id)) return id;
        }
    };
    // A value the recordset would not take leaves the athlete as he was; he is named at the end. A value
    // the row holds already is not written again.
    vb::SkippedSteps skipped;
    const auto write = [&](const QString& field, const meet::Cell& stored, const QString& value) {
        if (stored && *stored == value) return;
        try {
            athletes.setValue(field, vb::Variant(value));
        } catch (const vb::Error& e) {
            skipped.note(rowLabel(athletes) + u" 的"_s + field, e);
        }
    };
    vb::SkippedSteps passedOver;
    unitOfCode = nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        const meet::EntryRow& row = read.rows[i];
        const RowPupil& who = read.pupils[i];
        if (untouched[i]) {
            passedOver.note(rowNamed(row, who), why[i]);
            continue;
        }
        athletes.setBookmark(rows[qsizetype(i)]);
        if (oddEven && row.sex) write(col::sex, row.sex, meet::cleanedPart(*row.sex));
        write(col::name, row.name, who.pupil.name);
        write(col::unit, row.unit, who.pupil.unit);
        if (!why[i].isEmpty()) {
            passedOver.note(rowNamed(row, who), why[i]);
            continue;
        }
        if (i == stopAt) {
            asking.tell(who.pupil.unit + u"  的单位代号尚未确定，请重新打开单位输入表进行输入！"_s);
            break;
        }
        if (!unitOfCode || *unitOfCode != who.pupil.unit) {
            unitCode = vb::trim(codes.value(who.pupil.unit));
            unitOfCode = &who.pupil.unit;
        }
        auto found = codeOf.constFind(who.pupil);
        if (found == codeOf.constEnd()) {
            Series& s = seriesOf[who.pupil.unit];
            found = codeOf.insert(who.pupil, !oddEven                     ? nextCode(s.shared, 1)
                                             : who.pupil.sex == Sex::Male ? nextCode(s.male, 2)
                                                                          : nextCode(s.female, 2));
        }
        write(col::id, row.id, *found);
    }
    if (!passedOver.isEmpty())
        asking.tell(passedOver.report(u"以下报名行没有编码，保留原有编码（这些编码不会编给别的运动员），"
                                      u"改正后再自动编号："_s));
    tellSkipped(skipped, asking);
    return stopAt < n ? NumberingEnd::StoppedForUnitCode : NumberingEnd::Completed;
}

bool repairSameNameIds(ado::Recordset& athletes, ui::Asking& asking) {
    athletes.setSort(sortKey::byNameEvent);
    const QList<ado::Bookmark> rows = allRows(athletes);
    const ReadRows read(athletes);
    const int eventColumn = athletes.fieldIndex(col::event);

    // The walk stops at the first row without a name or an ID (or one that reads as none); the rows before
    // it are repaired. Each pupil takes the ID of his row whose event code sorts first: a name stored with an
    // odd blank need not stand beside the same name stored without.
    QString stop;
    std::size_t reached = 0;
    QHash<Pupil, std::size_t> firstOf; // the row whose ID the pupil takes
    for (; reached < read.rows.size(); ++reached) {
        const meet::EntryRow& entry = read.rows[reached];
        const RowPupil& who = read.pupils[reached];
        if (who.pupil.name.isEmpty()) {
            stop = u"运动员姓名有空值!"_s;
            break;
        }
        // A cleared cell is no ID either: the pupil's other rows would take nothing as their code.
        if (!entry.id || meet::personName(*entry.id).isEmpty()) {
            stop = u"运动员编码有空值!"_s;
            break;
        }
        if (!who.known()) continue;
        // Rows of one name as stored come in the order of their events: only another form of the name
        // needs its event compared.
        const auto first = firstOf.constFind(who.pupil);
        if (first == firstOf.constEnd() ||
            (eventColumn >= 0 && read.rows[*first].name != entry.name &&
             ado::compareValues(athletes.viewValue(int(reached), eventColumn),
                                athletes.viewValue(int(*first), eventColumn)) < 0))
            firstOf.insert(who.pupil, reached);
    }

    // An ID the recordset would not take leaves the athlete's own; he is named at the end.
    vb::SkippedSteps skipped;
    for (std::size_t r = 0; r < reached; ++r) {
        const RowPupil& who = read.pupils[r];
        if (!who.known()) continue;
        const QString id = vb::trim(*read.rows[r].id);
        const QString firstId = vb::trim(*read.rows[firstOf.value(who.pupil)].id);
        if (id == firstId) continue;
        athletes.setBookmark(rows[qsizetype(r)]);
        skipped.run(rowLabel(athletes) + u" 的编码改为 "_s + firstId,
                    [&] { athletes.setValue(col::id, vb::Variant(firstId)); });
    }
    if (!stop.isEmpty()) {
        // The grid stands on the row without a name or an ID, as the walk left it.
        athletes.setBookmark(rows[qsizetype(reached)]);
        asking.tell(stop);
    }
    if (const QString apart = leftApart(read, reached, firstOf); !apart.isEmpty()) asking.tell(apart);
    tellSkipped(skipped, asking);
    return stop.isEmpty();
}

} // namespace entries
