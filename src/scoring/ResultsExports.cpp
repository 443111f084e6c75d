#include "scoring/ResultsExports.h"

#include "db/TableAthletes.h"
#include "meet/LaneFit.h"
#include "meet/MeetLists.h"
#include "meet/Points.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/Range.h"
#include "platform/excel/SheetExport.h"
#include "platform/excel/Worksheet.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Runtime.h"
#include "scoring/ScoringData.h"

using namespace Qt::StringLiterals;

namespace scoring {

namespace {

// Leaves the recordset past its last row, where a walk to its end leaves it.
void pastLastRow(ado::Recordset& rs) {
    if (rs.recordCount() == 0) return;
    rs.moveLast();
    rs.moveNext();
}

bool hasTotal(const vb::Variant& total) {
    if (total.isMissing()) return false;
    return !(total.isText() && vb::trim(total.rawText()).isEmpty());
}

const QString emptyTable = u"表为空！"_s;

// The fields of one entry of the view in a sheet row, its results as a person reads them: a time of a
// minute or more as the text m:ss.xx, any other result the number it is, shown with its two decimals
// (13.00); its points, bonus and total as points are written (meet::pointsText: a share of 22/3 is 7.33).
// Zeros, Nulls and what is no number stay as the recordset holds them.
void writeEntry(excel::SheetExport& out, const meet::MeetLists& lists, const ado::Recordset& rs, int viewRow,
                int row) {
    namespace col = db::athletes::col;
    out.viewRecord(rs, viewRow, row);
    for (const QString& name : {col::points, col::bonus, col::total}) {
        const int column = rs.fieldIndex(name);
        if (column < 0) continue;
        const vb::Variant value = rs.viewValue(viewRow, column);
        if (value.isNumber() && value.number() != 0)
            out.set(row, column + 1, vb::Variant(meet::pointsText(value.number())));
    }
    const int eventColumn = rs.fieldIndex(col::event);
    if (eventColumn < 0) return;
    for (const QString& name : {col::combinedResult, col::finalResult}) {
        const int column = rs.fieldIndex(name);
        if (column < 0) continue;
        const vb::Variant value = rs.viewValue(viewRow, column);
        if (!value.isNumber() || value.number() == 0) continue;
        const meet::ResultForm form = meet::resultFormOf(lists, rs.viewValue(viewRow, eventColumn).text());
        if (form == meet::ResultForm::Points) continue;
        const QString shown = meet::resultDisplayText(value.number(), form);
        if (shown.contains(u':')) {
            out.set(row, column + 1, shown);
            continue;
        }
        // Only the look of the cell: its number is written.
        const QString decimals(shown.size() - shown.indexOf(u'.') - 1, u'0');
        vb::resumeNext([&] { out.sheet().Cells(row, column + 1).setNumberFormat(u"0."_s + decimals); });
    }
}

// The framed rows' names and units stand whole in their column: a long name (seven or eight characters
// are common) or a class's or school's full name is otherwise cut at both sides by the cells beside it.
// Each column is as wide as its longest text, and a text the spreadsheet shows wider still shrinks into
// its cell. Only the look of the cells.
void frameWithNamesWhole(excel::SheetExport& out, const ado::Recordset& rs, int lastRow, bool outlined) {
    out.frame(lastRow, rs.fieldCount(), outlined);
    out.widenToText(lastRow, rs.fieldCount());
    if (lastRow < 2) return;
    for (const QString& name : {db::athletes::col::name, db::athletes::col::unit}) {
        const int column = rs.fieldIndex(name) + 1;
        if (column < 1) continue;
        vb::resumeNext([&] {
            excel::Worksheet& sheet = out.sheet();
            sheet.Range(sheet.Cells(2, column), sheet.Cells(lastRow, column)).setShrinkToFit(true);
        });
    }
}

// Whether no row the export writes (`written`, by the view's rows) shows a result from a lane that fits
// another entry of the view too; else those lanes are told and nothing is written.
bool noLaneShared(ado::Recordset& rs, const Finals& finals, const std::vector<bool>& written,
                  ui::Asking& asking) {
    EntryRows rows(rs, FinalResult | CombinedResult);
    LaneOwners::HeatsOf heats(size_t(rows.size()));
    std::vector<bool> concerned(size_t(rows.size()), false);
    for (int i = 0; i < rows.size(); ++i) {
        const EntryRow& row = rows[i];
        heats[size_t(i)] = finals.of(row.trimmedEvent(), row.trimmedGroup());
        concerned[size_t(i)] =
            written[size_t(i)] && !(isNoneOrZero(row.finalResult) && isNoneOrZero(row.combinedResult));
    }
    const QStringList shared = LaneOwners(finals, rows.rows(), heats).sharedLines(concerned);
    if (shared.isEmpty()) return true;
    asking.tell(meet::sharedLanesMessage(shared, u"未导出成绩表"_s, u"重新计分后再导出"_s));
    return false;
}

} // namespace

std::optional<excel::SaveOutcome> exportResultsSheet(ado::Recordset& entries, const Finals& finals,
                                                     const meet::MeetLists& lists, ResultsSheetPart part,
                                                     ui::Asking& asking) {
    const QString name = part == ResultsSheetPart::FirstHalf    ? resultsSheet + u"(前)"_s
                         : part == ResultsSheetPart::SecondHalf ? resultsSheet + u"(后)"_s
                                                                : resultsSheet;
    const int n = entries.recordCount();
    const int half = n / 2;
    const int totalColumn = entries.fieldIndex(db::athletes::col::total);
    std::vector<bool> written(size_t(n), false);
    for (int r = 0; r < n; ++r) {
        if (part == ResultsSheetPart::FirstHalf && r >= half) break;
        if (part == ResultsSheetPart::SecondHalf && r < half) continue;
        written[size_t(r)] = part != ResultsSheetPart::WithTotal ||
                             (totalColumn >= 0 && hasTotal(entries.viewValue(r, totalColumn)));
    }
    if (!noLaneShared(entries, finals, written, asking)) return std::nullopt;
    excel::SheetExport out(name);
    out.headings(entries);
    int row = 2;
    for (int r = 0; r < n; ++r)
        if (written[size_t(r)]) writeEntry(out, lists, entries, r, row++);
    frameWithNamesWhole(out, entries, row - 1, false);
    out.hideDefaultSheets();
    if (part == ResultsSheetPart::FirstHalf && half < n)
        entries.moveToViewRow(half);
    else
        pastLastRow(entries);
    return out.save();
}

std::optional<excel::SaveOutcome> exportAllResults(ado::Recordset& entries, const Finals& finals,
                                                   const meet::MeetLists& lists, ui::Asking& asking) {
    if (entries.recordCount() == 0) {
        asking.tell(emptyTable);
        return std::nullopt;
    }
    const bool byUnit = asking.ask(u"按单位排序吗？点“是”按单位排序，“否”则按项目排序。"_s);
    // The chosen order is the written rows' only: the shared recordset keeps its own.
    const std::unique_ptr<ado::Recordset> ordered = entries.clone();
    ordered->setFilter(entries.filter());
    ordered->setSort(byUnit ? db::athletes::col::unit
                            : db::athletes::col::event + u',' + db::athletes::col::group);
    const int n = ordered->recordCount();
    if (!noLaneShared(*ordered, finals, std::vector<bool>(size_t(n), true), asking)) return std::nullopt;
    excel::SheetExport out(resultsSheet);
    out.headings(*ordered);
    for (int r = 0; r < n; ++r)
        writeEntry(out, lists, *ordered, r, r + 2);
    frameWithNamesWhole(out, *ordered, n + 1, true);
    out.hideDefaultSheets();
    pastLastRow(entries);
    return out.save();
}

std::optional<excel::SaveOutcome> ExportResultsByKey(ado::Recordset& entries, const Finals& finals,
                                                     const meet::MeetLists& lists, const ResultsKey& key,
                                                     ui::Asking& asking) {
    if (entries.recordCount() == 0) {
        asking.tell(emptyTable);
        return std::nullopt;
    }
    const QString answer = asking.askText(key.prompt);
    bool known = false;
    for (int i = 1; i < key.list->size() && !known; ++i)
        known = key.list->at(i) == answer;
    if (!known) {
        asking.tell(key.refusal);
        return std::nullopt;
    }
    const int column = entries.fieldIndex(key.column);
    std::vector<bool> written(size_t(entries.recordCount()), false);
    for (int r = 0; r < entries.recordCount(); ++r) {
        const vb::Variant v = entries.viewValue(r, column);
        written[size_t(r)] = v.isText() && v.rawText() == answer;
    }
    if (!noLaneShared(entries, finals, written, asking)) return std::nullopt;
    excel::SheetExport out(resultsSheet);
    out.headings(entries);
    int row = 2;
    for (int r = 0; r < entries.recordCount(); ++r)
        if (written[size_t(r)]) writeEntry(out, lists, entries, r, row++);
    frameWithNamesWhole(out, entries, row + 1, true);
    out.hideDefaultSheets();
    pastLastRow(entries);
    return out.save();
}

ResultsKey keyedExport(KeyedExport item, const meet::MeetLists& lists) {
    namespace col = db::athletes::col;
    switch (item) {
    case KeyedExport::Group:
        return {u"输入分组的组码："_s, &lists.GroupList, col::group, u"系统没有你输入的分组！"_s};
    case KeyedExport::Event:
        return {u"输入项目码："_s, &lists.EventList, col::event, u"系统没有你输入的项目！"_s};
    case KeyedExport::Unit:
        break;
    }
    return {u"输入单位："_s, &lists.UnitList, col::unit, u"系统没有你输入的单位！"_s};
}

} // namespace scoring
