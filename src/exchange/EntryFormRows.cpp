/*
 * Cleans and checks the cells of entry forms, adds the resulting rows to the entries table and
 * words what the user should know about them. The lists matched against count their slots from 1.
 * addEntries and withdrawnEntries both compare by how many times a key occurs, so two equal rows
 * stay two entries: the first finds what the form has beyond the table, the second what the table
 * has beyond the form. Neither deletes a row or speaks to the user; the note and message functions
 * make texts from their results.
 */
#include "exchange/EntryFormRows.h"

#include "db/TableAthletes.h"
#include "db/TablePupils.h"
#include "meet/EventCode.h"
#include "meet/GroupSex.h"
#include "meet/MeetLists.h"
#include "meet/PersonName.h"
#include "platform/ado/Recordset.h"
#include "platform/textcodec/TextCodec.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Runtime.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

namespace exchange {

// Leaves the recordset at its end, so the caller's current row is lost. The null flags stand
// beside the texts so that a null cell can be told from an empty one.
PupilSnapshot PupilSnapshot::read(ado::Recordset& rs) {
    PupilSnapshot snapshot;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const vb::Variant name = rs.value(db::pupils::col::name);
        const vb::Variant sex = rs.value(db::pupils::col::sex);
        snapshot.add(rs.value(db::pupils::col::unit).text(),
                     {name.text(), sex.text(), name.isNull(), sex.isNull()});
    }
    return snapshot;
}

// The static empty vector lets an unknown unit return a reference too; a known unit's reference
// points into the snapshot and must not outlive it.
const std::vector<Pupil>& PupilSnapshot::of(const QString& unit) const {
    static const std::vector<Pupil> none;
    const auto it = m_byUnit.constFind(unit);
    return it == m_byUnit.constEnd() ? none : *it;
}

// Index 0 is skipped: the list "", "A", "B" with separator "." and ending ";" gives " 1.A; 2.B;".
QString numberedList(const QStringList& list, const QString& separator, const QString& ending) {
    QString text;
    for (int i = 1; i < list.size(); ++i)
        text += u' ' + QString::number(i) + separator + list[i] + ending;
    return text;
}

// 0 is accepted though it names no slot, so the caller must tell it apart from a choice.
std::optional<int> listChoice(const QString& answer, int count) {
    const double typed = vb::val(answer);
    // Beyond 16 bits the number cannot name a slot; a typed fraction rounds to the nearest slot, halves to
    // even, by the one 16-bit conversion every typed number goes through.
    if (!(std::fabs(typed) < 32767.5)) return std::nullopt;
    // The range is tested after rounding: with a count of 5, 5.4 passes as 5 and 5.6 is refused as
    // 6.
    const int n = vb::cint(typed);
    if (n < 0 || n > count) return std::nullopt;
    return n;
}

QString cleanCell(const QString& text) {
    QString cleaned = vb::trim(text);
    cleaned.remove(u'\n');
    cleaned.remove(u'\r');
    return cleaned;
}

// Blanks inside the text go too, so "跳 远" becomes "跳远".
QString cleanEventCell(const QString& text) {
    QString cleaned = cleanCell(text);
    cleaned.remove(QChar(0xA0));
    cleaned.remove(u' ');
    return cleaned;
}

// Over five characters, a name passes only when it begins with its unit, as "五年级二班一队" does in
// 五年级二班. The unit must not be empty, since every text starts with the empty one.
bool nameAccepted(const QString& name, const QString& unit) {
    if (name.isEmpty()) return false;
    if (name.size() <= 5) return true;
    return !unit.isEmpty() && name.startsWith(unit);
}

// Only the list's side is trimmed, so the text must come trimmed. Of equal slots the first wins; 0
// means not found.
int slotOf(const QString& text, const QStringList& list) {
    for (int i = 1; i < list.size(); ++i)
        if (vb::trim(list[i]) == text) return i;
    return 0;
}

// Asks once for each empty list and stops at the first refusal; with no list empty it returns true
// without asking.
bool goOnWithEmptyLists(ui::Asking& asking, const meet::MeetLists& lists) {
    const std::pair<int, const char16_t*> counts[] = {
        {lists.UnitCount(), u"单位"}, {lists.EventCount(), u"项目"}, {lists.GroupCount(), u"分组"}};
    for (const auto& [count, what] : counts) {
        const QString w = QString::fromUtf16(what);
        if (count == 0 && !asking.ask(u"当前"_s + w + u"数显示为0，请退出本操作去输入"_s + w +
                                      u"表，或者忽略该问题继续操作。继续吗？"_s))
            return false;
    }
    return true;
}

