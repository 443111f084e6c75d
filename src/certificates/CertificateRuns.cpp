#include "certificates/CertificateRuns.h"

#include "db/TableAthletes.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetFilters.h"
#include "platform/excel/Application.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <array>

using namespace Qt::StringLiterals;

namespace certificates {

namespace {

namespace col = db::athletes::col;

// The font warning, then the wording trimmed.
CertificateTexts readTexts(ui::Asking& user, const CertificateTexts& typed) {
    CertificateTexts texts = typed.trimmed();
    if (texts.font.isEmpty()) user.tell(text::emptyFont);
    return texts;
}

CertificateEntry entryAt(const ado::Recordset& rs) {
    return {rs.value(col::name), rs.value(col::group), rs.value(col::event)};
}

// Writes one certificate for every row of the filtered view, in table order.
int writeAll(excel::Workbook& book, ado::Recordset& rs, Layout layout, const CertificateTexts& texts,
             const QString& word) {
    int written = 0;
    for (int row = 0; row < rs.recordCount(); ++row) {
        rs.moveToViewRow(row);
        writeCertificate(book, layout, texts, entryAt(rs), word);
        ++written;
    }
    return written;
}

} // namespace

RunOutcome medallistRun(ui::Asking& user, ado::Recordset& rs, const CertificateTexts& typed, Batch batch,
                        const QString& pickerText) {
    if (batch == Batch::None) {
        user.tell(text::noBatch);
        return {};
    }
    const CertificateTexts texts = readTexts(user, typed);

    excel::Application xl;
    xl.setVisible(true);
    excel::Workbook& book = xl.Workbooks().Add();

    if (rs.recordCount() <= 0) {
        user.tell(text::noEntries);
        return {};
    }
    struct BatchRule {
        QString column;
        QString emptyMessage;
    };
    const BatchRule rule = batch == Batch::Event   ? BatchRule{col::event, text::noEvent}
                           : batch == Batch::Group ? BatchRule{col::group, text::noGroup}
                                                   : BatchRule{col::unit, text::noUnit};
    if (pickerText.isEmpty()) {
        user.tell(rule.emptyMessage);
        return {};
    }
    const QString key = vb::trim(pickerText);
    const std::array<QString, 3> medals{u"金牌"_s, u"银牌"_s, u"铜牌"_s};
    int written = 0;
    for (int m = 0; m < 3; ++m) {
        ado::FilterOn2(rs, rule.column, key, col::medal, medals[std::size_t(m)]);
        // Every medal of every batch in one layout: a winner's certificate is handed out like the others.
        written += writeAll(book, rs, Layout::Medallist, texts, placeWord(m + 1));
    }
    hideDefaultSheets(book);
    if (written == 0) user.tell(text::nothingWritten);
    return {written, xl.save()};
}

RunOutcome placeRun(ui::Asking& user, ado::Recordset& rs, const CertificateTexts& typed,
                    const QStringList& eventCodes) {
    const CertificateTexts texts = readTexts(user, typed);
    const QString place = vb::trim(user.askText(text::placePrompt, {}, u"1"_s));
    if (place.isEmpty()) return {};
    static const QStringList places{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s};
    if (!places.contains(place)) {
        user.tell(text::placeOutOfRange);
        return {};
    }

    excel::Application xl;
    xl.setVisible(true);
    excel::Workbook& book = xl.Workbooks().Add();

    if (rs.recordCount() < 1) {
        user.tell(text::noEntries);
        return {};
    }
    const QString word = placeWord(place.toInt());
    int written = 0;
    for (const QString& slot : eventCodes) {
        const QString code = vb::trim(slot);
        excel::Worksheet& sheet = book.Worksheets().Add();
        // A code the workbook refuses as a name (a relay's "*") leaves the sheet its given name.
        vb::resumeNext([&] { sheet.setName(code); });
        ado::FilterOn2(rs, col::event, code, col::place, place);
        written += writeAll(book, rs, Layout::Place, texts, word);
    }
    hideDefaultSheets(book);
    if (written == 0) user.tell(text::nothingWritten);
    return {written, xl.save()};
}

} // namespace certificates
