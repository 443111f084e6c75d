/*
 * Builds and takes apart the text of a planned-time cell by searching for its markers: 预时 before a
 * first-round time, 决赛 before a final time, and the 人 that closes the count part. No state is
 * kept; each function takes a text and returns a new one. The writers put the first-round part
 * ahead of the final part, and the readers that cut from 预时 to the end rely on that order.
 */
#include "booklet/PlannedTimes.h"

#include "platform/vb/Runtime.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace booklet {

namespace {

const QString firstRoundMark = u"预时"_s;
const QString finalMark = u"决赛"_s;

// A typed time field: two ASCII digits, or "--" for an event group that has only a final.
bool isTimeField(const QString& field) {
    if (field == u"--"_s) return true;
    if (field.size() != 2) return false;
    // Compared by range because QChar::isDigit would also accept the digits of other scripts.
    for (const QChar ch : field)
        if (ch < u'0' || ch > u'9') return false;
    return true;
}

} // namespace

QString heatCountText(int heats, int athletes, bool subEventRow) {
    return (subEventRow ? u" "_s : QString()) + QString::number(heats) + u"小组"_s +
           QString::number(athletes) + u"人"_s;
}

QString entryCountText(int entries) {
    return QString::number(entries) + u" 人"_s;
}

std::optional<QString> timeButtonRefusal(int row, int col, int rowSel, int colSel, const QString& cellText,
                                         const QStringList& fields) {
    if (row < 1 || col < 1) return u"所选的栏不在表内，请重选！"_s;
    if (rowSel != row || colSel != col) return u"每次只能选择一栏！"_s;
    if (vb::trim(cellText).isEmpty()) return u"不能给无参赛栏预设时间！请检查是否已完成检录表编排。"_s;
    // Checked here because timeText would take a missing field as empty text and still build a
    // time.
    if (fields.size() != 4) return u"时间输入位数不合法！"_s;
    for (const QString& field : fields)
        if (!isTimeField(vb::trim(field))) return u"时间输入位数不合法！"_s;
    return std::nullopt;
}

QString timeText(const QStringList& fields) {
    return vb::trim(fields.value(0)) + u'-' + vb::trim(fields.value(1)) + u'-' + vb::trim(fields.value(2)) +
           u':' + vb::trim(fields.value(3));
}

QString withFirstRoundTime(const QString& cell, const QString& time) {
    const qsizetype p = cell.indexOf(firstRoundMark);
    const qsizetype f = cell.indexOf(finalMark);
    // The count part ends at whichever part comes first, so a cell with only a final gets its
    // first-round time in front of it: "5人决赛05-13-15:00" becomes "5人预时05-12-08:30决赛05-13-15:00".
    const QString counts = p >= 0 ? cell.left(p) : f >= 0 ? cell.left(f) : cell;
    const QString final = f >= 0 ? cell.mid(f) : QString();
    return counts + firstRoundMark + time + final;
}

QString withFinalTime(const QString& cell, const QString& time) {
    const qsizetype f = cell.indexOf(finalMark);
    return (f >= 0 ? cell.left(f) : cell) + finalMark + time;
}

QString withoutTimes(const QString& cell) {
    const qsizetype k = cell.indexOf(u'人');
    if (k >= 0) return cell.left(k + 1);
    const qsizetype p = cell.indexOf(firstRoundMark);
    const qsizetype f = cell.indexOf(finalMark);
    if (p < 0 && f < 0) return cell;
    return cell.left(p < 0 ? f : f < 0 ? p : std::min(p, f));
}

QString withoutTakenMark(const QString& cell) {
    const QString trimmed = vb::trim(cell);
    // Dropping the mark also drops the outer blanks, such as the leading one of a sub-event row;
    // an unmarked cell keeps its blanks.
    return trimmed.endsWith(u'/') ? trimmed.chopped(1) : cell;
}

std::optional<QString> firstRoundTimes(const QString& cell) {
    const qsizetype p = cell.indexOf(firstRoundMark);
    if (p < 0) return std::nullopt;
    return cell.mid(p + firstRoundMark.size());
}

QString withFirstRoundLabel(const QString& cell, const QString& label) {
    const qsizetype p = cell.indexOf(firstRoundMark);
    // Works on a copy, as replace changes the string it is called on.
    return p < 0 ? cell : QString(cell).replace(p, firstRoundMark.size(), label);
}

QString storedTime(const QString& cell) {
    const qsizetype p = cell.indexOf(firstRoundMark);
    if (p >= 0) return cell.mid(p);
    const qsizetype f = cell.indexOf(finalMark);
    if (f >= 0) return cell.mid(f);
    return u" "_s;
}

} // namespace booklet
