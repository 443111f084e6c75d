#include "checkin/HeatBox.h"

#include "platform/printer/Printer.h"

using namespace Qt::StringLiterals;

namespace checkin {

namespace {

// The smallest readable size of a cut value (an event, a code, a result).
constexpr int smallestSize = 6;

} // namespace

void PrintHeatSheet(const PrintGrid& grid, float left, float top, float width, float height,
                    const QString& note) {
    printer::Printer& p = printer::Printer::current();
    const float u = height / 11;
    const float c = width / 9;
    auto text = [&](float x, float y, const QString& t) {
        p.setCurrentX(x);
        p.setCurrentY(y);
        p.print(t);
    };
    // A value ends a little before the next ruled line or label: a long unit name or event shrinks, and
    // is cut when even the smallest readable size is too wide, instead of running into the next cell.
    const float gap = c / 20;
    auto fitted = [&](float x, float y, float right, const QString& t, int smallest = smallestSize) {
        p.setCurrentX(x);
        p.setCurrentY(y);
        p.printFitted(t, right - gap - x, smallest);
    };

    // The header band has no line above it and the note band none below: lines 3 to 9 only.
    for (int k = 3; k <= 9; ++k) {
        p.setDrawWidth(1);
        p.line(left, top + k * u, left + width, top + k * u, 0);
    }
    for (int j = 0; j <= 9; ++j)
        p.line(left + j * c, top + 3 * u, left + j * c, top + 9 * u, 0);

    const float third = 1.0f / 3;
    text(left + c / 4, top + (2 + third) * u, u"小组序号:"_s);
    const QString rowLabels[] = {u"赛道"_s, u"姓名"_s, u"单位"_s, u"编码"_s, u"成绩"_s, u"名次"_s};
    for (int r = 0; r < 6; ++r)
        text(left + c / 4, top + (3 + r + third) * u, rowLabels[r]);
    text(left + c / 4, top + (9 + third) * u, u"备注:"_s);

    const float headerY = top + 2.25f * u;
    fitted(left + 1.75f * c, headerY, left + 3.25f * c, grid.cell(PrintGrid::header, PrintGrid::heatNumber));
    text(left + 1.25f * c, top + (9 + third) * u, note);
    for (int k = 1; k <= 8; ++k)
        text(left + (k + third) * c, top + (3 + third) * u, u' ' + QString::number(k));
    text(left + 3.25f * c, headerY, u"项目:"_s);
    text(left + 5.25f * c, headerY, u"分组:"_s);
    text(left + 7.25f * c, headerY, u"属性:"_s);
    fitted(left + 4 * c, headerY, left + 5.25f * c, grid.cell(PrintGrid::header, PrintGrid::event));
    fitted(left + 6 * c, headerY, left + 7.25f * c, grid.cell(PrintGrid::header, PrintGrid::group));
    fitted(left + 8 * c, headerY, left + 9 * c, grid.cell(PrintGrid::header, PrintGrid::round));

    const float fifth = 1.0f / 5;
    // A name or a unit (a class's full name, which is also a relay team's name) stands whole in its cell:
    // on one line in a smaller size, as far as it must, or on two lines filling the row where two lines
    // stand larger.
    auto whole = [&](float x, float rowTop, float right, const QString& t) {
        const float room = right - gap - x;
        const printer::Printer::SetText set = p.fittingLines(t, room, u, 1);
        if (set.lines.size() < 2) return fitted(x, rowTop + third * u, right, t, 1);
        p.setCurrentX(x);
        p.setCurrentY(rowTop + (u - set.height) / 2);
        p.printLines(set, room);
    };
    for (int r = PrintGrid::names; r <= PrintGrid::places; ++r)
        for (int k = 1; k <= 8; ++k) {
            const float x = left + (k + fifth) * c;
            const float right = left + (k + 1) * c;
            if (r == PrintGrid::names || r == PrintGrid::units)
                whole(x, top + (3 + r) * u, right, grid.cell(r, k));
            else
                fitted(x, top + (3 + r + third) * u, right, grid.cell(r, k));
        }
}

} // namespace checkin
