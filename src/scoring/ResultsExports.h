#pragma once

// The athletes' results written into a new workbook "运动员成绩表": every column of the shared entries
// recordset as it stands (its statement, filter and pending values), the column names in row 1; 全能成绩 and
// 最后成绩 shown as a person reads a result (a race's 142.9 as 2:22.90, a mark of 13 as 13.00), by the heat
// capacities of the meet lists given. The button 导出 EXCEL表 frames its table thin; the menu 导出 frames it
// with a medium outline. An entry written with a result (最后成绩 or 全能成绩) whose lane in the heats it was
// scored from fits another entry of the recordset too (meet::LaneFit) would show one pupil's result twice:
// every export then names those lanes and entries and writes nothing.

#include "platform/excel/SaveOutcome.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace meet {
struct MeetLists;
}

namespace ado {
class Recordset;
}
namespace ui {
class Asking;
}

namespace scoring {

class Finals;

inline const QString resultsSheet = QStringLiteral("运动员成绩表");

// The four exports of 导出 EXCEL表.
enum class ResultsSheetPart {
    Whole,      // every row, sheet 运动员成绩表
    WithTotal,  // the rows with a 总分 (0 included), sheet 运动员成绩表
    FirstHalf,  // rows 1 to N/2, sheet 运动员成绩表(前)
    SecondHalf, // the rows after N/2, sheet 运动员成绩表(后)
};

// Writes the rows in the recordset's order; the recordset ends past its last row (record N/2 + 1 after
// the first half), as a walk over it would leave it. Answers the save of the workbook; nullopt when a lane
// fits more than one entry (told, nothing written). `finals` are the heats the steps score from.
[[nodiscard]] std::optional<excel::SaveOutcome> exportResultsSheet(ado::Recordset& entries,
                                                                   const Finals& finals,
                                                                   const meet::MeetLists& lists,
                                                                   ResultsSheetPart part, ui::Asking& asking);

// 导出 > 全部: every row, by unit or by event and group as the user answers, the recordset's own sort
// untouched. "表为空！" for an empty recordset (nothing written then); else the save of the workbook.
[[nodiscard]] std::optional<excel::SaveOutcome> exportAllResults(ado::Recordset& entries,
                                                                 const Finals& finals,
                                                                 const meet::MeetLists& lists,
                                                                 ui::Asking& asking);

// 导出's keyed items: asks for the key, which one of slots 1 and up of the list must equal exactly, and
// writes the rows whose column equals it; two empty framed rows follow them. Nothing written (nullopt) for
// an empty recordset or a key not in the list; else the save of the workbook.
struct ResultsKey {
    QString prompt;
    const QStringList* list;
    QString column;
    QString refusal;
};
[[nodiscard]] std::optional<excel::SaveOutcome> ExportResultsByKey(ado::Recordset& entries,
                                                                   const Finals& finals,
                                                                   const meet::MeetLists& lists,
                                                                   const ResultsKey& key, ui::Asking& asking);

// The three keyed items of 导出 and what each asks for over the meet lists.
enum class KeyedExport { Group, Event, Unit };
ResultsKey keyedExport(KeyedExport item, const meet::MeetLists& lists);

} // namespace scoring
