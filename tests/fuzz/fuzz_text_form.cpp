// A unit's returned text entry form, as the preview shows it, imported with the groups asked.
#include "FuzzInput.h"
#include "exchange/TextEntryForm.h"
#include "meet/MeetLists.h"
#include "platform/textcodec/TextCodec.h"

// Decodes any bytes as a received form and reads its preview lines against fixed lists, the result
// being dropped: what counts is that the reading comes back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const meet::MeetLists lists = [] {
        meet::MeetLists l;
        l.setUnits({QStringLiteral("一中"), QStringLiteral("二中")});
        l.setEvents({QStringLiteral("100M"), QStringLiteral("跳远")});
        l.setGroups({QStringLiteral("男甲"), QStringLiteral("女甲")});
        return l;
    }();
    const QString text =
        textcodec::decodeText(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    // Made anew for each input, so the first prompt gets 1 and the second 2, whatever earlier
    // inputs asked.
    fuzz::GoOn asking({QStringLiteral("1"), QStringLiteral("2")});
    (void)exchange::readTextForm(exchange::previewLines(textcodec::splitLines(text)), lists, asking);
    return 0;
}
