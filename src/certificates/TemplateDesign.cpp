/*
 * Holds the designer's rules apart from its window: which new templates are refused, how the
 * preview is shaped, how boxes are read and stored, and how keyword lists are put together. Boxes
 * of all templates share one recordset and are told apart only by template name, so reading,
 * replacing and deleting all filter on that name. Both functions that change rows do so inside a
 * transaction.
 */
#include "certificates/TemplateDesign.h"

#include "db/TableCertificateBoxes.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Transaction.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace certificates {

namespace col = db::certboxes::col;
namespace pos = db::certboxes::pos;

// Returns the first reason that applies, or an empty string when the template may be added. Names
// are compared with outer blanks removed on both sides, so " A " is refused when "A" exists.
QString templateAddRefusal(bool sampleOpen, const QString& name, const QString& paperSize,
                           const QString& orientation, const QStringList& existingNames) {
    if (sampleOpen) return u"请先关闭当前模版大样,才能添加新模版!"_s;
    const QString trimmed = vb::trim(name);
    if (trimmed.isEmpty()) return u"新增模版名不能为空!"_s;
    if (vb::trim(paperSize).isEmpty() || vb::trim(orientation).isEmpty()) return u"幅面和打印方式不能为空!"_s;
    for (const QString& existing : existingNames)
        if (vb::trim(existing) == trimmed) return u"已有同名模版!"_s;
    return {};
}

// Short side divided by long side, about 0.707 for A4. The match is exact, and any other text
// gives 0, which fitPreview takes as unknown.
float paperRatioOf(const QString& paperSize) {
    if (paperSize == u"A3"_s) return vb::toSingle(297.0 / 420.0);
    if (paperSize == u"A4"_s) return vb::toSingle(210.0 / 297.0);
    if (paperSize == u"A5"_s) return vb::toSingle(148.0 / 210.0);
    return 0;
}

PreviewPlace fitPreview(const QString& paperSize, const QString& orientation, float& ratio,
                        const PreviewDesign& design) {
    // ratio is both input and output: a known paper replaces it, an unknown one keeps the caller's
    // last value, and A4 is used when there is none yet.
    if (const float known = paperRatioOf(paperSize); known > 0)
        ratio = known;
    else if (ratio <= 0)
        ratio = paperRatioOf(u"A4"_s);
    PreviewPlace place;
    // Upright A4 in a frame 8130 by 6600 keeps the height of 6600 and becomes about 4667 wide. Any
    // other orientation text counts as landscape: 8130 wide and about 5749 high.
    if (orientation == u"纵向"_s) {
        place.width = double(design.baseHeight) * double(ratio);
        place.height = design.baseHeight;
    } else {
        place.width = design.baseWidth;
        place.height = double(design.baseWidth) * double(ratio);
    }
    // Centring on the design's middle keeps the preview in place when the paper or orientation
    // changes.
    place.left = double(design.centerX) - place.width / 2;
    place.top = double(design.centerY) - place.height / 2;
    return place;
}

std::vector<TemplateBox> templateBoxes(ado::Recordset& boxes, const QString& templateName) {
    std::vector<TemplateBox> out;
    for (int row = 0; row < boxes.recordCount() && int(out.size()) < maxBoxes; ++row) {
        // The null test keeps a row without a name from being taken for one whose name is empty.
        if (boxes.viewValue(row, pos::templateName).text() != templateName ||
            boxes.viewValue(row, pos::templateName).isNull())
            continue;
        const auto number = [&](int column) { return vb::toSingle(vb::val(boxes.viewValue(row, column))); };
        // The colour is stored as a signed number and turned back into its 32 bits: -2147483640
        // becomes 0x80000008.
        out.push_back({boxes.viewValue(row, pos::text).text(), number(pos::left), number(pos::top),
                       number(pos::width), number(pos::height), number(pos::fontSize),
                       uint32_t(vb::clng(vb::val(boxes.viewValue(row, pos::colour))))});
    }
    return out;
}

