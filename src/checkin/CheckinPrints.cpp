#include "checkin/CheckinPrints.h"

#include "db/TableHeatRows.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

namespace checkin {

namespace {

namespace pos = db::heatrow::pos;

constexpr int firstRoundPerPage = 6;
constexpr int laterRoundPerPage = 5;

} // namespace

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
    const float gv = (pageHeight - 5 * h) / 6;
    std::vector<BoxPlacement> boxes;
    for (int n = 0; n < count; ++n) {
        const int k = n % laterRoundPerPage + 1;
        boxes.push_back(
            {(pageWidth - w) / 2, k * gv + (k - 1) * h, w, h, n > 0 && n % laterRoundPerPage == 0});
    }
    return boxes;
}

PrintGrid printGridOf(const std::vector<vb::Variant>& heat, bool withResults) {
    return printGridOf(heat, withResults, {pos::name, pos::unit, pos::code, pos::result, pos::place},
                       Zeros::Shown);
}

PrintGrid printGridOf(const std::vector<vb::Variant>& heat, bool withResults, const LaneColumns& lanes,
                      Zeros zeros) {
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
        const QString result = text(lanes.result(lane));
        if (vb::isNumber(result) && !(zerosBlank && vb::val(result) == 0))
            g.set(PrintGrid::results, lane, vb::shortest(vb::val(result)));
        const QString place = text(lanes.place(lane));
        if (!(zerosBlank && place == QStringLiteral("0"))) g.set(PrintGrid::places, lane, place);
    }
    return g;
}

} // namespace checkin
