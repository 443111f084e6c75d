/*
 * Decides which entry rows belong to the same pupil and groups them. pupilsOf cleans each row's
 * unit, name and sex, then settles a missing sex from other rows of the same unit and name;
 * rowsByPupil numbers the pupils and lays their rows out in one array. Grouping compares the sex
 * too, so it has to work on the settled result.
 */
#include "meet/Pupils.h"

#include "meet/PersonName.h"
#include "platform/vb/Runtime.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace meet {

Sex sexOf(const QString& sex) {
    if (sex.contains(u'男')) return Sex::Male;
    if (sex.contains(u'女')) return Sex::Female;
    return Sex::Neither;
}

QString sexLabel(Sex sex) {
    return sex == Sex::Male ? u"男"_s : sex == Sex::Female ? u"女"_s : QString();
}

QString cleanedPart(const QString& text) {
    QString out = vb::trim(text);
    // Most texts hold no line break: left shared, not copied.
    if (out.contains(QChar(10))) out.remove(QChar(10));
    if (out.contains(QChar(13))) out.remove(QChar(13));
    return out;
}

std::vector<RowPupil> pupilsOf(const std::vector<EntryRow>& rows) {
    std::vector<RowPupil> pupils(rows.size());
    std::vector<std::size_t> sexless;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Pupil& p = pupils[i].pupil;
        p.unit = cleanedPart(textOf(rows[i].unit));
        p.name = personName(textOf(rows[i].name));
        p.sex = sexOf(textOf(rows[i].sex));
        // A row without a name is nobody's, so its sex is not looked up.
        if (p.sex == Sex::Neither && !p.name.isEmpty()) sexless.push_back(i);
    }
    if (sexless.empty()) return pupils;

    // The sexes the rows of a sexless row's unit and name say, one bit each: only those names are looked at.
    using UnitAndName = std::pair<QString, QString>;
    QHash<UnitAndName, int> said;
    for (const std::size_t i : sexless)
        said.insert({pupils[i].pupil.unit, pupils[i].pupil.name}, 0);
    for (const RowPupil& r : pupils)
        if (r.pupil.sex != Sex::Neither)
            if (const auto it = said.find({r.pupil.unit, r.pupil.name}); it != said.end())
                *it |= int(r.pupil.sex);
    for (const std::size_t i : sexless) {
        RowPupil& r = pupils[i];
        // The bits rely on Male being 1 and Female 2: both together give 3, while 0, 1 and 2 are
        // values of Sex themselves and are cast straight back.
        const int sexes = said.value({r.pupil.unit, r.pupil.name});
        if (sexes == (int(Sex::Male) | int(Sex::Female)))
            r.eitherOfTwo = true;
        else
            r.pupil.sex = Sex(sexes);
    }
    return pupils;
}

RowsByPupil rowsByPupil(const std::vector<RowPupil>& pupils) {
    RowsByPupil out;
    out.pupilOf.assign(pupils.size(), RowsByPupil::nobody);
    QHash<Pupil, int> at;
    at.reserve(qsizetype(pupils.size()));
    // Each row's pupil, and how many rows each has (one place on, for the running sum below).
    out.first.push_back(0);
    for (std::size_t i = 0; i < pupils.size(); ++i) {
        if (!pupils[i].known()) continue;
        auto it = at.find(pupils[i].pupil);
        if (it == at.end()) {
            // The list holds one entry more than there are pupils so far, so its size less one is
            // the next free number.
            it = at.insert(pupils[i].pupil, int(out.first.size()) - 1);
            out.first.push_back(0);
        }
        out.pupilOf[i] = *it;
        ++out.first[std::size_t(*it) + 1];
    }
    // Turns the counts into starting places. Rows of pupils A, B, A leave 0, 2, 1 here, which
    // becomes 0, 2, 3, and the rows are then laid out as 0, 2, 1.
    for (std::size_t p = 1; p < out.first.size(); ++p)
        out.first[p] += out.first[p - 1];
    out.rows.resize(out.first.back());
    // A moving copy of the starts, because rowsOf still needs the originals; going through the
    // rows in order keeps each pupil's rows in order.
    std::vector<std::size_t> next(out.first.begin(), out.first.end() - 1);
    for (std::size_t i = 0; i < pupils.size(); ++i)
        if (const int p = out.pupilOf[i]; p != RowsByPupil::nobody) out.rows[next[std::size_t(p)]++] = i;
    return out;
}

} // namespace meet
