/*
 * Carries out the commands on the results table, its grid and the heat panel's lanes, with their
 * questions and messages. The recordset's current row is the state they share: converting,
 * deleting and printing first move it to a bookmark, while the demonstration results and the
 * checks of typed cells take the row it stands on. Those checks write nothing; they return a
 * message, and an empty one lets the typing through. Questions and refusals come before the
 * writing, so a declined question leaves the table as it was.
 */
#include "resultsdesk/ResultsTableCommands.h"

#include "checkin/CheckinPrints.h"
#include "checkin/HeatBox.h"
#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "meet/MeetData.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/printer/Printer.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/PrintoutMessage.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "resultsdesk/DemonstrationResults.h"
#include "resultsdesk/HeatPlaces.h"
#include "resultsdesk/ResultsPrint.h"

#include <optional>

#include <QPushButton>

using namespace Qt::StringLiterals;

namespace resultsdesk {

namespace {

const QString editRecords = u"Edit records"_s;

// Anything but Yes counts as a refusal, so callers need to test only one answer.
bool confirmEdit(const QString& question) {
    return ui::msgBox(question, ui::MsgButtons::YesNo, editRecords) == ui::msg::Yes;
}

// Whether 运动员 holds a stored row; the user told when it holds none. The conversions read only the entries
// of their heat (conversionEntries), which may be none in a table that holds some.
bool entriesStored(meet::MeetData& meet) {
    // The first row tells: the reader stops there.
    if (meet.readStored(u"select "_s + db::athletes::col::id + u" from "_s + db::athletes::table).next())
        return true;
    ui::msgBox(u"运动员报名表不能为空！请确认当前运动员报名！"_s);
    return false;
}

} // namespace

void convertSelectedHeat(ui::DataGrid& grid, ado::Recordset& heats, LaneKey by) {
    const QList<ado::Bookmark> selected = grid.selBookmarks().list();
    // None and several are refused alike; past this point first() is the one bookmark there is.
    if (selected.size() != 1) {
        ui::msgBox(u"须一次选定一行进行转换！"_s);
        return;
    }
    if (!confirmEdit(by == LaneKey::Name
                         ? u"确认要按所选的行的姓名找出对应运动员单位和编码并填写到相应栏中吗?"_s
                         : u"确认要按所选的行的编码找出对应运动员单位和姓名并填写到相应栏中吗?"_s))
        return;
    meet::MeetData& meet = meet::MeetData::current();
    // Tested before the cursor moves, so an empty entry table leaves the current row where it was.
    if (!entriesStored(meet)) return;
    // The row the user selected, whichever row the grid's cursor stands on.
    heats.setBookmark(selected.first());
    // Read only after the bookmark is set, as value() and the conversion below both work on the
    // current row. A null group ends the command before any lane is converted.
    const vb::Variant group = heats.value(db::heat::pos::group);
    if (group.isNull()) {
        ui::msgBox(u"当前行组码为空！"_s);
        return;
    }
    const LaneConversion converted = convertHeatLanes(meet, heats, by);
    grid.rebind();
    if (const QString untold = unconvertedLanesMessage(converted); !untold.isEmpty()) ui::msgBox(untold);
}

void convertPanelLanes(ui::DataGrid& grid, const PanelBoxes& boxes, LaneKey by) {
    // The key decides which boxes are filled: by name the code boxes, by code the name boxes, and
    // the unit boxes either way.
    const bool byName = by == LaneKey::Name;
    if (!confirmEdit(byName ? u"确认要按中部栏目组的8个姓名栏找出对应运动员单位和编码并填写到对应栏中吗?"_s
                            : u"确认要按中部栏目组的8个编码栏找出对应运动员单位和姓名并填写到对应栏中吗?"_s))
        return;
    const QString group = vb::trim(boxes.TexZu->text());
    if (group.isEmpty()) {
        ui::msgBox(u"分组不能为空！"_s);
        boxes.TexZu->setFocus();
        return;
    }
    if (vb::trim(boxes.TexXiang->text()).isEmpty()) {
        ui::msgBox(u"项目不能为空！"_s);
        boxes.TexXiang->setFocus();
        return;
    }
    meet::MeetData& meet = meet::MeetData::current();
    // A grid without a recordset ends the command silently; the entries are then not read, so
    // their message does not appear either.
    if (!grid.recordset() || !entriesStored(meet)) return;
    const QString event = vb::trim(boxes.TexXiang->text());
    const QString round = vb::trim(boxes.CmbProp->text()), heat = vb::trim(boxes.TexXz->text());
    std::vector<meet::HeatLane> lanes;
    // All eight lanes go in, blank ones too, so that index i of the conversion's answer is lane i
    // + 1 and matches the boxes at index i.
    for (int i = 0; i < db::lanes::laneCount; ++i)
        lanes.push_back({event, group, round, heat, i + 1, boxes.TexName[i]->text(), boxes.TexNumb[i]->text(),
                         boxes.TexUnit[i]->text()});
    const LaneConversion converted = convertLanes(meet, lanes, by);
    for (int i = 0; i < db::lanes::laneCount; ++i) {
        const std::optional<LaneIdentity>& found = converted.lanes[size_t(i)];
        // A lane without an identity keeps what its boxes hold instead of being blanked.
        if (!found) continue;
        (byName ? boxes.TexNumb[i] : boxes.TexName[i])->setText(found->filled.text());
        boxes.TexUnit[i]->setText(found->unit.text());
    }
    grid.rebind();
    if (const QString untold = unconvertedLanesMessage(converted); !untold.isEmpty()) ui::msgBox(untold);
}

QString offeredName(ui::DataGrid& grid, const ado::Recordset& heats) {
    const int column = grid.col();
    // The grid's column is compared with field positions of the row, so the grid has to show the
    // fields in the table's order. The test for a current row stands first because the heat number
    // is read from that row next.
    if (heats.bof() || heats.eof() || column < db::heat::pos::name(1) || column > db::heat::pos::name(8))
        return {};
    if (!heats.value(db::heat::pos::heatNumber).text().contains(u"SP"_s)) return {};
    // In such a heat the name cell is taken to hold an athlete's code, which is looked up as the
    // entry's id.
    const QString code = vb::trim(grid.text());
    if (code.isEmpty()) return {};
    ado::Recordset& entries = meet::MeetData::current().entries();
    // The search runs on from the current entry, and an earlier call may have left that anywhere,
    // so it is started at the first one.
    entries.moveFirst();
    if (!entries.find(db::athletes::col::id, code)) return {};
    return vb::trim(entries.value(db::athletes::col::name).text());
}

// Only the first colon separates: "转换为:A:B" gives "A:B". Without a colon indexOf gives -1, the
// start becomes 0 and the whole caption is the name.
QString nameOfOffer(const QString& caption) {
    return caption.mid(caption.indexOf(u':') + 1);
}

void deleteSelectedHeat(ui::DataGrid& grid, ado::Recordset& heats) {
    const QList<ado::Bookmark> selected = grid.selBookmarks().list();
    if (selected.size() != 1) {
        ui::msgBox(u"一次选定一行删除！"_s);
        return;
    }
    if (!confirmEdit(u"确认要删除所选的行吗?"_s)) return;
    try {
        // Moving and deleting share one try: when the bookmark cannot be reached, the error skips
        // the deletion, which would otherwise strike whichever row was current.
        heats.setBookmark(selected.first());
        heats.deleteCurrent();
    } catch (const vb::Error& e) {
        ui::msgBox(u"所选的行未能删除：\n"_s + e.description());
    }
    // Only what the grid shows: the row is deleted, or the user was told why not, whatever these do.
    vb::resumeNext([&] { heats.resync(); });
    // Kept apart from the resync, so that the grid is redrawn even when the resync fails.
    vb::resumeNext([&] { grid.refresh(); });
}

void sortHeats(ado::Recordset& heats) {
    if (heats.recordCount() == 0) return;
    const int answer = ui::msgBox(u"请选择按什么排序:点'是'按小组序号,点'否'按属性,点'取消'按项目码."_s,
                                  ui::MsgButtons::YesNoCancel);
    // The fields after the first settle ties: under No, rows of equal 属性 stand by 项目码, and within
    // that by 组码.
    heats.setSort(answer == ui::msg::Yes  ? u"小组序号"_s
                  : answer == ui::msg::No ? u"属性,项目码,组码"_s
                                          : u"项目码,属性,组码"_s);
    heats.requery();
}

void narrowOrRestore(QPushButton& button, ui::DataGrid& grid) {
    // The caption is the only record of the grid's state, so it must match these texts exactly;
    // with any other caption a click does nothing.
    if (button.text() == u"收缩"_s) {
        button.setText(u"放大"_s);
        const int lastLaneColumn = db::heat::pos::code(db::lanes::laneCount);
        for (int i = 0; i < grid.columnCount(); ++i) {
            ui::DataGridColumn column = grid.columns(i);
            // The heading and the places narrow less than the names, results, units and codes.
            const bool lanes = i > db::heat::pos::round && i <= lastLaneColumn;
            // The factor applies to the present width, so a column the user has widened shrinks in
            // proportion: 100 becomes 60 for a lane column and 80 for another.
            column.setWidth(column.width() * (lanes ? 0.6 : 0.8));
        }
    } else if (button.text() == u"放大"_s) {
        button.setText(u"收缩"_s);
        grid.rebind();
    }
}

void demonstrationResults(ado::Recordset& heats) {
    if (heats.bof() || heats.eof()) {
        ui::msgBox(u"不在表内"_s);
        return;
    }
    ui::Dialogs& dialogs = ui::Dialogs::current();
    // Made-up results over real ones cannot be taken back: the user says so first.
    if (holdsRealResults(heats) &&
        ui::msgBox(u"第 "_s + vb::trim(heats.value(db::heat::pos::heatNumber).text()) +
                       u" 小组已有成绩。“造成绩名次”是演示功能，将用随机编造的演示成绩和名次替换这些成绩，"
                       u"原成绩不能恢复。继续吗？"_s,
                   ui::MsgButtons::YesNo) != ui::msg::Yes)
        return;
    // Both scores are asked for and checked before anything is written, so an unusable second one
    // still leaves the row as it was.
    const QString best = dialogs.inputBox(u"最好成绩："_s, u"input"_s);
    const std::optional<double> b = demonstrationScore(best);
    // The empty text, which a cancelled input box also gives, is refused here along with whatever
    // demonstrationScore cannot read.
    if (best.isEmpty() || !b) {
        ui::msgBox(u"bad score!"_s);
        return;
    }
    const QString lowest = dialogs.inputBox(u"最低成绩："_s, u"input"_s);
    const std::optional<double> w = demonstrationScore(lowest);
    if (lowest.isEmpty() || !w) {
        ui::msgBox(u"bad score!"_s);
        return;
    }
    const QString refusal =
        writeDemonstrationResults(meet::MeetData::current().lists(), heats, *b, *w, vb::Rng::instance());
    if (!refusal.isEmpty()) ui::msgBox(refusal);
}

QString typedResultRefusal(const ado::Recordset& heats, int column, const QString& typed) {
    namespace pos = db::heat::pos;
    // Columns outside the results pass unjudged, so the caller can hand over the typing of any
    // column.
    if (column < pos::result(1) || column > pos::result(db::lanes::laneCount)) return {};
    if (meet::isResultText(typed) && !meet::holdsControlCharacter(typed)) return {};
    const auto at = [&heats](int position) { return heats.value(position).text(); };
    // The lane follows from the column's distance to the first result column: that column itself
    // is lane 1, the one seven further on lane 8.
    const QString lane = meet::lanePlace(at(pos::event), at(pos::group), at(pos::round), at(pos::heatNumber),
                                         column - pos::result(1) + 1);
    const QString shown = meet::storedResultText(typed);
    // A text that is no result gets this message even if it holds a control character as well; the
    // message below is left for readable results with such a character.
    if (!meet::isResultText(typed))
        return meet::invalidResultMessage(lane, shown) + u"该成绩没有写入统计表。"_s;
    // The grid stores what the cell holds: a line break or a tab pasted with a result would go in with it.
    return lane + u"的成绩“"_s + shown +
           u"”带有回车、换行或制表符等控制字符（多为粘贴带来），该成绩没有写入统计表，请重新键入。"_s;
}

namespace {

// No place typed beside a lane's result while another lane of the row holds one (unplacedLanes): the
// message that refuses it, naming heat and lane; "" otherwise.
QString unplacedTypedLane(const ado::Recordset& heats, int lane, const QString& typed) {
    namespace pos = db::heat::pos;
    // The row is judged as it would stand after the typing: the typed text in its own lane, the
    // stored places in the others. With results in lanes 1 and 2 and place 1 in lane 2, a blank
    // typed into lane 1 is refused; were lane 2 without a place too, it would pass.
    const auto at = [&heats](int position) { return heats.value(position).text(); };
    QStringList results, places;
    for (int l = 1; l <= db::lanes::laneCount; ++l) {
        results << at(pos::result(l));
        places << (l == lane ? typed : at(pos::place(l)));
    }
    // Another lane that lacks its place does not block this one; only the lane being typed into
    // counts.
    if (!unplacedLanes(at(pos::event), results, places).contains(lane)) return {};
    return unplacedLaneMessage(
        meet::lanePlace(at(pos::event), at(pos::group), at(pos::round), at(pos::heatNumber), lane),
        results[lane - 1]);
}

} // namespace

QString typedPlaceRefusal(const ado::Recordset& heats, int column, const QString& typed) {
    namespace pos = db::heat::pos;
    if (column < pos::place(1) || column > pos::place(db::lanes::laneCount)) return {};
    const auto at = [&heats](int position) { return heats.value(position).text(); };
    const int lane = column - pos::place(1) + 1;
    // The other lanes stay empty in this list, so a bad place already stored elsewhere in the row
    // is not held against the typed one.
    QStringList places(db::lanes::laneCount);
    places[lane - 1] = typed;
    QString refusal = invalidTypedPlace(
        at(pos::event), places,
        meet::lanePlace(at(pos::event), at(pos::group), at(pos::round), at(pos::heatNumber), 0));
    if (refusal.isEmpty()) refusal = unplacedTypedLane(heats, lane, typed);
    // An empty refusal has to stay empty: with the closing sentence added, it would turn down
    // every valid place.
    return refusal.isEmpty() ? refusal : refusal + u"该名次没有写入统计表。"_s;
}

void printHeats(const QList<ado::Bookmark>& selected, ado::Recordset& heats) {
    ui::Dialogs& dialogs = ui::Dialogs::current();
    if (heats.recordCount() == 0) {
        ui::msgBox(u"统计表为空！"_s);
        return;
    }
    QList<ado::Bookmark> rows = selected;
    bool withResults = false;
    if (rows.isEmpty()) {
        if (ui::msgBox(u"将打印全表内小组！继续吗？"_s, ui::MsgButtons::YesNo) != ui::msg::Yes) return;
        // The whole table prints without results, places or the average note.
        for (int row = 0; row < heats.recordCount(); ++row)
            rows << heats.viewBookmark(row);
    } else {
        const int answer = ui::msgBox(u"将按所选的行打印出表格,成绩栏内容是否打印?"_s,
                                      ui::MsgButtons::YesNoCancel, u"打印小组表"_s);
        if (answer == ui::msg::Cancel) return;
        withResults = answer == ui::msg::Yes;
    }
    const QString noteInput = dialogs.inputBox(
        u"请输入备注内容:(默认情况下打印小组平均成绩作为备注,如果不需要打印备注则输入一个空格,如果需要打印总成绩则键入:总成绩)"_s,
        u"输入"_s, averageNote);

    // The first failed box's reason is kept while the loop goes on, and drawn tells afterwards
    // whether any heat reached the paper.
    std::optional<QString> failure;
    printer::Printout printout;
    int drawn = 0;
    try {
        printer::Printer& p = printer::Printer::current();
        // Set before the page is measured, since the boxes are laid out from the width and height
        // read below.
        p.setOrientation(printer::Portrait);
        const meet::MeetLists& lists = meet::MeetData::current().lists();
        const std::vector<checkin::BoxPlacement> boxes =
            checkin::laterRoundBoxes(int(rows.size()), float(p.scaleWidth()), float(p.scaleHeight()));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            try {
                // currentRowValues reads the row the cursor stands on, so the bookmark has to be
                // set first. Index i then ties this row to its place in boxes, which holds one for
                // each row.
                heats.setBookmark(rows[i]);
                const checkin::PrintGrid cells =
                    resultsPrintGrid(checkin::currentRowValues(heats), withResults, lists);
                const checkin::BoxPlacement& box = boxes[std::size_t(i)];
                if (box.newPage) p.newPage();
                checkin::PrintHeatSheet(cells, box.left, box.top, box.width, box.height,
                                        heatNote(cells, noteInput, withResults));
                // Reached only once the whole box is drawn, so a heat that fails on the way is not
                // counted.
                ++drawn;
            } catch (const vb::Error& e) {
                // The rest of this box is lost; the next heat follows.
                if (!failure) failure = e.description();
            }
        }
        // As the walk over the table leaves it. Only where the cursor stands.
        if (selected.isEmpty())
            vb::resumeNext([&] {
                // The two moves leave the cursor past the last row. After printing a selection it
                // stays on the last bookmark reached instead.
                heats.moveLast();
                heats.moveNext();
            });
        printout = p.endDoc();
    } catch (const vb::Error& e) {
        // Replaces a single box's failure, because now the document itself is lost. Setting drawn
        // to 0 brings up the message below even if boxes had been drawn.
        failure = e.description();
        drawn = 0;
    }
    if (failure && drawn == 0) ui::msgBox(u"小组表未能打印：\n"_s + *failure);
    ui::showPrintout(printout);
}

} // namespace resultsdesk
