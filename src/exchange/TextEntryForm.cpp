#include "exchange/TextEntryForm.h"

#include "meet/GroupSex.h"
#include "meet/MeetLists.h"
#include "meet/PersonName.h"
#include "meet/TextAlign.h"
#include "platform/shell/Files.h"
#include "platform/textcodec/TextCodec.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Runtime.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace exchange {

namespace {

const QString crlf = u"\r\n"_s;

QString cell5(const QString& text) {
    return textalign::RightAlign5(text) + u'|';
}

// The import reads at most this many entries at once: the count it reports is 16-bit.
constexpr int largestImport = 32767;

// The group typed at one of the import's prompts; nullopt when the user cancels or types a number
// outside the list.
std::optional<QString> askGroup(ui::Asking& asking, const meet::MeetLists& lists, const QString& who) {
    const QString answer =
        asking.askText(u"此次导入的班级"_s + who + u"是属于哪个分组？，输入分组名之前的代号：\r\r"_s +
                           numberedList(lists.GroupList, u"--"_s, QString()),
                       u"选择分组："_s, u"1"_s);
    if (answer.isEmpty()) return std::nullopt;
    const std::optional<int> n = listChoice(answer, lists.GroupCount());
    if (!n) {
        asking.tell(choiceOutOfRange);
        return std::nullopt;
    }
    return lists.GroupList[*n];
}

struct DataLine {
    int index;
    QStringList cells;
};

// The data lines before the end line, blank lines and the header left out, each split into its cells,
// trimmed, the name read as every name is.
std::vector<DataLine> dataLines(const QStringList& lines, int end) {
    std::vector<DataLine> data;
    for (int i = 1; i < end; ++i) {
        if (vb::trim(lines[i]).isEmpty()) continue;
        QStringList cells = lines[i].split(u'|');
        for (QString& c : cells)
            c = vb::trim(c);
        cells[0] = meet::personName(cells[0]);
        if (cells[0] == u"姓名"_s) continue; // the header
        data.push_back({i, std::move(cells)});
    }
    return data;
}

// The pupils of one sex (the sex cell as the form's check takes it) that enter an event.
int pupilsEntered(const std::vector<DataLine>& data, const QString& sex) {
    int n = 0;
    for (const DataLine& line : data)
        if (line.cells.size() > 3 && line.cells[1] == sex &&
            std::any_of(line.cells.cbegin() + 3, line.cells.cend(),
                        [](const QString& c) { return c == u"有"_s; }))
            ++n;
    return n;
}

// The question on the two groups; it says plainly when the form's girls would go into a group whose code
// says 男, or its boys into one that says 女, before anything is stored.
QString groupsQuestion(const std::vector<DataLine>& data, const QString& boys, const QString& girls) {
    QString warning;
    const struct {
        const char16_t* who;
        const char16_t* sex;
        const QString& group;
    } choices[] = {{u"男生", u"男", boys}, {u"女生", u"女", girls}};
    for (const auto& c : choices) {
        const QString sex = QString::fromUtf16(c.sex);
        if (!meet::contradictsGroup(sex, c.group)) continue;
        if (const int n = pupilsEntered(data, sex); n > 0)
            warning += u"注意：所选的"_s + QString::fromUtf16(c.who) + u"分组 "_s + c.group + u" 标明为"_s +
                       meet::sexLabel(meet::sexSaid(c.group)) + u"子组，本表的 "_s + QString::number(n) +
                       u" 名"_s + QString::fromUtf16(c.who) + u"将分入该组！\r"_s;
    }
    QString question = u"所选的男生和女生分组为 "_s + boys + u"  "_s + girls;
    if (!warning.isEmpty()) question += u"\r\r"_s + warning + u'\r';
    return question + u"对吗？不对则需重新操作。"_s;
}

} // namespace

QByteArray textFormBytes(const QString& unit, const std::vector<Pupil>& pupils,
                         const meet::MeetLists& lists) {
    QString text;
    for (const char16_t* heading : {u"姓名", u"性别", u"单位"})
        text += cell5(QString::fromUtf16(heading));
    for (int i = 1; i <= lists.EventCount(); ++i)
        text += textalign::RightAlign10(lists.EventList[i]) + u'|';
    text += crlf;
    QString eventCells;
    for (int i = 1; i <= lists.EventCount(); ++i)
        eventCells += textalign::RightAlign10(u"一"_s) + u'|';
    const QString unitCell = cell5(unit) + eventCells;
    for (const Pupil& pupil : pupils) {
        text += crlf + crlf;
        text += (pupil.nameIsNull ? u" |"_s : cell5(vb::trim(pupil.name)));
        text += (pupil.sexIsNull ? u" |"_s : cell5(pupil.sex));
        text += unitCell + crlf;
    }
    // A unit without pupils still gets one line to fill in.
    if (pupils.empty()) text += crlf + crlf + u"||"_s + unitCell + crlf;
    text += crlf + crlf + crlf + crlf + u"结束"_s + crlf + crlf + crlf + u"说明："_s + crlf;
    const char16_t* help[] = {
        u"*每行一名学生报名，各栏目以竖划线做为右边符进行分隔，请保持各行的竖划线和第一行基本对齐，且各行的竖"
        u"划线数目要和第一行相等（不能删或添）。后面一行的“结束”二字必须保留",
        u"*将学生行内对应于参赛项目的内容编写成‘有’表示报名该项目。维持“--”则表示不报名该项目。",
        u"*如想要报以单位参赛的集体项目可复制添加新行到尾部，并将行内对应于参赛项目的内容编写成‘有’，姓名栏编"
        u"写成单位名称即可。（例如 接力报名只须用单位名作姓名来报，不须报每个接力队员姓名）",
        u"*如有学生未出现在表内 可自行添加新行到尾部。如果某生无任何报名项目可删除该生的报名行。",
        u"*完成此表内的报名编辑后保存文件并传送至编排人以此表为准进行报名导入操作。",
    };
    for (const char16_t* line : help)
        text += QString::fromUtf16(line) + crlf;
    text += crlf;
    return textcodec::toGbk(text);
}

