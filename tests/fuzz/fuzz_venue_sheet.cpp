// A venue's result sheet: its rows of heats read for the results table.
#include "FuzzInput.h"
#include "resultsdesk/VenueRows.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const excel::ReadBook::Sheet sheet = fuzz::sheetOf(fuzz::utf8(data, size));
    fuzz::GoOn asking;
    (void)resultsdesk::venueSheetRefusal(sheet.text(2, 2), sheet.text(2, 3), {QStringLiteral("100M")},
                                         {QStringLiteral("男甲")});
    const auto rows = resultsdesk::readVenueRows([&](int r, int c) { return sheet.text(r, c); }, 28, asking);
    (void)resultsdesk::venueHeatNumbers(int(rows.rows.size()), {QStringLiteral("新1")});
    return 0;
}
