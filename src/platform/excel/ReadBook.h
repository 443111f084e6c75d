#pragma once

// What a workbook file holds, as the importers read it: its sheets in tab order, each sheet's cells as the
// values a spreadsheet hands out for Cells(r, c).Value, and the sheet that was active when the file was
// saved. Plain data, read once; nothing of the file stays open.

#include "platform/vb/Variant.h"

#include <QString>

#include <map>
#include <vector>

namespace excel {

class ReadBook {
public:
    enum class Visibility { Visible, Hidden, VeryHidden };

    class Sheet {
    public:
        struct Cell {
            int column;
            vb::Variant value;
        };
        // The cells of one row that hold a value, by column: a value far to the right takes no room for the
        // columns before it.
        using Row = std::vector<Cell>;
        // Only rows that hold at least one value, by 1-based row number.
        using Rows = std::map<int, Row>;

        Sheet(QString name, Visibility visibility) : m_name(std::move(name)), m_visibility(visibility) {}

        const QString& name() const noexcept { return m_name; }
        Visibility visibility() const noexcept { return m_visibility; }
        bool isVisible() const noexcept { return m_visibility == Visibility::Visible; }

        // The cell (1-based row and column); Empty where the file holds nothing.
        const vb::Variant& value(int row, int column) const;
        // The same as text: "" for Empty, the number's CStr form, "True"/"False".
        QString text(int row, int column) const;
        // The last row and column that hold a value; 0 for an empty sheet.
        int usedRows() const noexcept { return m_rows.empty() ? 0 : m_rows.rbegin()->first; }
        int usedColumns() const noexcept { return m_usedColumns; }
        const Rows& rows() const noexcept { return m_rows; }

        // Stores a cell; an Empty value leaves the cell missing. Row and column are 1-based. Cells stored in
        // the order of rows and columns take constant time each.
        void setValue(int row, int column, vb::Variant value);

    private:
        QString m_name;
        Visibility m_visibility;
        Rows m_rows;
        int m_usedColumns = 0;
    };

    int sheetCount() const noexcept { return static_cast<int>(m_sheets.size()); }
    // 0-based, in tab order; out of range raises error 9.
    const Sheet& sheet(int index) const;
    Sheet& sheet(int index);
    // The sheet active when the file was saved (0-based); 0 for a book without sheets.
    int activeIndex() const noexcept { return m_active; }
    // Raises error 9 for a book without sheets.
    const Sheet& activeSheet() const { return sheet(m_active); }
    // Sheet names compare regardless of letter case, as the spreadsheet finds them; nullptr when missing.
    const Sheet* sheetByName(const QString& name) const;

    Sheet& addSheet(QString name, Visibility visibility = Visibility::Visible);
    // Out of range gives the first sheet. A hidden sheet cannot be the one shown: the next visible sheet to
    // the right, else to the left, takes its place.
    void setActiveIndex(int index);

private:
    std::vector<Sheet> m_sheets;
    int m_active = 0;
};

} // namespace excel
