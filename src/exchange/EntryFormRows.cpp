#include "exchange/EntryFormRows.h"

#include "db/TableAthletes.h"
#include "db/TablePupils.h"
#include "meet/MeetLists.h"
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

const std::vector<Pupil>& PupilSnapshot::of(const QString& unit) const {
    static const std::vector<Pupil> none;
    const auto it = m_byUnit.constFind(unit);
    return it == m_byUnit.constEnd() ? none : *it;
}

QString numberedList(const QStringList& list, const QString& separator, const QString& ending) {
    QString text;
    for (int i = 1; i < list.size(); ++i)
        text += u' ' + QString::number(i) + separator + list[i] + ending;
    return text;
}

std::optional<int> listChoice(const QString& answer, int count) {
    const double typed = vb::val(answer);
    // Beyond 16 bits the number cannot name a slot; a typed fraction rounds to the nearest slot, halves to
    // even, by the one 16-bit conversion every typed number goes through.
    if (!(std::fabs(typed) < 32767.5)) return std::nullopt;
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

QString cleanEventCell(const QString& text) {
    QString cleaned = cleanCell(text);
    cleaned.remove(QChar(0xA0));
    cleaned.remove(u' ');
    return cleaned;
}

bool nameAccepted(const QString& name, const QString& unit) {
    if (name.isEmpty()) return false;
    if (name.size() <= 5) return true;
    return !unit.isEmpty() && name.startsWith(unit);
}

int slotOf(const QString& text, const QStringList& list) {
    for (int i = 1; i < list.size(); ++i)
        if (vb::trim(list[i]) == text) return i;
    return 0;
}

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

QString emptyListMessage(const meet::MeetLists& lists) {
    if (lists.EventCount() == 0) return u"当前项目数为0，请到输入菜单下确定项目表！"_s;
    if (lists.GroupCount() == 0) return u"当前分组数为0，请到输入菜单下确定分组表！"_s;
    if (lists.UnitCount() == 0) return u"当前单位数为0，请到输入菜单下确定单位表！"_s;
    return {};
}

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

// An entry as the duplicate check compares it.
QString entryKey(const QString& unit, const QString& name, const QString& sex, const QString& group,
                 const QString& event) {
    return QStringList{vb::trim(unit), vb::trim(name), vb::trim(sex), vb::trim(group), vb::trim(event)}.join(
        QChar(0x1F));
}

} // namespace

AddedEntries addEntries(ado::Recordset& entries, const std::vector<FormEntry>& rows, bool provisionalIds) {
    namespace col = db::athletes::col;
    QSet<QString> held;
    {
        // A clone sees every row with its pending values, whatever filter a window has set.
        const std::unique_ptr<ado::Recordset> all = entries.clone();
        const int unit = all->fieldIndex(col::unit), name = all->fieldIndex(col::name),
                  sex = all->fieldIndex(col::sex), group = all->fieldIndex(col::group),
                  event = all->fieldIndex(col::event);
        held.reserve(all->recordCount() + static_cast<qsizetype>(rows.size()));
        for (int r = 0; r < all->recordCount(); ++r)
            held.insert(entryKey(all->viewValue(r, unit).text(), all->viewValue(r, name).text(),
                                 all->viewValue(r, sex).text(), all->viewValue(r, group).text(),
                                 all->viewValue(r, event).text()));
    }
    AddedEntries out;
    for (const FormEntry& row : rows) {
        const QString key = entryKey(row.unit, row.name, row.sex, row.group, row.event);
        if (held.contains(key)) {
            ++out.alreadyThere;
            continue;
        }
        held.insert(key);
        entries.addNew();
        if (provisionalIds) entries.setValue(col::id, u"新"_s + QString::number(out.added + 1));
        entries.setValue(col::name, row.name);
        entries.setValue(col::sex, row.sex);
        entries.setValue(col::unit, row.unit);
        entries.setValue(col::group, row.group);
        entries.setValue(col::event, row.event);
        ++out.added;
    }
    return out;
}

QString alreadyEnteredNote(int alreadyThere) {
    if (alreadyThere == 0) return {};
    return u"另有 "_s + QString::number(alreadyThere) + u" 条报名项已在报名表中，没有重复加入。"_s;
}

} // namespace exchange
