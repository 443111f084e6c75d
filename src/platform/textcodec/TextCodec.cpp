#include "platform/textcodec/TextCodec.h"

#include "platform/vb/Error.h"

#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace textcodec {

namespace {

// One conversion descriptor for the length of one call.
class Iconv {
public:
    Iconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            vb::raise(vb::err::FileAccess, QStringLiteral("系统缺少 GBK 编码转换。"));
    }
    ~Iconv() { iconv_close(m_cd); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts as much as it can; returns 0 when all input was taken, else errno (EILSEQ / EINVAL) with
    // in/inLeft at the offending input.
    int convert(char*& in, size_t& inLeft, QByteArray& out) {
        char buffer[4096];
        while (inLeft > 0) {
            char* o = buffer;
            size_t oLeft = sizeof buffer;
            const size_t r = iconv(m_cd, &in, &inLeft, &o, &oLeft);
            out.append(buffer, static_cast<qsizetype>(o - buffer));
            if (r == static_cast<size_t>(-1) && errno != E2BIG) return errno;
        }
        return 0;
    }

private:
    iconv_t m_cd;
};

QByteArray utf16le(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xff));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

QString fromUtf16(const QByteArray& bytes, qsizetype from, bool bigEndian) {
    QString text;
    text.reserve((bytes.size() - from) / 2 + 1);
    qsizetype i = from;
    for (; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        text.append(QChar(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a)));
    }
    if (i < bytes.size()) text.append(QChar::ReplacementCharacter);
    return text;
}

bool isUtf8BeyondAscii(const QByteArray& bytes) {
    if (std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return false;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8(bytes);
    return !utf8.hasError() && !text.isEmpty();
}

// Whether GBK bytes (already known to be GBK) hold only ASCII and GB2312 characters.
bool withinGb2312(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) continue;
        if (lead == 0x80 || i + 1 >= bytes.size()) return false; // the euro sign is GBK's own
        const auto trail = static_cast<unsigned char>(bytes[++i]);
        if (lead < 0xA1 || lead > 0xF7 || trail < 0xA1 || trail > 0xFE) return false;
    }
    return true;
}

} // namespace

QByteArray toGbk(const QString& text, Unencodable mode) {
    QByteArray in = utf16le(text);
    char* p = in.data();
    size_t left = static_cast<size_t>(in.size());
    QByteArray out;
    out.reserve(text.size() * 2);
    Iconv cd("GBK", "UTF-16LE");
    while (left > 0) {
        if (cd.convert(p, left, out) == 0) break;
        // The character at p has no GBK code (or is half a pair): write its stand-in and go on after it.
        const qsizetype unit = (p - in.data()) / 2;
        const QChar c = text.at(unit);
        qsizetype units = 1;
        char32_t codePoint = 0;
        if (c.isHighSurrogate() && unit + 1 < text.size() && text.at(unit + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(c, text.at(unit + 1));
            units = 2;
        } else if (!c.isSurrogate()) {
            codePoint = c.unicode();
        }
        if (mode == Unencodable::HtmlEntity && codePoint != 0)
            out += "&#" + QByteArray::number(static_cast<uint>(codePoint)) + ';';
        else
            out += '?';
        p += units * 2;
        left -= static_cast<size_t>(units * 2);
    }
    return out;
}

namespace {

// GBK bytes as UTF-16LE. A byte that is no GBK becomes U+FFFD, or, when strict, ends the reading with
// nothing; a lead byte cut off at the end becomes U+FFFD either way.
std::optional<QByteArray> gbkToUtf16(const QByteArray& bytes, bool strict) {
    QByteArray in = bytes;
    char* p = in.data();
    size_t left = static_cast<size_t>(in.size());
    QByteArray out;
    out.reserve(in.size() * 2);
    Iconv cd("UTF-16LE", "GBK");
    while (left > 0) {
        const int e = cd.convert(p, left, out);
        if (e == 0) break;
        if (strict && e == EILSEQ) return std::nullopt;
        out.append("\xfd\xff", 2); // U+FFFD, little-endian
        if (e == EINVAL) break;    // a lead byte cut off at the end
        ++p;
        --left;
    }
    return out;
}

} // namespace

QString fromGbk(const QByteArray& bytes) {
    return fromUtf16(*gbkToUtf16(bytes, false), 0, false);
}

QString decodeText(const QByteArray& bytes) {
    if (bytes.startsWith("\xef\xbb\xbf")) return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xff\xfe")) return fromUtf16(bytes, 2, false);
    if (bytes.startsWith("\xfe\xff")) return fromUtf16(bytes, 2, true);
    return fromGbk(bytes);
}

std::optional<QString> decodeTextStrictly(const QByteArray& bytes) {
    if (bytes.startsWith("\xef\xbb\xbf") || bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff"))
        return decodeText(bytes);
    // A lead byte at the very end is a GBK file cut off, not another encoding; it shows as decodeText shows
    // it.
    const std::optional<QByteArray> out = gbkToUtf16(bytes, true);
    if (!out) return std::nullopt;
    if (isUtf8BeyondAscii(bytes) && !withinGb2312(bytes)) return std::nullopt;
    return fromUtf16(*out, 0, false);
}

QStringList splitLines(const QString& text) {
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') continue;
        lines.append(text.mid(start, i - start));
        if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n') ++i;
        start = i + 1;
    }
    if (start < n) lines.append(text.mid(start));
    return lines;
}

QString joinLines(const QStringList& lines) {
    return lines.join(QStringLiteral("\r\n"));
}

QByteArray gbkLines(const QStringList& lines, Unencodable mode) {
    QString text;
    qsizetype size = 0;
    for (const QString& line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString& line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    return toGbk(text, mode);
}

} // namespace textcodec
