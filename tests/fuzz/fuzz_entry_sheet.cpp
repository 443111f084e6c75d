// A unit's filled Excel entry form: headings, then one entry per row, every row checked.
#include "FuzzInput.h"
#include "exchange/UnitEntrySheet.h"
#include "meet/MeetLists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const meet::MeetLists lists = [] {
        meet::MeetLists l;
        l.setUnits({QStringLiteral("一中"), QStringLiteral("二中")});
        l.setEvents({QStringLiteral("100M"), QStringLiteral("跳远"), QStringLiteral("4*100米")});
        l.setGroups({QStringLiteral("男甲"), QStringLiteral("女甲")});
        return l;
    }();
    fuzz::GoOn asking;
    (void)exchange::checkEntrySheet(fuzz::sheetOf(fuzz::utf8(data, size)), lists, asking);
    return 0;
}
