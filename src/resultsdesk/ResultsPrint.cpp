/*
 * Turns one row of the results table into the cells of its printed box and works out the note
 * under it. The note's average and total are read back from those same cells, so they cover the
 * results as printed.
 */
#include "resultsdesk/ResultsPrint.h"

#include "checkin/CheckinPrints.h"
#include "db/TableHeats.h"
#include "meet/ResultText.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace resultsdesk {

checkin::PrintGrid resultsPrintGrid(const std::vector<vb::Variant>& heat, bool withResults,
                                    const meet::MeetLists& lists) {
    namespace pos = db::heat::pos;
    return checkin::printGridOf(heat, withResults, lists,
                                {pos::name, pos::unit, pos::code, pos::result, pos::place},
                                checkin::Zeros::Blank);
}

QString heatNote(const checkin::PrintGrid& grid, const QString& noteInput, bool withResults) {
    if (noteInput != averageNote && noteInput != totalNote) return noteInput;
    if (!withResults) return {};
    int count = 0;
    double sum = 0;
    for (int lane = 1; lane <= db::lanes::laneCount; ++lane) {
        const QString cell = vb::trim(grid.cell(checkin::PrintGrid::results, lane));
        // A blank cell, a blanked zero included, is neither counted nor summed: 10, 12 and six
        // blanks give 22 over 2, an average of 11. With every cell blank the average is written as
        // 0, not divided by zero.
        if (cell.isEmpty()) continue;
        ++count;
        sum += meet::readResult(cell).value;
    }
    if (noteInput == totalNote) return u"本小组总成绩为:"_s + vb::strSingle(float(sum));
    // Summed exactly; the note prints seven significant digits, as a heat sheet's notes always have.
    return u"本小组平均成绩为:"_s + vb::strSingle(float(count == 0 ? 0.0 : sum / double(count)));
}

} // namespace resultsdesk
