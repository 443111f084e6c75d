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
    for (std::size_t i = 0; i < pupils.size(); ++i) {
        if (!pupils[i].known()) continue;
        auto it = at.find(pupils[i].pupil);
        if (it == at.end()) {
            it = at.insert(pupils[i].pupil, int(out.rows.size()));
            out.rows.emplace_back();
        }
        out.rows[std::size_t(*it)].push_back(i);
        out.pupilOf[i] = *it;
    }
    return out;
}

} // namespace meet