// Names just the first empty list, in the order events, groups, units.
QString emptyListMessage(const meet::MeetLists& lists) {
    if (lists.EventCount() == 0) return u"当前项目数为0，请到输入菜单下确定项目表！"_s;
    if (lists.GroupCount() == 0) return u"当前分组数为0，请到输入菜单下确定分组表！"_s;
    if (lists.UnitCount() == 0) return u"当前单位数为0，请到输入菜单下确定单位表！"_s;
    return {};
}

// The user has been told the reason before an empty result comes back.
std::optional<QStringList> readReceivedTextFile(const QString& path, ui::Asking& asking) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        asking.tell(u"打开文件出错！"_s);
        return std::nullopt;
    }
    const std::optional<QString> text = textcodec::decodeTextStrictly(file.readAll());
    if (!text) {
        // Read as GBK its characters would come out as others, and every line would be refused for them.
        asking.tell(
            u"文件 "_s + QDir::toNativeSeparators(path) +
            u" 不是GBK编码的文本（可能是UTF-8或BIG5编码），不能接收！请用记事本另存为ANSI编码后再打开。"_s);
        return std::nullopt;
    }
    return textcodec::splitLines(*text);
}

namespace {

// An entry's cells as the imports compare and name it.
QStringList entryCells(const FormEntry& e) {
    return {vb::trim(e.unit), meet::personName(e.name), vb::trim(e.sex), vb::trim(e.group),
            vb::trim(e.event)};
}

// The separator keeps neighbouring cells apart: without it "AB" then "C" would make the same key
// as "A" then "BC".
QString entryKey(const FormEntry& e) {
    return entryCells(e).join(QChar(0x1F));
}

// Every row of the recordset with its pending values, whatever filter a window has set: a clone sees them
// all.
std::vector<HeldEntry> heldEntries(const ado::Recordset& entries) {
    namespace col = db::athletes::col;
    const std::unique_ptr<ado::Recordset> all = entries.clone();
    const int id = all->fieldIndex(col::id), name = all->fieldIndex(col::name),
              sex = all->fieldIndex(col::sex), unit = all->fieldIndex(col::unit),
              group = all->fieldIndex(col::group), event = all->fieldIndex(col::event);
    std::vector<HeldEntry> held;
    held.reserve(std::size_t(all->recordCount()));
    // The inner braces follow FormEntry's field order; as all are texts, two swapped columns would
    // still compile.
    for (int r = 0; r < all->recordCount(); ++r)
        held.push_back(
            {all->viewValue(r, id).text(),
             {all->viewValue(r, name).text(), all->viewValue(r, sex).text(), all->viewValue(r, unit).text(),
              all->viewValue(r, group).text(), all->viewValue(r, event).text()}});
    return held;
}

// An entry as a message names it.
QString entryText(const FormEntry& e) {
    return entryCells(e).join(u"  "_s);
}

} // namespace

