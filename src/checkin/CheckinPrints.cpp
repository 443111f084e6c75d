/*
 * Turns picked heats into what a printer needs: which of them fit a lane box, where each box
 * stands and what its cells say. printablePick sorts the bookmarks, the two box functions lay out
 * pages from a count and a page size alone, and currentRowValues followed by printGridOf turns one
 * row into a grid of texts. Nothing is kept between calls, so the caller must move the recordset
 * to a heat before reading its values.
 */
#include "checkin/CheckinPrints.h"

#include "arrangement/HeatRow.h"
#include "db/TableHeatRows.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace checkin {

namespace {

namespace pos = db::heatrow::pos;

// Must stay twice the 3 rows that firstRoundBoxes puts in a column: with 9, box 6 would get column
// 2 and land on top of a right-hand box.
constexpr int firstRoundPerPage = 6;
constexpr int laterRoundPerPage = 5;

} // namespace

PrintablePick printablePick(const ado::Recordset& heats, const QList<ado::Bookmark>& picked) {
    PrintablePick pick;
    for (const ado::Bookmark b : picked) {
        const int row = heats.viewRowOfBookmark(b);
        if (row < 0) {
            ++pick.gone;
            continue;
        }
        // Only the number is filled in, so isSpecial has nothing else to judge by. A missing value
        // leaves it unset, and the dereference below needs a number to be there.
        arrangement::HeatRow heat;
        const vb::Variant number = heats.viewValue(row, pos::heatNumber);
        if (!number.isMissing()) heat.heatNumber = number.text();
        if (heat.isSpecial())
            pick.specialHeats << vb::trim(*heat.heatNumber);
        else
            pick.laneHeats << b;
    }
    return pick;
}

QString leftOutMessage(const PrintablePick& pick, const QString& failure) {
    QStringList parts;
    if (!pick.specialHeats.isEmpty())
        parts << u"以下特殊组没有道次，不能打印成检录表：\n"_s + pick.specialHeats.join(u"  "_s) +
                     u"\n请逐个选中后用“打 印”按钮打印。"_s;
    if (pick.gone > 0)
        parts << u"所选的行中有 "_s + QString::number(pick.gone) + u" 行已不在检录表中，没有打印。"_s;
    if (!failure.isEmpty()) parts << failure;
    return parts.join(u"\n\n"_s);
}

std::vector<vb::Variant> currentRowValues(const ado::Recordset& heats) {
    std::vector<vb::Variant> values;
    values.reserve(static_cast<size_t>(heats.fieldCount()));
    for (int p = 0; p < heats.fieldCount(); ++p)
        values.push_back(heats.value(p));
    return values;
}

std::vector<BoxPlacement> firstRoundBoxes(int count, float pageWidth, float pageHeight) {
    const float w = pageWidth * 45 / 100;
    const float h = pageHeight * 30 / 100;
    // Four equal gaps: one at each edge and two in the middle. On a page 1000 wide, w is 450 and
    // gx 25, so the columns start at 25 and 525 and the right one ends at 975.
    const float gx = (pageWidth - 2 * w) / 4;
    const float gy = (pageHeight - 3 * h) / 4;
    std::vector<BoxPlacement> boxes;
    for (int n = 0; n < count; ++n) {
        // The left column top to bottom, then the right one; two column gaps between the columns.
        const int column = (n % firstRoundPerPage) / 3;
        const int row = n % 3;
        const float x = column == 0 ? gx : 3 * gx + w;
        const float y = (row + 1) * gy + row * h;
        boxes.push_back({x, y, w, h, n > 0 && n % firstRoundPerPage == 0});
    }
    return boxes;
}

std::vector<BoxPlacement> laterRoundBoxes(int count, float pageWidth, float pageHeight) {
    const float w = pageWidth * 85 / 100;
    const float h = pageHeight * 20 / 100;
    // Five boxes of 20% already take the whole height, so apart from rounding this gap is zero and
    // the boxes touch: on a page 1000 high the tops are 0, 200, 400, 600 and 800.
    const float gv = (pageHeight - 5 * h) / 6;
    std::vector<BoxPlacement> boxes;
    for (int n = 0; n < count; ++n) {
        const int k = n % laterRoundPerPage + 1;
        boxes.push_back(
            {(pageWidth - w) / 2, k * gv + (k - 1) * h, w, h, n > 0 && n % laterRoundPerPage == 0});
    }
    return boxes;
}

PrintGrid printGridOf(const std::vector<vb::Variant>& heat, bool withResults, const meet::MeetLists& lists) {
    return printGridOf(heat, withResults, lists, {pos::name, pos::unit, pos::code, pos::result, pos::place},
                       Zeros::Shown);
}

PrintGrid printGridOf(const std::vector<vb::Variant>& heat, bool withResults, const meet::MeetLists& lists,
                      const LaneColumns& lanes, Zeros zeros) {
    // A position past the end of a short row reads as blank instead of running off the vector.
    auto text = [&](int position) {
        return position < static_cast<int>(heat.size())
                   ? vb::trim(heat[static_cast<std::size_t>(position)].text())
                   : QString();
    };
    PrintGrid g;
    g.set(PrintGrid::header, PrintGrid::heatNumber, text(pos::heatNumber));
    g.set(PrintGrid::header, PrintGrid::event, text(pos::event));
    g.set(PrintGrid::header, PrintGrid::group, text(pos::group));
    g.set(PrintGrid::header, PrintGrid::round, text(pos::round));
    const bool zerosBlank = zeros == Zeros::Blank;
    for (int lane = 1; lane <= db::lanes::laneCount; ++lane) {
        // A special heat's IDs fill the same rows, eight to a row, as its slots are stored.
        g.set(PrintGrid::names, lane, text(lanes.name(lane)));
        g.set(PrintGrid::units, lane, text(lanes.unit(lane)));
        g.set(PrintGrid::codes, lane, text(lanes.code(lane)));
        if (!withResults) continue;
        // A result is printed as a person reads it ("2:22.90", "13.00"), whichever way it was typed; a zero
        // is no time or mark.
        const QString typed = text(lanes.result(lane));
        const meet::ResultReading result = meet::readResult(typed);
        // Text that is no result leaves the cell blank. A typed "0.00" prints as "0" with
        // Zeros::Shown and not at all with Zeros::Blank.
        if (result.isValue() && !(zerosBlank && result.value == 0))
            g.set(PrintGrid::results, lane,
                  result.value == 0 ? u"0"_s : meet::resultDisplayText(lists, typed, text(pos::event)));
        const QString place = text(lanes.place(lane));
        if (!(zerosBlank && place == QStringLiteral("0"))) g.set(PrintGrid::places, lane, place);
    }
    return g;
}

} // namespace checkin
