// Every received text's reading rule (a byte-order mark, else GBK), its lines, and the way back to GBK;
// the options file read back from the server goes through the same.
#include "platform/textcodec/TextCodec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString text = textcodec::decodeText(bytes);
    const QStringList lines = textcodec::splitLines(text);
    const QByteArray again = textcodec::gbkLines(lines);
    // What GBK decoding gives, GBK encoding must give back unchanged, but for the stand-ins of broken bytes.
    const QString gbk = textcodec::fromGbk(bytes);
    if (!gbk.contains(QChar(0xFFFD)) && textcodec::fromGbk(textcodec::toGbk(gbk)) != gbk) std::abort();
    (void)again;
    (void)text.contains(QStringLiteral("[项目]"));
    return 0;
}
