#include "certificates/CertificateRuns.h"

#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "meet/LaneFit.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RecordsetFilters.h"
#include "platform/excel/Application.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "platform/vb/Variant.h"

#include <QSet>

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

// Whether 运动员 holds a row at all, asked only by a run that found no rows of its own.
bool anyEntryStored(meet::StoredTables& tables) {
    return tables.stored(u"select "_s + col::id + u" from "_s + db::athletes::table, {})->recordCount() > 0;
}

// The stored entries that meet `where`: the columns a certificate is written from and those the run picks
// its rows by, in table order.
std::unique_ptr<ado::Recordset> storedEntries(meet::StoredTables& tables, const QStringList& pickedBy,
                                              const QString& where,
                                              const std::vector<vb::Variant>& parameters) {
    QStringList columns{col::name, col::group, col::event};
    for (const QString& c : pickedBy)
        if (!columns.contains(c)) columns << c;
    return tables.stored(u"select "_s + columns.join(u", "_s) + u" from "_s + db::athletes::table +
                             u" where "_s + where,
                         parameters);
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

// Whether no certificate to be written (the rows `certified`) rests on a lane of its final that fits
// another entry too (meet::LaneFit): its place or medal would be one pupil's given to two. Else those lanes
// are told, with the entries they fit, and no certificate is written.
bool noLaneShared(ui::Asking& user, meet::StoredTables& tables, const QSet<ado::Bookmark>& certified) {
    if (certified.isEmpty()) return true;
    const std::unique_ptr<ado::Recordset> all = tables.stored(meet::laneEntriesStatement(), {});
    std::vector<bool> concerned(size_t(all->recordCount()), false);
    for (int r = 0; r < all->recordCount(); ++r)
        concerned[size_t(r)] = certified.contains(all->viewBookmark(r));
    const std::unique_ptr<ado::Recordset> finals =
        tables.stored(u"select * from "_s + db::heat::table + u" where "_s + db::heat::col::round + u" = ?"_s,
                      {vb::Variant(meet::finalRound)});
    const QStringList shared = meet::sharedLanes(meet::entryRows(*all), meet::heatLanes(*finals), concerned);
    if (shared.isEmpty()) return true;
    user.tell(meet::sharedLanesMessage(shared, u"未生成奖状"_s, u"重新计分后再打印奖状"_s));
    return false;
}

// Adds the rows of the filtered view to `rows`.
void addViewRows(const ado::Recordset& rs, QSet<ado::Bookmark>& rows) {
    for (int r = 0; r < rs.recordCount(); ++r)
        rows.insert(rs.viewBookmark(r));
}

} // namespace

RunOutcome medallistRun(ui::Asking& user, meet::StoredTables& tables, const CertificateTexts& typed,
                        Batch batch, const QString& pickerText) {
    if (batch == Batch::None) {
        user.tell(text::noBatch);
        return {};
    }
    const CertificateTexts texts = readTexts(user, typed);

    excel::Application xl;
    xl.setVisible(true);
    excel::Workbook& book = xl.Workbooks().Add();

    struct BatchRule {
        QString column;
        QString emptyMessage;
    };
    const BatchRule rule = batch == Batch::Event   ? BatchRule{col::event, text::noEvent}
                           : batch == Batch::Group ? BatchRule{col::group, text::noGroup}
                                                   : BatchRule{col::unit, text::noUnit};
    const QString key = vb::trim(pickerText);
    const std::array<QString, 3> medals{u"金牌"_s, u"银牌"_s, u"铜牌"_s};
    // The batch's medallists are read once; each medal is then picked from them in table order.
    std::unique_ptr<ado::Recordset> rs;
    if (!pickerText.isEmpty())
        rs = storedEntries(
            tables, {rule.column, col::medal}, rule.column + u" = ? and "_s + col::medal + u" in (?, ?, ?)"_s,
            {vb::Variant(key), vb::Variant(medals[0]), vb::Variant(medals[1]), vb::Variant(medals[2])});
    // An empty 运动员 is told before a missing pick.
    if ((!rs || rs->recordCount() == 0) && !anyEntryStored(tables)) {
        user.tell(text::noEntries);
        return {};
    }
    if (!rs) {
        user.tell(rule.emptyMessage);
        return {};
    }
    QSet<ado::Bookmark> certified;
    for (const QString& medal : medals)
        addViewRows(ado::FilterOn2(*rs, rule.column, key, col::medal, medal), certified);
    if (!noLaneShared(user, tables, certified)) return {};
    int written = 0;
    for (int m = 0; m < 3; ++m) {
        ado::FilterOn2(*rs, rule.column, key, col::medal, medals[std::size_t(m)]);
        // Every medal of every batch in one layout: a winner's certificate is handed out like the others.
        written += writeAll(book, *rs, Layout::Medallist, texts, placeWord(m + 1));
    }
    hideDefaultSheets(book);
    if (written == 0) user.tell(text::nothingWritten);
    return {written, xl.save()};
}

RunOutcome placeRun(ui::Asking& user, meet::StoredTables& tables, const CertificateTexts& typed,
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

    // The entries of that place are read once; each event's are then picked from them in table order.
    const std::unique_ptr<ado::Recordset> rs =
        storedEntries(tables, {col::place}, col::place + u" = ?"_s, {vb::Variant(place)});
    if (rs->recordCount() == 0 && !anyEntryStored(tables)) {
        user.tell(text::noEntries);
        return {};
    }
    QSet<ado::Bookmark> certified;
    for (const QString& slot : eventCodes)
        addViewRows(ado::FilterOn2(*rs, col::event, vb::trim(slot), col::place, place), certified);
    if (!noLaneShared(user, tables, certified)) return {};
    const QString word = placeWord(place.toInt());
    int written = 0;
    for (const QString& slot : eventCodes) {
        const QString code = vb::trim(slot);
        excel::Worksheet& sheet = book.Worksheets().Add();
        // A code the workbook refuses as a name (a relay's "*") leaves the sheet its given name.
        vb::resumeNext([&] { sheet.setName(code); });
        ado::FilterOn2(*rs, col::event, code, col::place, place);
        written += writeAll(book, *rs, Layout::Place, texts, word);
    }
    hideDefaultSheets(book);
    if (written == 0) user.tell(text::nothingWritten);
    return {written, xl.save()};
}

} // namespace certificates
