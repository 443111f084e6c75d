/*
 * Words which row was left out and why. The functions only read the row and its pupil; whyNobodys
 * takes its wording about the sex from sexSaid.
 */
#include "entries/UnplacedRows.h"

#include "meet/PersonName.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace entries {

QString rowNamed(const meet::EntryRow& row, const meet::RowPupil& who) {
    // A unit of blanks or invisible characters only shows as nothing: it is named as none.
    const QString unit = meet::personName(who.pupil.unit).isEmpty() ? u"（无单位）"_s : who.pupil.unit;
    const QString name = who.pupil.name.isEmpty() ? u"（无姓名）"_s : who.pupil.name;
    const QString id = row.id ? vb::trim(*row.id) : QString();
    return unit + u' ' + name + u' ' + row.trimmedEvent() +
           (meet::personName(id).isEmpty() ? u"（无编码）"_s : u"（编码 "_s + id + u'）');
}

// Meant for a row already found to say neither sex: nothing is tested here, and a cell of 男 would
// be worded as neither too.
QString sexSaid(const meet::EntryRow& row) {
    const QString sex = meet::cleanedPart(meet::textOf(row.sex));
    return sex.isEmpty() ? u"性别为空"_s : u"性别“"_s + sex + u"”既不是男也不是女"_s;
}

QString whyNobodys(const meet::EntryRow& row, const meet::RowPupil& who) {
    if (who.pupil.name.isEmpty())
        return meet::textOf(row.name).isEmpty() ? u"姓名为空"_s : u"姓名只有空格或看不见的字符，读不出姓名"_s;
    // Comes after the test of the name, because this text quotes it.
    if (who.eitherOfTwo)
        return u"本单位有男、女两名 "_s + who.pupil.name + u"，此行"_s + sexSaid(row) + u"，分不清是哪一位"_s;
    return {};
}

} // namespace entries
