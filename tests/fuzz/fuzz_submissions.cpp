// The units' submissions gathered in the collection box. The first line names the meet's units, so the
// markers the rest holds can be any unit's.
#include "FuzzInput.h"
#include "exchange/UnitSubmissions.h"
#include "meet/MeetLists.h"
#include "platform/textcodec/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        textcodec::decodeText(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    const qsizetype firstBreak = text.indexOf(u'\n');
    meet::MeetLists lists;
    lists.setUnits(text.left(firstBreak < 0 ? 0 : firstBreak).split(u',').mid(0, 200));
    (void)exchange::readSubmissions(firstBreak < 0 ? text : text.mid(firstBreak + 1), lists);
    return 0;
}
