#include "resultsdesk/VenueSheets.h"

#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RowReader.h"
#include "platform/ado/Transaction.h"
#include "platform/excel/Application.h"
#include "platform/excel/CellBook.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Range.h"
#include "platform/excel/SheetExport.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/ui/Asking.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Hourglass.h"
#include "platform/ui/WorkbookDialogs.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "resultsdesk/VenueRows.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace resultsdesk {

namespace {

const QString sheetName = u"主席台统计表"_s;

void addRowByHand(ado::Recordset& heats, ui::DataGrid& grid, ui::Asking& user) {
    if (!user.ask(
            u"添加新行后，必须自行负责输入小组序号、项目码、组码等，统计表汇聚了所有小组赛结果，该表是成绩汇总的唯一依据，你确定要进行添加操作吗？编辑时请注意：表内的第一列“小组序号”栏目内容不能为空，也不能与已有的序号相同！"_s))
        return;
    std::optional<QString> last;
    if (heats.recordCount() > 0) {
        heats.moveLast();
        last = heats.value(db::heat::col::heatNumber).text();
    }
    try {
        heats.addNew();
        heats.setValue(db::heat::col::heatNumber, handAddedHeatNumber(last));
        heats.setValue(db::heat::col::event, u"待定"_s);
        heats.setValue(db::heat::col::group, u"待定"_s);
        heats.update();
    } catch (const vb::Error& e) {
        // The failure is told; a cancel that fails too takes nothing more away.
        vb::resumeNext([&] { heats.cancelUpdate(); });
        user.tell(e.description());
        return;
    }
    grid.refresh();
}

// The user's choice among the workbook's visible sheets (the active one offered first), confirmed; -1 when
// the workbook has none or the user stops.
int pickVenueSheet(const excel::CellBook& book, ui::Asking& user) {
    QStringList names;
    QList<int> indexes;
    int preselected = 0;
    for (int i = 0; i < book.sheetCount(); ++i) {
        if (!book.isVisible(i)) continue;
        if (i == book.activeIndex()) preselected = int(names.size());
        names << book.sheetName(i);
        indexes << i;
    }
    if (names.isEmpty()) return -1;
    const int picked = ui::Dialogs::current().pickItem(
        u"请选定所打开EXCEL 中要导如入的表（在点击本窗口下面的“确定”按键之前，用鼠标点选 EXCEL 中的一个SHEET标题！）"_s,
        names, preselected);
    if (picked < 0) return -1;
    const int sheet = indexes[picked];
    if (!user.ask(u"您选的是： "_s + book.sheetName(sheet) +
                  u" 现在导入吗？（注意如果主席台当前表内小组编号含有字符[新]则导入中可能会出错）"_s))
        return -1;
    return sheet;
}

// Why the sheet's round cannot be imported: its event or group is not the meet's, or the results table as
// stored (the row being edited stored first, so a round typed into it counts) already holds heats of its
// event, group and round. "" when it can.
QString venueRoundRefusal(const VenueSheetTexts& sheet, meet::MeetData& meet) {
    const meet::MeetLists& lists = meet.lists();
    const QString refusal =
        venueSheetRefusal(sheet.text(2, 2), sheet.text(2, 3), lists.EventList.mid(1), lists.GroupList.mid(1));
    if (!refusal.isEmpty()) return refusal;
    namespace hc = db::heat::col;
    const QString event = vb::trim(sheet.text(2, 2));
    const QString group = vb::trim(sheet.text(2, 3));
    const QString round = vb::trim(sheet.text(2, 4));
    ado::RowReader same =
        meet.readStored(u"select "_s + hc::heatNumber + u" from "_s + db::heat::table + u" where "_s +
                            hc::event + u" = ? and "_s + hc::group + u" = ? and "_s + hc::round + u" = ?"_s,
                        {event, group, round});
    if (same.next()) return venueDuplicateMessage(event, group, round);
    return {};
}

// Appends the rows read from the sheet, all or none; answers their numbers. Nothing, after telling the
// database's reason, when the table refused them.
std::optional<QStringList> appendVenueRows(ado::Recordset& heats, const std::vector<VenueRow>& rows,
                                           ui::Asking& user) {
    try {
        return storeVenueRows(heats, rows);
    } catch (const vb::Error& e) {
        // The failure is told; a cancel that fails too takes nothing more away.
        vb::resumeNext([&] { heats.cancelUpdate(); });
        user.tell(e.description());
        return std::nullopt;
    }
}

// The athletes of the stored entries by group and code, as 按编码转换姓名和单位 finds them.
AthleteLookup storedAthletesByCode(meet::MeetData& meet) {
    return AthleteLookup(*meet.stored(db::athletes::table));
}

void importVenueSheet(ado::Recordset& heats, ui::DataGrid& grid, ui::Asking& user) {
    const std::optional<excel::CellBook> book =
        ui::readAskedWorkbookCells(user, u"场地成绩表无法读取，未导入任何内容："_s);
    if (!book) return;
    const int sheet = pickVenueSheet(*book, user);
    if (sheet < 0) return;
    const VenueSheetTexts texts(*book, sheet, heats.fieldCount());
    meet::MeetData& meet = meet::MeetData::current();
    if (const QString refusal = venueRoundRefusal(texts, meet); !refusal.isEmpty()) {
        user.tell(refusal);
        return;
    }

    ui::Hourglass wait(&grid);
    VenueRows read = readVenueRows(texts, heats.fieldCount(), user, book->sheetName(sheet));
    if (!read.refusal.isEmpty()) {
        user.tell(read.refusal);
        return;
    }
    if (const QString unplaced = unplacedVenueLane(read.rows, book->sheetName(sheet)); !unplaced.isEmpty()) {
        user.tell(unplaced);
        return;
    }
    // The scoring finds an athlete by his name: a venue that typed only codes gets the names stored with
    // them.
    const std::vector<UnknownCode> unknown = fillNamesFromCodes(read.rows, storedAthletesByCode(meet));
    // A heat the venue sent without places is placed as the heat panel places one typed without them.
    placeUnplacedHeats(read.rows, meet.lists());
    const std::optional<QStringList> numbers = appendVenueRows(heats, read.rows, user);
    if (!numbers) {
        grid.rebind();
        return;
    }
    // Also when the user stopped at the row question: the heats read so far are added, and counted.
    QString added = u"已添加 "_s + vb::str(double(read.rows.size())) +
                    u"个记录，注意新加的记录小组号是否需要自己另行编号!"_s;
    if (!unknown.empty()) added += u"\n\n"_s + unknownCodesMessage(read.rows, *numbers, unknown);
    user.tell(added);
    // The recordset holds what it stored, so the table is not read again: its filter, set again, builds the
    // view from the rows held, in its sort, from the first row, as a requery shows them. Only what the grid
    // shows: the heats are stored and counted, and the grid shows them at its next reading if this fails.
    vb::resumeNext([&] { heats.setFilter(heats.filter()); });
    grid.rebind();
}

} // namespace

void addHeatRows(ado::Recordset& heats, ui::DataGrid& grid, ui::Asking& user) {
    if (user.ask(
            u"你可以在统计表手动添加新行，也可以从来自于赛场的比赛结果成绩表EXCEL文件导入到统计表内。选择手动添加新行则点“是”，导入EXCEL成绩表则点“否”"_s))
        addRowByHand(heats, grid, user);
    else
        importVenueSheet(heats, grid, user);
}

void exportHeatsSheet(ado::Recordset& heats) {
    excel::RecordsetSheetChoices choices;
    choices.outlined = false;
    choices.centredAcross = true;
    ui::showSaved(excel::RecordsetSheetExport(heats, sheetName, choices));
}

} // namespace resultsdesk
