#include "checkin/HeatBox.h"

#include "platform/printer/Printer.h"

using namespace Qt::StringLiterals;

namespace checkin {

namespace {

// The smallest readable size of a cut value.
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
    // A name (eight characters at most) steps down as far as it must to stand whole in its cell.
    for (int r = PrintGrid::names; r <= PrintGrid::places; ++r)
        for (int k = 1; k <= 8; ++k)
            fitted(left + (k + fifth) * c, top + (3 + r + third) * u, left + (k + 1) * c, grid.cell(r, k),
                   r == PrintGrid::names ? 1 : smallestSize);
}

} // namespace checkin
