// A venue's result sheet: its rows of heats read for the results table.
#include "FuzzInput.h"
#include "platform/excel/CellBook.h"
#include "resultsdesk/VenueRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    excel::ReadBook book;
    book.addSheet(QStringLiteral("Sheet1")) = fuzz::sheetOf(fuzz::utf8(data, size));
    // The texts the import takes from the chosen sheet's cells, as it takes them.
    const resultsdesk::VenueSheetTexts sheet(excel::CellBook::fromModel(book), 0, 28);
    fuzz::GoOn asking;
    (void)resultsdesk::venueSheetRefusal(sheet.text(2, 2), sheet.text(2, 3), {QStringLiteral("100M")},
                                         {QStringLiteral("男甲")});
    const auto rows = resultsdesk::readVenueRows(sheet, 28, asking);
    (void)resultsdesk::venueHeatNumbers(int(rows.rows.size()), {QStringLiteral("新1")});
    return 0;
}
