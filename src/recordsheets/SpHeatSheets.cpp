/*
 * Checks the picked heat, pairs its slot codes with names, asks for the kind and has that sheet
 * written to a new workbook. Every early end returns an empty SaveOutcome before a workbook is
 * opened.
 */
#include "recordsheets/SpHeatSheets.h"

#include "db/TableHeatRows.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Runtime.h"
#include "recordsheets/RecordSheet.h"

using namespace Qt::StringLiterals;

namespace recordsheets {

SpecialHeatAthletes specialHeatAthletes(const QStringList& slotCodes,
                                        const QHash<QString, QString>& nameOfId) {
    SpecialHeatAthletes athletes;
    // Both lists get slotCount items even when slotCodes is shorter, so names[k] belongs to
    // codes[k] and empty slots keep their position.
    for (int k = 0; k < db::heatrow::slotCount; ++k) {
        const QString code = k < slotCodes.size() ? vb::trim(slotCodes[k]) : QString();
        athletes.codes << code;
        athletes.names << (code.isEmpty() ? QString() : nameOfId.value(code));
    }
    return athletes;
}

excel::SaveOutcome printSpecialHeat(const SpecialHeatPick& pick, const QHash<QString, QString>& nameOfId,
                                    ui::Asking& asking) {
    const auto told = [&](const QString& message) {
        asking.tell(message);
        return excel::SaveOutcome{};
    };
    if (pick.selectedRows == 0) return told(noRowSelectedMessage);
    if (pick.selectedRows > 1) return told(severalRowsSelectedMessage);
    if (!pick.heatNumber.contains(u"SP"_s)) return told(notSpecialHeatMessage);
    const SpecialHeatAthletes athletes = specialHeatAthletes(pick.slotCodes, nameOfId);
    const QString answer = asking.askText(kindPrompt, kindPromptTitle);
    if (answer.isEmpty()) return {};
    static const QStringList kinds{u"1"_s, u"2"_s, u"3"_s, u"4"_s};
    // indexOf gives -1 for an unlisted answer, so kind 0 means wrong input. "3" has index 2,
    // becomes kind 3 and picks layouts[2], the long jump. The match is exact, so "3 " is refused.
    const int kind = static_cast<int>(kinds.indexOf(answer)) + 1;
    if (kind == 0) return told(wrongKindMessage);
    std::vector<SheetSlot> slots;
    for (int k = 0; k < athletes.codes.size(); ++k)
        slots.push_back({athletes.codes[k], athletes.names[k], {}});
    // The order must follow the numbers in kindPrompt.
    const RecordSheetLayout layouts[] = {longDistanceSheet(), bareHighJumpSheet(), specialLongJumpSheet(),
                                         throwingSheet()};
    const RecordSheetLayout& layout = layouts[kind - 1];
    return writeSheetInNewWorkbook(layout, slots);
}

} // namespace recordsheets
