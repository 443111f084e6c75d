/*
 * Passes what is asked of a range on to its worksheet: readings look at the top-left cell,
 * settings go to the whole rectangle. Font and Border hold a copy of the range, so what they set
 * lands in the same sheet as the range's own settings. Number formats and font names are kept in
 * cells as indexes into the workbook's texts, with 0 for the default. Arguments checked here are
 * checked before the sheet is called. The grid functions at the end build their frames from these
 * same setters.
 */
#include "platform/excel/Range.h"

#include "platform/excel/Address.h"
#include "platform/excel/Constants.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/vb/Error.h"

#include <cmath>

namespace excel {

namespace {

// Never returns, so callers need no return after it, and setOrientation has a stored value on each
// path that reaches the sheet.
[[noreturn]] void refuse() {
    vb::raise(vb::err::ExcelRefused);
}

} // namespace

QString Range::Address() const {
    return addressOf(m_area);
}

Range Range::Cells(int row, int column) const {
    // Reckoned in long long, as an int sum could overflow for an extreme row or column. Only the
    // sheet's limits are checked, not the range's own: from a range starting at B3, Cells(0, 0) is
    // A2.
    const long long r = static_cast<long long>(m_area.top) + row - 1;
    const long long c = static_cast<long long>(m_area.left) + column - 1;
    if (r < 1 || r > maxRows || c < 1 || c > maxColumns) refuse();
    return Range(m_sheet, {int(r), int(c), int(r), int(c)});
}

vb::Variant Range::Value() const {
    return m_sheet->valueAt(m_area.top, m_area.left);
}

void Range::setValue(const vb::Variant& value) const {
    m_sheet->setValue(m_area, value);
}

QString Range::NumberFormat() const {
    const int32_t index = m_sheet->formatAt(m_area.top, m_area.left)[Prop::NumberFormat];
    // Index 0 means the general format and is answered without a lookup in the workbook's texts.
    return index == 0 ? QStringLiteral("General") : m_sheet->Parent().text(index);
}

void Range::setNumberFormat(const QString& format) const {
    // The Chinese spreadsheet names the general format "G/通用格式".
    const bool general =
        format.isEmpty() || format.compare(u"General", Qt::CaseInsensitive) == 0 || format == u"G/通用格式";
    // All spellings of the general format end as 0, so NumberFormat answers "General" whichever
    // was given. The workbook is asked for an index only for another format.
    m_sheet->setProperty(m_area, Prop::NumberFormat, general ? 0 : m_sheet->Parent().textIndex(format));
}

void Range::setHorizontalAlignment(int alignment) const {
    switch (alignment) {
    case xlGeneral:
    case xlLeft:
    case xlCenter:
    case xlRight:
    case xlFill:
    case xlJustify:
    case xlCenterAcrossSelection:
    case xlDistributed:
        m_sheet->setProperty(m_area, Prop::HorizontalAlignment, alignment);
        return;
    default:
        refuse();
    }
}

void Range::setVerticalAlignment(int alignment) const {
    switch (alignment) {
    case xlTop:
    case xlCenter:
    case xlBottom:
    case xlJustify:
    case xlDistributed:
        m_sheet->setProperty(m_area, Prop::VerticalAlignment, alignment);
        return;
    default:
        refuse();
    }
}

int Range::HorizontalAlignment() const {
    return m_sheet->formatAt(m_area.top, m_area.left)[Prop::HorizontalAlignment];
}

int Range::VerticalAlignment() const {
    return m_sheet->formatAt(m_area.top, m_area.left)[Prop::VerticalAlignment];
}

void Range::setOrientation(int degrees) const {
    // Holds degrees or the mark for stacked letters. The named directions are matched first, as
    // they would fail the degree check below; xlUpward and 90 are stored alike.
    int32_t stored;
    switch (degrees) {
    case xlHorizontal:
        stored = 0;
        break;
    case xlVertical:
        stored = stackedOrientation;
        break;
    case xlUpward:
        stored = 90;
        break;
    case xlDownward:
        stored = -90;
        break;
    default:
        if (degrees < -90 || degrees > 90) refuse();
        stored = degrees;
    }
    m_sheet->setProperty(m_area, Prop::Orientation, stored);
}

void Range::setWrapText(bool on) const {
    m_sheet->setProperty(m_area, Prop::WrapText, on ? 1 : 0);
}

void Range::setShrinkToFit(bool on) const {
    m_sheet->setProperty(m_area, Prop::ShrinkToFit, on ? 1 : 0);
}

void Range::setAddIndent(bool on) const {
    m_sheet->setProperty(m_area, Prop::AddIndent, on ? 1 : 0);
}

void Range::setIndentLevel(int level) const {
    if (level < 0 || level > 15) refuse();
    m_sheet->setProperty(m_area, Prop::IndentLevel, level);
}

excel::Font Range::Font() const {
    return excel::Font(*this);
}

excel::Border Range::Borders(int index) const {
    // The border constants run without a gap from xlDiagonalDown to xlInsideHorizontal, so two
    // comparisons suffice. A wrong index raises the subscript error, not the refusal used by the
    // other checks. Border's constructor does not check it again.
    if (index < xlDiagonalDown || index > xlInsideHorizontal) vb::raise(vb::err::Subscript);
    return excel::Border(*this, index);
}

const QString& MergeAnswer::question() {
    static const QString text =
        QStringLiteral("选定区域包含多重数值。合并到一个单元格后只能保留最左上角的数据。");
    return text;
}

// The answer is set from the start, so merges() never reaches the empty m_ask.
MergeAnswer MergeAnswer::always(bool merges) {
    MergeAnswer a;
    a.m_answer = merges;
    return a;
}

MergeAnswer MergeAnswer::askedOnce(std::function<bool(const QString& question)> ask) {
    MergeAnswer a;
    a.m_ask = std::move(ask);
    return a;
}

bool MergeAnswer::merges() {
    // Kept in this object, so later merges share the answer only when they are passed the same
    // object. If m_ask throws, nothing is kept and the next call asks again.
    if (!m_answer) m_answer = m_ask(question());
    return *m_answer;
}

void Range::Merge(MergeAnswer& answer) const {
    m_sheet->merge(m_area, answer);
}

void Range::UnMerge() const {
    m_sheet->unmerge(m_area);
}

bool Range::MergeCells() const {
    return m_sheet->mergeAt(m_area.top, m_area.left) != nullptr;
}

double Range::ColumnWidth() const {
    return m_sheet->columnWidth(m_area.left);
}

void Range::setColumnWidth(double width) const {
    m_sheet->setColumnWidth(m_area, width);
}

double Range::RowHeight() const {
    return m_sheet->givenRowHeight(m_area.top).value_or(standardHeight);
}

void Range::setRowHeight(double points) const {
    m_sheet->setRowHeight(m_area, points);
}

void Range::Select() const {
    m_sheet->select(m_area);
}

Font::Font(Range range) : m_range(std::move(range)) {}

double Font::Size() const {
    // Sizes are stored in hundredths of a point: 10.5 is kept as 1050.
    return m_range.sheet().formatAt(m_range.Row(), m_range.Column())[Prop::FontSize] / 100.0;
}

void Font::setSize(double points) const {
    // Written as a negated condition so that NaN, which fails both comparisons, is refused too.
    if (!(points >= 1 && points <= 409)) refuse();
    m_range.sheet().setProperty(m_range.area(), Prop::FontSize,
                                static_cast<int32_t>(std::lround(points * 100)));
}

QString Font::Name() const {
    const int32_t index = m_range.sheet().formatAt(m_range.Row(), m_range.Column())[Prop::FontName];
    return index == 0 ? QString::fromUtf16(standardFontName) : m_range.sheet().Parent().text(index);
}

void Font::setName(const QString& name) const {
    if (name.isEmpty()) refuse();
    m_range.sheet().setProperty(m_range.area(), Prop::FontName, m_range.sheet().Parent().textIndex(name));
}

Border::Border(Range range, int index) : m_range(std::move(range)), m_index(index) {}

void Border::setLineStyle(int style) const {
    m_range.sheet().setBorder(m_range.area(), m_index, Worksheet::BorderOp::LineStyle, style);
}

void Border::setWeight(int weight) const {
    m_range.sheet().setBorder(m_range.area(), m_index, Worksheet::BorderOp::Weight, weight);
}

void Border::setColorIndex(int index) const {
    m_range.sheet().setBorder(m_range.area(), m_index, Worksheet::BorderOp::ColorIndex, index);
}

void applyGrid(const Range& block, bool outlined) {
    auto line = [&](int index, int weight) {
        const Border b = block.Borders(index);
        b.setLineStyle(xlContinuous);
        b.setWeight(weight);
        b.setColorIndex(xlColorIndexAutomatic);
    };
    block.Borders(xlDiagonalDown).setLineStyle(xlNone);
    block.Borders(xlDiagonalUp).setLineStyle(xlNone);
    // Goes through the four edges and then the two inside lines, which relies on their constants
    // being consecutive.
    for (int index = xlEdgeLeft; index <= xlInsideHorizontal; ++index)
        line(index, xlThin);
    if (!outlined) return;
    block.Borders(xlDiagonalDown).setLineStyle(xlNone);
    block.Borders(xlDiagonalUp).setLineStyle(xlNone);
    // Stops at xlEdgeRight, the last of the four edges, so the medium weight replaces the thin one
    // around the block only.
    for (int index = xlEdgeLeft; index <= xlEdgeRight; ++index)
        line(index, xlMedium);
    line(xlInsideVertical, xlThin);
    line(xlInsideHorizontal, xlThin);
}

// Wrapping and the indent level are left as the cells have them.
void centredGrid(const Range& block, bool outlined) {
    block.setHorizontalAlignment(xlCenter);
    block.setVerticalAlignment(xlCenter);
    block.setOrientation(0);
    block.setAddIndent(false);
    block.setShrinkToFit(false);
    applyGrid(block, outlined);
}

void CentredGridFormat(const Range& block) {
    centredGrid(block, false);
}

} // namespace excel
