#pragma once

// The cells of one printed heat box: six rows (the header, then 姓名 单位 编码 成绩 名次) of nine columns
// (column 0 carries the row labels and is never filled; columns 1 to 8 are the lanes). Every cell is a
// text of six characters, so a long event code prints cut and never runs into the second column after
// it; a name or a unit keeps up to sixteen, as a class's full name (初一(4)班科技创新实验班), which is
// also its relay team's name, is printed whole in a smaller size or on two lines; a result cell holds
// ten, room for a time written h:mm:ss.xx, whose narrow digits the box shrinks to fit.

#include <QString>

#include <array>

namespace checkin {

class PrintGrid {
public:
    static constexpr int rows = 6;
    static constexpr int columns = 9;
    static constexpr int cellWidth = 6;
    static constexpr int resultWidth = 10;
    static constexpr int nameWidth = 16;

    // Rows of the grid.
    static constexpr int header = 0;
    static constexpr int names = 1;
    static constexpr int units = 2;
    static constexpr int codes = 3;
    static constexpr int results = 4;
    static constexpr int places = 5;
    // Header cells, in row 0.
    static constexpr int heatNumber = 1;
    static constexpr int event = 2;
    static constexpr int group = 3;
    static constexpr int round = 4;

    // Every cell blank.
    PrintGrid();

    // Keeps the first six characters of the text (sixteen in the names and units rows, ten in the results
    // row), padded with blanks on the right to six (ten); a character outside the BMP that does not fit
    // whole is left out.
    void set(int row, int column, const QString& text);
    void clear(int row, int column) { set(row, column, QString()); }
    const QString& cell(int row, int column) const { return m_cells[index(row, column)]; }

private:
    static int widthOf(int row) { return row == results ? resultWidth : cellWidth; }
    static int keptOf(int row) { return row == names || row == units ? nameWidth : widthOf(row); }
    static std::size_t index(int row, int column) { return static_cast<std::size_t>(row * columns + column); }

    std::array<QString, rows * columns> m_cells;
};

} // namespace checkin
