#pragma once

// A workbook's cells as its file holds them, for a reader that takes one sheet row by row and makes only the
// texts it uses: the tabs as the model has them (names, visibility, the active one), and each sheet's cells
// in the order of rows and columns, each with its kind, its number and, where the file writes the number as
// it shows, that text. No value is made of a cell before it is asked for. Plain data, read once; nothing of
// the file stays open. The model (ReadBook) is made from it, so both give every cell the same value.

#include "platform/excel/ReadBook.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace excel {

class CellBook {
public:
    struct Cell {
        enum class Kind : std::uint8_t { Number, Text, Bool };
        int row;    // from 1
        int column; // from 1
        Kind kind;
        bool boolean;
        // Number: the length of its text as the file writes it, 0 when that is not the text it shows.
        std::uint16_t writtenSize;
        // Text: its place among the book's texts; Number: where its written text starts.
        std::uint32_t at;
        double number;
    };
    using Cells = std::vector<Cell>;

    int sheetCount() const noexcept { return m_tabs.sheetCount(); }
    // 0-based, in tab order; out of range raises error 9, as the model does.
    const QString& sheetName(int index) const { return m_tabs.sheet(index).name(); }
    bool isVisible(int index) const { return m_tabs.sheet(index).isVisible(); }
    // The sheet active when the file was saved, as the model gives it.
    int activeIndex() const noexcept { return m_tabs.activeIndex(); }

    // The cells of sheet `index` that hold a value, in the order of rows and columns.
    std::span<const Cell> cells(int index) const;
    // Hands the rows of sheet `index` that hold a value to `take` (bool(int row, std::span<const Cell>)),
    // top to bottom, each with its cells left to right, until `take` answers false.
    template <class Take> void forEachRow(int index, Take&& take) const {
        const std::span<const Cell> all = cells(index);
        for (size_t from = 0; from < all.size();) {
            size_t to = from + 1;
            while (to < all.size() && all[to].row == all[from].row)
                ++to;
            if (!take(all[from].row, all.subspan(from, to - from))) return;
            from = to;
        }
    }

    // The value the model gives the cell, and its text as vb::Variant::text() gives that value (for a
    // number, the text the file writes where it is that text, without making it again).
    vb::Variant value(const Cell& cell) const;
    QString text(const Cell& cell) const;

    // The model of the same workbook; the cells are moved into it.
    ReadBook toModel() &&;

    // ---- filled by the readers ----
    // A tab; `sheet` is its cells' place among the sheets added, -1 for a tab without cells (a chart).
    void addTab(QString name, ReadBook::Visibility visibility, int sheet);
    void setActiveIndex(int index) { m_tabs.setActiveIndex(index); }
    // Cells in the order of rows and columns, one per position; answers their place for addTab.
    int addSheet(Cells cells);
    std::uint32_t addText(QString text);
    // A number cell; `shown` is its text as the file writes it where that is the text it shows
    // (readShownNumber), else empty.
    Cell numberCell(int row, int column, double number, std::string_view shown);
    static Cell textCell(int row, int column, std::uint32_t text) {
        return {row, column, Cell::Kind::Text, false, 0, text, 0.0};
    }
    static Cell boolCell(int row, int column, bool value) {
        return {row, column, Cell::Kind::Bool, value, 0, 0, 0.0};
    }
    // The cells of a model's sheet, for a workbook read into the model first (.xls).
    static CellBook fromModel(const ReadBook& book);

private:
    ReadBook m_tabs;               // the tabs only: their cells are below
    std::vector<int> m_sheetOfTab; // per tab, its place in m_sheets or -1
    std::vector<Cells> m_sheets;
    std::vector<QString> m_texts;
    std::string m_written; // the written texts of number cells, one after the other
};

// Whether `written`, a number's text in the file, is the text the number shows (vb::cstr): a plain decimal
// with no superfluous zero or sign, at most 15 significant digits, from 0.0001 to below 10^15. If so,
// `value` gets its number: the nearest double, as std::from_chars reads it.
bool readShownNumber(std::string_view written, double& value) noexcept;

} // namespace excel