std::optional<QString> askTextFormUnit(ui::Asking& asking, const meet::MeetLists& lists) {
    if (!asking.ask(u"导出的文本内将按名单列示各报名项供选报。你现在确认所有的单位名称，比赛项目、分组等内容"
                    u"都已正确输入了吗，"
                    u"继续请回答“是”，取消则回答“否”。"_s))
        return std::nullopt;
    if (!goOnWithEmptyLists(asking, lists)) return std::nullopt;
    const QString answer = asking.askText(
        u"一次只生成一个单位的空报名表（如果导入了各单位名单则各表姓名列的下拉列表不同。如果未进行名单导入，"
        u"则只需生成任一个单位的报名空表【都一样】，发往各单位。），请选择输入单位前的序号\r\r"_s +
            numberedList(lists.UnitList, u"-"_s, u"\r"_s),
        u"选择拟发单位："_s, u"1"_s);
    if (answer.isEmpty()) return std::nullopt;
    const std::optional<int> n = listChoice(answer, lists.UnitCount());
    if (!n) {
        asking.tell(choiceOutOfRange);
        return std::nullopt;
    }
    return lists.UnitList[*n];
}

QString textFormPath(const QString& unit) {
    return shell::programFile(shell::fileNameSafe(unit + u"BM.txt"_s));
}

QStringList previewLines(const QStringList& fileLines) {
    return QStringList{QString()} + fileLines;
}

std::optional<std::vector<FormEntry>> readTextForm(const QStringList& lines, const meet::MeetLists& lists,
                                                   ui::Asking& asking) {
    if (const QString refusal = emptyListMessage(lists); !refusal.isEmpty()) {
        asking.tell(refusal);
        return std::nullopt;
    }
    // The data end before the first line holding 结束. A form without one was cut off on its way (a full
    // disk, a mail size limit): its last pupils would be missing without a word, so nothing is taken.
    int end = -1;
    for (int i = 1; i < int(lines.size()); ++i) {
        if (lines[i].contains(u"结束"_s)) {
            end = i;
            break;
        }
    }
    if (end < 0) {
        asking.tell(u"报名文件缺少“结束”行，可能不完整！请检查并补全报名文件后再导入。"_s);
        return std::nullopt;
    }
    const std::optional<QString> boys = askGroup(asking, lists, u"男生"_s);
    if (!boys) return std::nullopt;
    const std::optional<QString> girls = askGroup(asking, lists, u"女生"_s);
    if (!girls) return std::nullopt;
    const std::vector<DataLine> data = dataLines(lines, end);
    if (!asking.ask(groupsQuestion(data, *boys, *girls))) return std::nullopt;

    // Every line is checked before the first entry is given, so a refused form adds nothing.
    int count = 0;
    const int lastEvent = lists.EventCount();
    for (const DataLine& line : data) {
        const QStringList& cells = line.cells;
        const QString n = u' ' + QString::number(line.index + 1);
        const QString tail = n + u"行内容！请修改存盘后再导入。"_s;
        if (cells.size() < 3) {
            asking.tell(u"姓名、性别、单位三栏不全！请改正报名文件的"_s + tail);
            return std::nullopt;
        }
        if (!nameAccepted(cells[0], cells[2])) {
            asking.tell(u"姓名不能为空，也不能超过长度！请改正报名文件的"_s + n +
                        u"行内容！请修改后再导入。"_s);
            return std::nullopt;
        }
        if (cells[1] != u"男"_s && cells[1] != u"女"_s) {
            asking.tell(u"性别只能为男，或者为女！请改正"_s + tail);
            return std::nullopt;
        }
        if (slotOf(cells[2], lists.UnitList) == 0) {
            asking.tell(u"单位名称超出规定的范围！请对照单位表改正 4列"_s + tail);
            return std::nullopt;
        }
        for (int k = 3; k < cells.size(); ++k) {
            if (cells[k] != u"有"_s) continue;
            if (k - 2 > lastEvent) {
                asking.tell(u"“有”所在的栏超出了项目的数目！请改正报名文件的"_s + tail);
                return std::nullopt;
            }
            ++count;
        }
    }
    if (count > largestImport) {
        asking.tell(u"报名项超过 32767 条，不能一次导入！请分成几个报名文件后再导入。"_s);
        return std::nullopt;
    }
    std::vector<FormEntry> entries;
    entries.reserve(std::size_t(count));
    for (const DataLine& line : data) {
        const QStringList& c = line.cells;
        for (int k = 3; k < c.size(); ++k)
            if (c[k] == u"有"_s)
                entries.push_back(
                    {c[0], c[1], c[2], c[1] == u"男"_s ? *boys : *girls, lists.EventList[k - 2]});
    }
    return entries;
}

QString textImportCountMessage(int count) {
    return u"共计已完成 "_s + u' ' + QString::number(count) + u" 条报名项的导入!"_s;
}

} // namespace exchange
