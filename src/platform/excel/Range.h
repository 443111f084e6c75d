#pragma once

// A range of cells of one worksheet: a block, whole rows, whole columns or the whole sheet. A range is a
// light value (the sheet and the rectangle); every property it sets goes into its sheet's model at once.
// Setters refuse what the spreadsheet refuses with vb::Error 1004 and leave the model unchanged.

#include "platform/excel/Format.h"
#include "platform/vb/Variant.h"

#include <QString>

#include <functional>
#include <optional>

namespace excel {

class Worksheet;
class Font;
class Border;

// How a writer answers the spreadsheet's question before a merge discards values: OK merges, keeping only
// the top-left value; Cancel leaves the range unmerged. The writer takes it as a parameter: a fixed answer,
// or one asked of the user through `ask` the first time a merge needs it and kept for every later merge
// the same answer decides.
class MergeAnswer {
public:
    // The question as the spreadsheet puts it.
    static const QString& question();
    // Asks no one.
    static MergeAnswer always(bool merges);
    // `ask` puts the question and answers true for OK.
    static MergeAnswer askedOnce(std::function<bool(const QString& question)> ask);

    // Whether a merge that would discard values goes ahead; asks the first time only.
    bool merges();

private:
    MergeAnswer() = default;

    std::function<bool(const QString&)> m_ask;
    std::optional<bool> m_answer;
};

class Range {
public:
    Range(Worksheet* sheet, const CellRect& area) : m_sheet(sheet), m_area(area) {}

    Worksheet& sheet() const { return *m_sheet; }
    const CellRect& area() const noexcept { return m_area; }
    int Row() const noexcept { return m_area.top; }
    int Column() const noexcept { return m_area.left; }
    // "B1:M2", "A1", "1:4", "A:N".
    QString Address() const;

    // A cell relative to the range's top-left cell, 1-based.
    Range Cells(int row, int column) const;

    // The top-left cell's value: Empty, a text, a number or a boolean.
    vb::Variant Value() const;
    // The same as the text a reader compares: "" when empty, "16" for the number 16.
    QString Text() const { return Value().text(); }
    // Every cell of the range gets the value. A text becomes a number cell when the cell is not formatted
    // as text ("@") and the text is a plain decimal number that shows no superfluous zero (" 1", "16",
    // "7.5"); every other text stays exactly as given ("05", "12.50", "1e3", "=A1"). Null, Empty and ""
    // leave the cells empty.
    void setValue(const vb::Variant& value) const;

    QString NumberFormat() const;
    void setNumberFormat(const QString& format) const; // "@" keeps later texts as texts
    void setNumberFormatLocal(const QString& format) const { setNumberFormat(format); }

    void setHorizontalAlignment(int alignment) const;
    void setVerticalAlignment(int alignment) const;
    void setOrientation(int degrees) const; // -90 … 90, xlHorizontal, xlVertical, xlUpward, xlDownward
    void setWrapText(bool on) const;
    void setShrinkToFit(bool on) const;
    void setAddIndent(bool on) const;
    void setIndentLevel(int level) const; // 0 … 15
    int HorizontalAlignment() const;      // of the top-left cell
    int VerticalAlignment() const;

    excel::Font Font() const;
    excel::Border Borders(int index) const;

    // Merges the range into one cell, the merges it overlaps dissolved first. When more than one of its
    // cells holds a value, `answer` decides: merged keeping the first value in reading order in the
    // top-left cell, or left unmerged.
    void Merge(MergeAnswer& answer) const;
    // Dissolves every merge that touches the range.
    void UnMerge() const;
    bool MergeCells() const; // the top-left cell lies in a merge

    // Width of the range's first column in character units; setting it sets every column of the range.
    double ColumnWidth() const;
    void setColumnWidth(double width) const;
    // Height of the range's first row in points: the one it was given, else the standard height; setting
    // it sets every row of the range.
    double RowHeight() const;
    void setRowHeight(double points) const;

    // Makes the range the sheet's selection (its top-left cell the active cell). The sheet must be the
    // active sheet.
    void Select() const;

private:
    Worksheet* m_sheet;
    CellRect m_area;
};

// The font of a range: Size and Name.
class Font {
public:
    explicit Font(Range range);
    double Size() const; // of the range's top-left cell
    void setSize(double points) const;
    QString Name() const; // of the range's top-left cell
    // An empty name is refused; the cells keep their font.
    void setName(const QString& name) const;

private:
    Range m_range;
};

// One border of a range (Borders(index)): edges set the outer sides of the range's edge cells, inside
// lines the sides that neighbouring cells of the range share, diagonals every cell of the range.
class Border {
public:
    Border(Range range, int index);
    void setLineStyle(int style) const;  // xlContinuous, xlNone
    void setWeight(int weight) const;    // xlHairline, xlThin, xlMedium, xlThick; draws the line if none
    void setColorIndex(int index) const; // only the automatic colour is drawn

private:
    Range m_range;
    int m_index;
};

// The framed block of the reports: no diagonals, thin continuous lines on every side of every cell;
// with outlined, then a medium outline around the block.
void applyGrid(const Range& block, bool outlined);

// The framed block of the check-in and venue workbooks (CentredGridFormat): every cell centred both ways,
// upright, without indent or shrinking, no diagonals and thin continuous lines on every side of every
// cell, without a heavier outline.
void CentredGridFormat(const Range& block);

// The block of an exported table: every cell centred both ways, upright, without indent or shrinking,
// and framed as applyGrid frames it.
void centredGrid(const Range& block, bool outlined);

} // namespace excel
