/*
 * Walks a sheet downward in one pass, testing each row's unit before its name, and hands back
 * either the pupils with the row that ended them or a refusal with no pupils.
 */
#include "setup/NameListImport.h"

#include "meet/PersonName.h"
#include "platform/vb/Runtime.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace setup {

namespace {

QString withoutBreaks(QString s) {
    s.remove(QChar(u'\r'));
    s.remove(QChar(u'\n'));
    return s;
}

QString withoutBlanksAndBreaks(const QString& s) {
    QString out = withoutBreaks(s);
    out.remove(QChar(u' '));
    return out;
}

} // namespace

NameListRead readNameList(const excel::ReadBook::Sheet& sheet, const QStringList& unitList) {
    // Slot 0 of the list is unused, so filling starts at 1, and an empty cell can never match
    // through it.
    QSet<QString> units;
    for (int i = 1; i < unitList.size(); ++i)
        units.insert(unitList[i]);

    NameListRead out;
    int r = 2;
    for (;; ++r) {
        const QString a = vb::trim(sheet.text(r, 1));
        const QString b = vb::trim(sheet.text(r, 2));
        // This test comes before the unit check, so nothing below the first gap is looked at. With
        // row 2 empty the result is no pupils and emptyRow 2.
        if (a.isEmpty() || b.isEmpty()) break;
        if (!units.contains(a)) {
            out.refusal =
                u"当前系统单位表中没有找到第 "_s + vb::str(r) + u" 行的单位： "_s + a +
                u" ,单位名称不在单位表内则不能导入！须检查文本是否写错或格式不对,请改正存盘后再重新导入。"_s;
            // Earlier rows were already collected and must go, or a refused list would be half
            // taken.
            out.pupils.clear();
            return out;
        }
        const QString name = meet::personName(b);
        if (name.isEmpty()) {
            out.refusal = u"第 "_s + vb::str(r) +
                          u" 行的姓名只有空格或不可见字符，不能导入！请改正存盘后再重新导入。"_s;
            out.pupils.clear();
            return out;
        }
        out.pupils.push_back({withoutBreaks(a), name, withoutBlanksAndBreaks(vb::trim(sheet.text(r, 3)))});
    }
    out.emptyRow = r;
    // Row numbers are written in the number form of every message, with their leading blank.
    const QString row = vb::str(r);
    out.endMessage = u"导入结束在空行:第 "_s + row + u" 行。"_s + row + u" 行前的名单已完成导入。"_s;
    return out;
}

} // namespace setup
