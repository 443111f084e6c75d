#include "exchange/UnitEntrySheet.h"

#include "meet/MeetLists.h"
#include "meet/PersonName.h"
#include "platform/excel/Application.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "platform/vb/SkippedSteps.h"

using namespace Qt::StringLiterals;

namespace exchange {

namespace {

// An entry row's cells, by column, with what a refusal says before the row number.
struct ColumnRule {
    int column;
    const char16_t* refusal;
};
constexpr ColumnRule rules[] = {
    {2, u"姓名不能为空，也不能超过长度！请改正 2列"},
    {3, u"性别只能为男，或者为女！请改正 3列"},
    {4, u"单位名称超出规定的范围！请对照单位表改正 4列"},
    {5, u"分组名称超出规定的范围！请对照分组表的组码改正 5列"},
    {6, u"项目名称超出规定的范围！请对照项目表的项目码改正 6列"},
};

// The sheet holds at most this many entry rows: their provisional numbers are 16-bit.
constexpr int largestImport = 32767;

// A default sheet the workbook lacks, or would have to show as its last visible sheet, stays: it hides
// nothing written.
void hideOwnDefaultSheet(excel::Workbook& book, const QString& name) {
    vb::resumeNext([&] {
        excel::Worksheet& sheet = book.Worksheets(name);
        if (sheet.isInitialDefault()) sheet.setVisible(false);
    });
}

} // namespace

const QStringList& formHeadings() {
    static const QStringList headings{u"序"_s,    u" 姓名"_s, u" 性别"_s, u" 单位"_s,
                                      u" 分组"_s, u" 项目"_s, QString()};
    return headings;
}

void writeUnitSheet(excel::Workbook& book, const QString& unit, const std::vector<Pupil>& pupils,
                    const meet::MeetLists& lists, vb::SkippedSteps& skipped) {
    excel::Worksheet& sheet = book.Worksheets().Add();
    // A name the workbook refuses leaves the sheet its own, with the whole form on it.
    vb::resumeNext([&] { sheet.setName(unit + u"报名表"_s); });
    // Only the workbook's own second and third sheets: a unit sheet whose name was refused keeps a
    // default name and must stay in view.
    hideOwnDefaultSheet(book, u"sheet2"_s);
    hideOwnDefaultSheet(book, u"sheet3"_s);
    // Only the look of the rows.
    vb::resumeNext([&] { sheet.Rows().setVerticalAlignment(excel::xlCenter); });
    // A cell the workbook refuses (a text beyond what a cell holds) is left empty and named to the user.
    auto set = [&](int row, int column, const QString& text) {
        if (!text.isEmpty())
            skipped.run(unit + u"报名表 第 %1 行第 %2 列"_s.arg(row).arg(column),
                        [&] { sheet.Cells(row, column).setValue(text); });
    };
    for (int c = 0; c < formHeadings().size(); ++c)
        set(1, c + 1, formHeadings()[c]);
    int row = 2;
    for (const Pupil& pupil : pupils) {
        set(row, 1, u' ' + QString::number(row - 1));
        set(row, 2, pupil.name);
        set(row, 3, pupil.sex);
        set(row, 4, unit);
        ++row;
    }
    QString events = u"*项目内容如下（可复制粘贴到需要的单元）："_s;
    for (int i = 1; i <= lists.EventCount(); ++i)
        events += u"  "_s + lists.EventList[i];
    QString groups = u"*分组内容如下（可复制粘贴到需要的单元）："_s;
    for (int i = 1; i <= lists.GroupCount(); ++i)
        groups += u"  "_s + lists.GroupList[i];
    set(row + 5, 1, u"说明："_s);
    set(row + 6, 1, events);
    set(row + 7, 1, groups);
    set(row + 8, 1, u"*集体项目请以单位名称作为姓名"_s);
    set(row + 9, 1, u"*每行报一项，不报名的学生行须删去。一人报多项时可复制添加新行。"_s);
    // Only the look of the two long lines: each holds its one text, which the merge keeps.
    excel::MergeAnswer oneText = excel::MergeAnswer::always(true);
    for (int r : {row + 6, row + 7})
        vb::resumeNext([&] { sheet.Range(sheet.Cells(r, 1), sheet.Cells(r, 15)).Merge(oneText); });
}

excel::SaveOutcome writeBlankForms(ui::Asking& asking, const meet::MeetLists& lists,
                                   const PupilSnapshot& pupils) {
    const QString answer = asking.askText(
        u"如果本操作之前导入了各单位名单则报名表自动包含姓名，生成某单位的报名表请选择输入单位前的序号，"
        u"如果输入0则一次性生成全部单位的报名表。\r\r"_s +
            numberedList(lists.UnitList, u"-"_s, u"\r"_s),
        u"选择拟发单位："_s, u"1"_s);
    const std::optional<int> choice = listChoice(answer, lists.UnitCount());
    if (!choice) {
        asking.tell(choiceOutOfRange);
        return {};
    }
    if (!asking.ask(
            u"本操作将以软件系统内已输入的数据为基准制作出供各单位报名的EXCEL表，你现在确认所有的单位名称，"
            u"比赛项目、分组等内容都已正确输入了吗，如果在本操作之前已将所有可能报名的选手名单输入系统里则可"
            u"在"
            u"报名表内提供名单下拉列表选择功能，免去键盘编辑（如果要导入名单请先退出本操作，先点主席台软件“文"
            u"件”"
            u"菜单进行导入）。现在要继续本操作吗？"_s))
        return {};
    if (!goOnWithEmptyLists(asking, lists)) return {};

    excel::Application app;
    app.setVisible(true);
    excel::Workbook& book = app.Workbooks().Add();
    vb::SkippedSteps skipped;
    if (*choice > 0) {
        const QString& unit = lists.UnitList[*choice];
        writeUnitSheet(book, unit, pupils.of(unit), lists, skipped);
    } else {
        for (int j = 1; j <= lists.UnitCount(); ++j)
            writeUnitSheet(book, lists.UnitList[j], pupils.of(lists.UnitList[j]), lists, skipped);
    }
    excel::SaveOutcome saved = app.save();
    if (!skipped.isEmpty()) saved.skipped = skipped.report(u"报名表的以下内容未能写入："_s);
    return saved;
}

SheetCheck checkEntrySheet(const excel::ReadBook::Sheet& sheet, const meet::MeetLists& lists,
                           ui::Asking& asking) {
    SheetCheck check;
    if (!asking.ask(
            u"接下来对报名文件的内容进行检查,并逐项提示需要改正的不合格内容,请耐心配合,按项修改后再重新导入!继续吗?"_s)) {
        asking.tell(u"按照您的选择将不进行报名文件的导入,请自行关闭报名文件的EXCEL表!"_s);
        return check;
    }
    auto headingRefusal = [](const QString& heading, const QString& cell) {
        return u"起始格:“"_s + heading + u"” 必须定位于"_s + cell + u"单元格！请修改存盘后再导入。"_s;
    };
    if (!vb::trim(sheet.text(1, 1)).startsWith(u"序"_s)) {
        asking.tell(headingRefusal(u"序"_s, u"A1"_s));
        return check;
    }
    for (int c = 2; c <= 6; ++c) {
        const QString heading = vb::trim(formHeadings()[c - 1]);
        if (vb::trim(sheet.text(1, c)) != heading) {
            asking.tell(headingRefusal(heading, QChar(u'A' + c - 1) + u"1"_s));
            return check;
        }
    }
    int end = 2;
    while (!vb::trim(sheet.text(end, 2)).isEmpty())
        ++end;
    const int count = end - 2;
    if (count > largestImport) {
        asking.tell(u"报名表内超过 32767 行，不能一次导入！请分成几个报名表后再导入。"_s);
        return check;
    }
    asking.tell(u"拟报表中有运动员： "_s + u' ' + QString::number(count) + u"  人次。"_s);
    asking.tell(u"接下来检查和装入数据 请耐心等待一些时间。"_s);

    std::vector<FormEntry> entries;
    entries.reserve(std::size_t(count));
    for (int r = 2; r < end; ++r) {
        FormEntry e{meet::personName(sheet.text(r, 2)), cleanCell(sheet.text(r, 3)),
                    cleanCell(sheet.text(r, 4)), cleanCell(sheet.text(r, 5)),
                    cleanEventCell(sheet.text(r, 6))};
        const int eventSlot = slotOf(e.event, lists.EventList);
        const bool passes[] = {nameAccepted(e.name, e.unit), e.sex == u"男"_s || e.sex == u"女"_s,
                               slotOf(e.unit, lists.UnitList) > 0, slotOf(e.group, lists.GroupList) > 0,
                               eventSlot > 0};
        for (std::size_t i = 0; i < std::size(rules); ++i) {
            if (passes[i]) continue;
            asking.tell(QString::fromUtf16(rules[i].refusal) + u' ' + QString::number(r) +
                        u"行内容！请修改存盘后再导入。"_s);
            check.row = r;
            check.column = rules[i].column;
            return check;
        }
        // The event stored is the code the cell matched.
        e.event = vb::trim(lists.EventList[eventSlot]);
        entries.push_back(std::move(e));
    }
    check.entries = std::move(entries);
    check.passed = true;
    return check;
}

bool confirmEntryImport(ui::Asking& asking) {
    if (asking.ask(u"祝贺你已通过报名文件的检查，接下来装入报名内容,这需要一段时间,请在这期间耐心等待,"
                   u"不要进行任何键盘和鼠标"
                   u"的操作,直到出现完整的报名窗口内容,继续吗?"_s))
        return true;
    asking.tell(u"按照你的选择报名内容未导入，请自行关闭EXCEL文件。"_s);
    return false;
}

} // namespace exchange
