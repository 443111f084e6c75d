#pragma once

// One worksheet of the workbook model. Cells are kept sparsely: only cells that hold a value or were
// formatted as part of a block exist. Formats given to whole rows, whole columns or the whole sheet are
// kept as layers of their own and resolved per cell when the workbook is written or dumped.

#include "platform/excel/Format.h"
#include "platform/excel/PageSetup.h"
#include "platform/excel/Range.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace excel {

class Workbook;

class Worksheet {
public:
    Worksheet(Workbook* book, QString name, bool initialDefault);
    Worksheet(const Worksheet&) = delete;
    Worksheet& operator=(const Worksheet&) = delete;

    Workbook& Parent() const { return *m_book; }

    const QString& Name() const noexcept { return m_name; }
    // Refused with error 1004, the name unchanged, when it is empty, longer than 31 characters, holds one
    // of : \ / ? * [ ], begins or ends with an apostrophe, or is another sheet's name in any letter case.
    void setName(const QString& name);

    bool Visible() const noexcept { return m_visible; }
    // Hiding the last visible sheet is refused with error 1004. Hiding the active sheet makes the next
    // visible sheet to its right active, else the nearest one to its left.
    void setVisible(bool visible);
    // One of the three sheets the workbook was created with.
    bool isInitialDefault() const noexcept { return m_initialDefault; }

    // Cells(row, column), 1-based, row first. Outside the sheet: error 1004.
    excel::Range Cells(int row, int column);
    excel::Range Cells(); // every cell
    // A1 notation: "A1", "B1:M2", "A:N", "1:4". An unreadable address: error 1004.
    excel::Range Range(const QString& address);
    // The block spanned by two ranges, corners in either order.
    excel::Range Range(const excel::Range& a, const excel::Range& b);
    excel::Range Rows(); // every row: the whole sheet
    excel::Range Rows(int row);
    excel::Range Rows(const QString& rows); // "1:4"
    excel::Range Columns();                 // every column: the whole sheet
    excel::Range Columns(int column);
    excel::Range Columns(const QString& columns); // "A:N"

    // ---- the model, for the writer, the dump and tests ----

    struct Cell {
        vb::Variant value;
        int32_t layer = -1; // index into layers(): formats set on this cell alone; -1 when none
    };
    // A format property given to a block of more than one cell.
    struct AreaSetting {
        CellRect area;
        uint32_t stamp;
        int32_t value;
        Prop prop;
    };
    // Rows of stored cells by row index - 1; each row by column index - 1 (short rows: nothing beyond).
    const std::vector<std::vector<Cell>>& storedRows() const noexcept { return m_cells; }
    const std::vector<FormatLayer>& layers() const noexcept { return m_layers; }
    const FormatLayer& sheetLayer() const noexcept { return m_sheetLayer; }
    const std::map<int, FormatLayer>& rowLayers() const noexcept { return m_rowLayers; }
    const std::map<int, FormatLayer>& columnLayers() const noexcept { return m_columnLayers; }

    // Visits, row by row, every cell that holds a value or was formatted on its own or as part of a
    // block, with its format resolved; cells that only rows, columns or the sheet format are left out.
    using CellVisitor =
        std::function<void(int row, int column, const vb::Variant& value, const CellFormat& format)>;
    void forEachCell(const CellVisitor& visit) const;
    // Whether forEachCell visits the cell.
    bool isVisited(int row, int column) const;

    const vb::Variant& valueAt(int row, int column) const;
    // The format the cell shows, all layers resolved.
    CellFormat formatAt(int row, int column) const;
    // The font size in points the cell shows: formatAt's, found without looking at blocks that set
    // anything else, so that a writer can ask it of every cell of a long sheet.
    double fontSizeAt(int row, int column) const;
    CellFormat rowFormat(int row) const;       // sheet and row layers
    CellFormat columnFormat(int column) const; // sheet and column layers

    const std::vector<CellRect>& merges() const noexcept { return m_merges; }
    // The merge holding the cell, or nullptr.
    const CellRect* mergeAt(int row, int column) const;

    const CellRect& selection() const noexcept { return m_selection; }
    // How the sheet prints. A setting the file cannot hold (an unknown orientation, a fit to no pages
    // either way, title rows, a print area or page breaks outside the sheet, breaks out of order or more
    // than 1023 of them, a negative margin): error 1004, the setup unchanged.
    const excel::PageSetup& pageSetup() const noexcept { return m_pageSetup; }
    void setPageSetup(const excel::PageSetup& setup);
    // The width every column has that was not given one of its own.
    double baseWidth() const noexcept { return m_baseWidth; }
    const std::map<int, double>& columnWidths() const noexcept { return m_widths; }
    double columnWidth(int column) const;
    // The heights rows were given, in points; a row not given one is as high as its largest font needs.
    const std::map<int, double>& rowHeights() const noexcept { return m_heights; }
    // The height a row was given, or nullopt.
    std::optional<double> givenRowHeight(int row) const;

    // ---- used by Range ----

    enum class BorderOp { LineStyle, Weight, ColorIndex };
    void setValue(const CellRect& area, const vb::Variant& value);
    void setProperty(const CellRect& area, Prop p, int32_t value);
    void setBorder(const CellRect& area, int index, BorderOp op, int value);
    // `answer` decides a merge that would discard values.
    void merge(const CellRect& area, MergeAnswer& answer);
    void unmerge(const CellRect& area);
    void setColumnWidth(const CellRect& area, double width);
    // Every row of the area (0 to 409 points; a whole sheet's rows are refused).
    void setRowHeight(const CellRect& area, double points);
    void select(const CellRect& area);

private:
    Cell& cell(int row, int column);
    FormatLayer& cellLayer(int row, int column);
    const Cell* findCell(int row, int column) const;
    const FormatLayer* layerOf(const Cell* c) const;
    const FormatLayer* rowLayer(int row) const;
    const FormatLayer* columnLayer(int column) const;
    void storeValue(int row, int column, const vb::Variant& value);
    // The number format the cell shows (an index into the workbook's texts), all layers and blocks resolved.
    int32_t numberFormatAt(int row, int column) const;
    // Gives the property to the area: the sheet, whole rows, whole columns, one cell or a block.
    void setOn(const CellRect& area, Prop p, int32_t value, uint32_t stamp);
    // The layers of the cell, its row, its column and the sheet, merged.
    FormatLayer layersAt(int row, int column) const;
    int countValues(const CellRect& area) const;

    Workbook* m_book;
    QString m_name;
    bool m_visible = true;
    bool m_initialDefault;

    std::vector<std::vector<Cell>> m_cells;
    std::size_t m_widestRow = 0;
    std::vector<FormatLayer> m_layers;
    std::vector<AreaSetting> m_areas;           // in stamp order
    std::vector<std::size_t> m_textFormatAreas; // those of m_areas that set the number format
    std::vector<std::size_t> m_fontSizeAreas;   // those that set the font size
    FormatLayer m_sheetLayer;
    std::map<int, FormatLayer> m_rowLayers;
    std::map<int, FormatLayer> m_columnLayers;
    std::vector<CellRect> m_merges;
    CellRect m_selection;
    double m_baseWidth;
    std::map<int, double> m_widths;
    std::map<int, double> m_heights;
    excel::PageSetup m_pageSetup;
};

} // namespace excel
