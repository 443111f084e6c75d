#include "certificates/CertificateSheet.h"

#include "platform/excel/PrintLayout.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace certificates {

namespace {

// The sizes of the certificate: title, body, top margin rows and cells.
constexpr double titleSize = 60;
constexpr double bodySize = 24;
constexpr double placeMarginSize = 20;

void setFont(const excel::Range& range, const QString& font, double size) {
    // An empty font name is refused by the workbook: the text keeps the standard font, the size applies.
    vb::resumeNext([&] { range.Font().setName(font); });
    range.Font().setSize(size);
}

vb::Variant nameWithColon(const vb::Variant& name) {
    return vb::plusJoin({vb::trim(name), u":"_s});
}

void writeBody(excel::Worksheet& ws, Layout layout, const CertificateTexts& texts,
               const CertificateEntry& entry, const QString& word) {
    const bool place = layout == Layout::Place;
    if (place) {
        for (int row = 1; row <= 4; ++row)
            ws.Cells(row, 1).Font().setSize(placeMarginSize);
    } else {
        ws.Rows(u"1:4"_s).Font().setSize(bodySize);
    }
    ws.Cells(5, 9).setValue(texts.title);
    setFont(ws.Cells(5, 9), texts.font, titleSize);
    setFont(ws.Rows(u"9:20"_s), texts.font, bodySize);

    const int signatureColumn = place ? 11 : 12;
    const struct {
        int row, column;
        vb::Variant value;
    } cells[] = {
        {9, 4, nameWithColon(entry.name)},
        {11, 5, awardSentence(layout, texts.meetName, entry, word)},
        {13, 4, texts.closing},
        {16, signatureColumn, texts.signature},
        {17, signatureColumn, texts.date},
    };
    for (const auto& c : cells) {
        ws.Cells(c.row, c.column).setValue(c.value);
        if (place) setFont(ws.Cells(c.row, c.column), texts.font, bodySize);
    }
    // A name the workbook refuses leaves the sheet its own, the certificate whole.
    vb::resumeNext([&] { ws.setName(vb::toText(vb::trim(entry.name))); });
    ws.Range(u"A1"_s).Select();
}

} // namespace

CertificateTexts CertificateTexts::trimmed() const {
    return {vb::trim(font),     vb::trim(title),     vb::trim(closing),
            vb::trim(meetName), vb::trim(signature), vb::trim(date)};
}

QString placeWord(int place) {
    static const QString digits = u"一二三四五六"_s;
    if (place < 1 || place > 6) return {};
    return u"第"_s + digits[place - 1] + u"名。"_s;
}

vb::Variant awardSentence(Layout layout, const QString& meetName, const CertificateEntry& entry,
                          const QString& word) {
    switch (layout) {
    case Layout::Medallist:
        return vb::plusJoin(
            {u"在"_s, meetName, u"获得 "_s, entry.group, u"  "_s, entry.event, u"  "_s, word});
    case Layout::Place:
        return vb::plusJoin(
            {u"在"_s, meetName, u" 获得  "_s, entry.event, u"  "_s, entry.group, u"  "_s, word});
    }
    return {};
}

void writeCertificate(excel::Workbook& book, Layout layout, const CertificateTexts& texts,
                      const CertificateEntry& entry, const QString& word) {
    excel::Worksheet& ws = book.Worksheets().Add();
    writeBody(ws, layout, texts, entry, word);
    // A certificate is handed out as one sheet of paper, its long texts whole.
    excel::fitOnOnePage(ws);
}

void hideDefaultSheets(excel::Workbook& book) {
    // One the workbook lacks, or would have to show as its last visible sheet, stays: it hides nothing
    // written.
    for (const QString& name : {u"sheet1"_s, u"sheet2"_s, u"sheet3"_s})
        vb::resumeNext([&] { book.Worksheets(name).setVisible(false); });
}

} // namespace certificates
