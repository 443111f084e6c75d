#pragma once

// The rows of a venue result sheet on their way into 比赛进程: which sheet is taken, how its cells are
// cleaned and how far it is read, and the heat numbers the new rows get.

#include "resultsdesk/LaneConversions.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace ado {
class Recordset;
}
namespace excel {
class CellBook;
}
namespace meet {
struct MeetLists;
}

namespace ui {
class Asking;
}

namespace resultsdesk {

// A cell other than a result as stored: nothing for an empty or blank cell, else the text without any
// blank, carriage return or line feed ("100 米" is "100米"); a name keeps the blanks inside it.
std::optional<QString> cleanVenueCell(const QString& cell, bool keepInnerBlanks = false);

// Row 2 decides for the whole sheet: its event (B2) and group (C2), trimmed, must be codes of the meet
// lists. The refusal names the cell as it reads; "" when the sheet may be imported.
QString venueSheetRefusal(const QString& b2, const QString& c2, const QStringList& events,
                          const QStringList& groups);

// The refusal of a sheet whose first heat (event, group, round of row 2, trimmed) the table holds already.
QString venueDuplicateMessage(const QString& event, const QString& group, const QString& round);

// The texts of a sheet's columns 1 to `columns` that readVenueRows and the checks of row 2 read: row 2, and
// each row after it while its column A is not blank; each cell's text as the workbook model gives it.
// Taken from the workbook's cells row by row, and only those rows' texts are made.
class VenueSheetTexts {
public:
    VenueSheetTexts(const excel::CellBook& book, int sheet, int columns);
    // "" for a cell outside what was taken, or empty.
    const QString& text(int row, int column) const {
        if (row < firstRow || row >= firstRow + m_rows || column < 1 || column > m_columns) return noText();
        return m_texts[size_t(row - firstRow) * size_t(m_columns) + size_t(column - 1)];
    }

private:
    static constexpr int firstRow = 2;
    static const QString& noText();

    int m_columns;
    int m_rows = 0;               // taken, from row 2
    std::vector<QString> m_texts; // m_columns per row
};

// One heat of the sheet: fields 1 to fieldCount - 1 of 比赛进程 (columns B on), each cleaned.
using VenueRow = std::vector<std::optional<QString>>;

// What was read of a sheet: the heats to add, or the refusal of the whole sheet.
struct VenueRows {
    std::vector<VenueRow> rows;
    QString refusal; // not empty: nothing of the sheet may be added
};

// The name of a sheet cell as the spreadsheet shows it: (5, 13) is "M5".
QString sheetCellName(int row, int column);

// Reads the heats from row 2 down (the names of athletes and units keep their blanks inside): row 2 always,
// each later row while its column A is not blank. Once the hundredth row is read the user is asked, once,
// "行数太多，要继续吗？"; No stops there, keeping the rows read. A result cell (成绩1 to 成绩8) is taken
// without the blanks and control characters at its ends (meet::storedResultText); one holding what is no
// result (meet::readResult: blanks between its characters too), as a sheet of another layout does, refuses
// the whole sheet, naming the sheet `sheetName`, that cell, and its heat and lane; the rows read are dropped.
// So does a place cell (名次1 to 名次8) holding what is no place (meet::isPlaceText: "2.5"), except in a
// combined event's sub-entry, whose place cells hold points; a place is kept in its one stored form
// (meet::placeText).
VenueRows readVenueRows(const VenueSheetTexts& sheet, int fieldCount, ui::Asking& asking,
                        const QString& sheetName = QString());

// The first lane among the heats read (the first from sheet row 2 on) that holds a result and no place while
// another lane of its heat holds one (unplacedLanes), as the refusal of the whole sheet naming the sheet
// `sheetName`, the place cell, the heat and the lane; "" when there is none.
QString unplacedVenueLane(const std::vector<VenueRow>& rows, const QString& sheetName);

// A lane of a heat read from a sheet whose athlete code no entry of the heat's group has.
struct UnknownCode {
    int row;  // among the heats read, from 0
    int lane; // from 1
    QString code;
};

// Fills 姓名 and 单位 of every lane that carries an athlete code from the athlete of that code in the heat's
// group (组码), as 按编码转换姓名和单位 fills them, so the scoring finds each athlete by his name. A lane
// without a code keeps what the sheet gave; so does a lane whose code no entry of the group has, and those
// lanes are answered, for the user to be told.
std::vector<UnknownCode> fillNamesFromCodes(std::vector<VenueRow>& rows, const AthleteLookup& byCode);

// Gives every heat read without places (no place cell holds one) the places the heat panel gives a heat
// typed without them (placesOfUnplacedHeat): in its event's order (meet::resultOrder), so both roads
// store one heat alike. A lane without a result keeps what the sheet gave; a place typed in the sheet
// stays as typed, as do the other lanes of its heat.
void placeUnplacedHeats(std::vector<VenueRow>& rows, const meet::MeetLists& lists);

// What the end of an import says of the unknown codes of the heats numbered `numbers` (the heats read, in
// order): a heading, then each lane by its heat's event, group, round and number, and its code; "" when
// there is none.
QString unknownCodesMessage(const std::vector<VenueRow>& rows, const QStringList& numbers,
                            const std::vector<UnknownCode>& unknown);

// The heat numbers of `count` imported rows: 新1, 新2, …; a 新k the table holds already is passed over for
// the next unused one, so no stored heat is overwritten and every row is still imported.
QStringList venueHeatNumbers(int count, const QSet<QString>& existing);

// Appends the heats read to the results recordset as new rows numbered by venueHeatNumbers, on past the
// numbers the table holds, in one transaction: all or none. Answers their numbers; a refusal of the
// database raises vb::Error with nothing stored.
QStringList storeVenueRows(ado::Recordset& heats, const std::vector<VenueRow>& rows);

// The heat number of a row added by hand: the last row's number, trimmed, with "b"; "1" in an empty table.
QString handAddedHeatNumber(const std::optional<QString>& lastHeatNumber);

} // namespace resultsdesk