AddedEntries addEntries(ado::Recordset& entries, const std::vector<FormEntry>& rows, bool provisionalIds) {
    namespace col = db::athletes::col;
    QHash<QString, int> held;
    for (const HeldEntry& e : heldEntries(entries))
        ++held[entryKey(e.entry)];
    QStringList keys;
    keys.reserve(qsizetype(rows.size()));
    QHash<QString, int> times;
    // Nameless rows get a key as well, so that keys[i] belongs to rows[i] in both loops below.
    for (const FormEntry& row : rows)
        ++times[keys.emplaceBack(entryKey(row))];

    AddedEntries out;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FormEntry& row = rows[i];
        const QString name = meet::personName(row.name);
        if (name.isEmpty()) {
            out.nameless.push_back(row);
            continue;
        }
        // Each held entry answers for one row of the form. With one in the table and two equal
        // rows given, the first uses it up and the second is added.
        if (int& there = held[keys[qsizetype(i)]]; there > 0) {
            --there;
            ++out.alreadyThere;
            continue;
        }
        entries.addNew();
        if (provisionalIds) entries.setValue(col::id, u"新"_s + QString::number(out.added + 1));
        // The name is stored as read, the other cells as given; their trimming serves the
        // comparison only.
        entries.setValue(col::name, name);
        entries.setValue(col::sex, row.sex);
        entries.setValue(col::unit, row.unit);
        entries.setValue(col::group, row.group);
        entries.setValue(col::event, row.event);
        ++out.added;
    }
    QSet<QString> otherSexNamed;
    // Walks all the named rows again, those already in the table included, so a form taken in a
    // second time still reports its contradictions and repeats.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const QString& key = keys[qsizetype(i)];
        if (meet::personName(rows[i].name).isEmpty()) continue;
        if (meet::contradictsGroup(rows[i].sex, rows[i].group) && !otherSexNamed.contains(key)) {
            otherSexNamed.insert(key);
            out.otherSex.push_back(rows[i]);
        }
        // Counts the rows given, not the entries held: three equal rows are listed once with 3,
        // even if the table had some of them.
        int& n = times[key];
        if (n < 2) continue;
        out.repeated.push_back({rows[i], n});
        n = 0; // named once, at its first row
    }
    return out;
}

// Empty when there is nothing to report; the sections after the first bring their own blank line.
QString addedEntriesNote(const AddedEntries& added) {
    QString note;
    if (added.alreadyThere > 0)
        note += u"另有 "_s + QString::number(added.alreadyThere) + u" 条报名项已在报名表中，没有重复加入。"_s;
    if (!added.repeated.empty()) {
        note += u"\n\n下列报名项在本次报名中出现不止一次，已按出现的次数计入报名表："_s;
        for (const RepeatedEntry& r : added.repeated)
            note += u'\n' + entryText(r.entry) + u"（"_s + QString::number(r.times) + u" 次）"_s;
        note += u"\n如为同名的不同运动员，请另取别名（可加A、B等字符）以区分；如为误填，请删去多余的行。"
                u"请报名单位同样改正其报名，以免再次加入时又多出。"_s;
    }
    if (!added.nameless.empty()) {
        note += u"\n\n下列报名项没有姓名（只有空格或不可见字符），未加入报名表："_s;
        for (const FormEntry& e : added.nameless)
            note += u'\n' + entryText(e);
    }
    if (!added.otherSex.empty()) {
        note +=
            u"\n\n下列报名项的性别与分组不符（男生报在组码标明女子的分组，或女生报在组码标明男子的分组），"
            u"报名表中照所报保存，请与报名单位核对后改正性别或分组："_s;
        for (const FormEntry& e : added.otherSex)
            note += u'\n' + entryText(e);
    }
    return note;
}

// Only units named as submitted are looked at, since all the entries of a unit that sent nothing
// would otherwise seem withdrawn.
std::vector<HeldEntry> withdrawnEntries(const ado::Recordset& entries, const std::vector<FormEntry>& rows,
                                        const QStringList& units) {
    QSet<QString> submitted;
    for (const QString& unit : units)
        submitted.insert(vb::trim(unit));
    QHash<QString, int> given;
    for (const FormEntry& row : rows)
        ++given[entryKey(row)];
    std::vector<HeldEntry> withdrawn;
    for (HeldEntry& e : heldEntries(entries)) {
        if (!submitted.contains(vb::trim(e.entry.unit)) || meet::isSubEntry(e.entry.event)) continue;
        // Two equal entries held and one given leave one withdrawn, the later in the table's
        // order.
        if (int& left = given[entryKey(e.entry)]; left > 0) {
            --left;
            continue;
        }
        withdrawn.push_back(std::move(e));
    }
    return withdrawn;
}

QString withdrawnEntriesMessage(const std::vector<HeldEntry>& withdrawn) {
    if (withdrawn.empty()) return {};
    QString message = u"下列 "_s + QString::number(withdrawn.size()) +
                      u" 条报名项仍在报名表中，但其单位最新提交的报名中已没有（可能已更换或撤下）。"
                      u"报名表中没有删除，请与报名单位核对后自行处理："_s;
    for (const HeldEntry& e : withdrawn) {
        const QString id = vb::trim(e.id);
        message += u'\n' + (id.isEmpty() ? QString() : id + u"  "_s) + entryText(e.entry);
    }
    return message;
}

} // namespace exchange
