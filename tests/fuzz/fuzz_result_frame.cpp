// The receive box: whatever another desk pastes, a result frame, a check-in text or anything else.
#include "FuzzInput.h"
#include "platform/textcodec/TextCodec.h"
#include "resultsdesk/HeatFrames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text =
        textcodec::decodeText(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    const resultsdesk::FrameReading reading = resultsdesk::readResultFrame(text);
    if (reading.refusal.isEmpty())
        for (int lane = 1; lane <= resultsdesk::frameLaneCount; ++lane)
            (void)resultsdesk::lookupCode(reading.heat, lane);
    return 0;
}