namespace {

void deleteWhere(ado::Recordset& boxes, const std::function<bool(const QString&)>& matches) {
    // Runs from the last row to the first, because a deletion moves up only the rows behind it,
    // and those have been visited already.
    for (int row = boxes.recordCount() - 1; row >= 0; --row) {
        const vb::Variant name = boxes.viewValue(row, pos::templateName);
        if (name.isNull() || !matches(name.text())) continue;
        boxes.moveToViewRow(row);
        boxes.deleteCurrent();
    }
}

} // namespace

void storeTemplateBoxes(ado::Recordset& boxes, const QString& templateName, const QString& ownerName,
                        const std::vector<TemplateBox>& shown) {
    try {
        // The transaction object lives inside the try block, so it is destroyed before the handler
        // below runs. Commit comes last, once the old rows are gone and every new one is updated.
        ado::Transaction transaction(boxes.connection());
        deleteWhere(boxes, [&](const QString& name) { return name == templateName; });
        for (const TemplateBox& box : shown) {
            boxes.addNew();
            boxes.setValue(pos::templateName, ownerName);
            boxes.setValue(pos::text, box.text);
            boxes.setValue(pos::left, double(box.left));
            boxes.setValue(pos::top, double(box.top));
            boxes.setValue(pos::width, double(box.width));
            boxes.setValue(pos::height, double(box.height));
            boxes.setValue(pos::fontSize, double(box.fontSize));
            // The colour column is a 32-bit integer: a system colour code keeps its bits.
            boxes.setValue(pos::colour, double(int32_t(box.colour)));
            boxes.update();
        }
        transaction.commit();
    } catch (...) {
        // The error goes on to the user; a cancel that fails too (no row was being added) takes nothing
        // more away.
        vb::resumeNext([&] { boxes.cancelUpdate(); });
        throw;
    }
}

void deleteTemplateBoxes(ado::Recordset& boxes, const QStringList& templateNames) {
    ado::Transaction transaction(boxes.connection());
    deleteWhere(boxes, [&](const QString& name) { return templateNames.contains(name); });
    transaction.commit();
}

// Values 5, A, B and C give "5/ABC"; a missing column counts as empty.
QString heatItem(const std::vector<vb::Variant>& heatRow) {
    const auto at = [&](std::size_t i) { return i < heatRow.size() ? heatRow[i].text() : QString(); };
    return at(0) + u"/"_s + at(1) + at(2) + at(3);
}

// Reverses heatItem by cutting at the first slash: "5/ABC" gives "5". Text without a slash comes
// back whole.
QString heatNumberOfItem(const QString& item) {
    const qsizetype slash = item.indexOf(u'/');
    return slash < 0 ? item : item.left(slash);
}

const QStringList& fixedKeywords() {
    static const QStringList words{u"第"_s,       u"组"_s,       u"项目"_s, u"男子"_s, u"女子"_s,
                                   u"名"_s,       u"冠军"_s,     u"亚军"_s, u"季军"_s, u"特此祝贺"_s,
                                   u"特颁此状"_s, u"已资鼓励"_s, u"届"_s,   u"田经"_s, u"游泳"_s,
                                   u"运动会"_s,   u"组委会"_s,   u"年"_s,   u"月"_s,   u"日"_s,
                                   u"奖状"_s,     u"同学："_s};
    return words;
}

QStringList heatKeywords(const std::vector<vb::Variant>& heatRow) {
    // The first 12 entries follow the column order, with blanks for missing columns, so an entry's
    // position still tells its column. The fixed words come after them.
    QStringList out;
    for (std::size_t i = 0; i < 12; ++i)
        out << (i < heatRow.size() ? vb::trim(heatRow[i].text()) : QString());
    return out + fixedKeywords();
}

// Tries whole sizes upwards, starting one above the rounded box size, and returns the first whose
// width reaches scaledWidth. For a box size of 9, a target of 200 and widths of 180, 198 and 216
// at sizes 10, 11 and 12, the result is 12. The cap largestPrintSize ends the search when no size
// is wide enough.
int grownFontSize(float boxFontSize, double scaledWidth, const std::function<double(int)>& widthAt) {
    int n = vb::cint(double(boxFontSize));
    do {
        ++n;
    } while (widthAt(n) < scaledWidth && n < largestPrintSize);
    return n;
}

} // namespace certificates
