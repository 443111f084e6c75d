#include "platform/vb/Runtime.h"

#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace vb {

// ---------------------------------------------------------------------------------------------------
// texts

namespace {

constexpr char16_t blank = u' ';

// A cut must not leave half of a surrogate pair at either edge: the orphan is dropped.
QString dropOrphanEdges(QString s) {
    if (!s.isEmpty() && s.back().isHighSurrogate()) s.chop(1);
    if (!s.isEmpty() && s.front().isLowSurrogate()) s.remove(0, 1);
    return s;
}

void requireNonNegative(int n) {
    if (n < 0) raise(err::InvalidArgument);
}

} // namespace

QString ltrim(const QString& s) {
    qsizetype i = 0;
    while (i < s.size() && s.at(i) == blank)
        ++i;
    return s.mid(i);
}

QString rtrim(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == blank)
        --n;
    return s.left(n);
}

QString trim(const QString& s) {
    // Most texts have no blank at either end: they are shared as they are.
    if (s.isEmpty() || (s.front() != blank && s.back() != blank)) return s;
    return ltrim(rtrim(s));
}

Variant trim(const Variant& v) {
    if (v.isMissing()) return v;
    return Variant(trim(v.text()));
}

int len(const QString& s) {
    return static_cast<int>(s.size());
}

QString left(const QString& s, int n) {
    requireNonNegative(n);
    if (n >= s.size()) return s;
    return dropOrphanEdges(s.left(n));
}

QString right(const QString& s, int n) {
    requireNonNegative(n);
    if (n >= s.size()) return s;
    return dropOrphanEdges(s.right(n));
}

QString mid(const QString& s, int start) {
    if (start < 1) raise(err::InvalidArgument);
    if (start > s.size()) return QString();
    return dropOrphanEdges(s.mid(start - 1));
}

QString mid(const QString& s, int start, int n) {
    if (start < 1) raise(err::InvalidArgument);
    requireNonNegative(n);
    if (start > s.size()) return QString();
    return dropOrphanEdges(s.mid(start - 1, n));
}

int instr(const QString& s, const QString& t) {
    return instr(1, s, t);
}

int instr(int start, const QString& s, const QString& t) {
    if (start < 1) raise(err::InvalidArgument);
    if (s.isEmpty() || start > s.size()) return 0;
    if (t.isEmpty()) return start;
    return static_cast<int>(s.indexOf(t, start - 1, Qt::CaseSensitive)) + 1;
}

QString replace(const QString& s, const QString& find, const QString& with) {
    if (find.isEmpty()) return s;
    QString out = s;
    return out.replace(find, with, Qt::CaseSensitive);
}

QStringList split(const QString& s, const QString& sep) {
    // The runtime gives no piece at all for an empty text, and the whole text for an empty separator.
    if (s.isEmpty()) return {};
    if (sep.isEmpty()) return {s};
    return s.split(sep, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QString space(int n) {
    requireNonNegative(n);
    return QString(n, QChar(blank));
}

QString fixed(const QString& s, int n) {
    requireNonNegative(n);
    // A fixed-length text always holds n units; a pair cut in half leaves a blank in its place.
    return left(s, n).leftJustified(n, QChar(blank));
}

QString rightAlign(const QString& s, int width) {
    if (s.size() >= width) return s;
    return QString(width - s.size(), QChar(blank)) + s;
}

QString concat(std::initializer_list<Variant> parts) {
    QString out;
    for (const Variant& p : parts)
        out += p.text();
    return out;
}

Variant plusJoin(std::initializer_list<Variant> parts) {
    QString out;
    for (const Variant& p : parts) {
        if (p.isNull()) return Variant::null();
        out += p.text();
    }
    return Variant(out);
}

QString toText(const Variant& v) {
    if (v.isNull()) raise(err::InvalidNull);
    return v.text();
}

// ---------------------------------------------------------------------------------------------------
// reading numbers

namespace {

bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// The decimal point is "." whatever the user's locale says.
locale_t cLocale() {
    static const locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return loc;
}

// Converts an already checked ASCII number; beyond the range of a double is an overflow, a value too
// small to hold becomes 0.
double convertNumber(const std::string& ascii) {
    errno = 0;
    const double x = strtod_l(ascii.c_str(), nullptr, cLocale());
    if (errno == ERANGE && std::isinf(x)) raise(err::Overflow);
    if (errno == ERANGE && std::fabs(x) < DBL_MIN) return 0.0;
    return x;
}

// Scans the longest number at position i of s: sign, digits with an optional point, optional complete
// exponent. Appends its ASCII form to out and returns the position after it, or -1 when no digit came.
qsizetype scanNumber(const QString& s, qsizetype i, std::string& out) {
    const qsizetype n = s.size();
    if (i < n && (s.at(i) == u'+' || s.at(i) == u'-')) out += static_cast<char>(s.at(i++).unicode());
    int digits = 0;
    while (i < n && isDigit(s.at(i).unicode())) {
        out += static_cast<char>(s.at(i++).unicode());
        ++digits;
    }
    if (i < n && s.at(i) == u'.') {
        out += '.';
        ++i;
        while (i < n && isDigit(s.at(i).unicode())) {
            out += static_cast<char>(s.at(i++).unicode());
            ++digits;
        }
    }
    if (digits == 0) return -1;
    if (i < n && (s.at(i) == u'e' || s.at(i) == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (s.at(j) == u'+' || s.at(j) == u'-')) exponent += static_cast<char>(s.at(j++).unicode());
        const qsizetype firstDigit = j;
        while (j < n && isDigit(s.at(j).unicode()))
            exponent += static_cast<char>(s.at(j++).unicode());
        if (j > firstDigit) {
            out += exponent;
            i = j;
        }
    }
    return i;
}

} // namespace

double val(const QString& s) {
    QString packed;
    packed.reserve(s.size());
    for (QChar c : s) {
        if (c != u' ' && c != u'\t' && c != u'\n') packed += c;
    }
    std::string ascii;
    if (scanNumber(packed, 0, ascii) < 0) return 0.0;
    return convertNumber(ascii);
}

double val(const Variant& v) {
    if (v.isMissing()) return 0.0;
    return v.number();
}

std::optional<double> plainDecimal(QStringView s) {
    std::string ascii(static_cast<std::size_t>(s.size()), '\0');
    bool point = false;
    for (qsizetype k = 0; k < s.size(); ++k) {
        const char16_t u = s[k].unicode();
        const bool sign = u == u'-' && k == 0;
        const bool firstPoint = u == u'.' && !point;
        if (!sign && !firstPoint && (u < u'0' || u > u'9')) return std::nullopt;
        point = point || firstPoint;
        ascii[static_cast<std::size_t>(k)] = static_cast<char>(u);
    }
    double number = 0;
    const char* const end = ascii.data() + ascii.size();
    const auto [stop, ec] = std::from_chars(ascii.data(), end, number);
    if (ec != std::errc() || stop != end) return std::nullopt;
    return number;
}

bool isNumber(const QString& s) {
    const QString t = trim(s);
    std::string ascii;
    if (scanNumber(t, 0, ascii) != t.size()) return false;
    errno = 0;
    const double x = strtod_l(ascii.c_str(), nullptr, cLocale());
    return !(errno == ERANGE && std::isinf(x));
}

// ---------------------------------------------------------------------------------------------------
// whole numbers

namespace {

// Nearest whole number, halves to the even neighbour, whatever rounding mode someone left set.
double roundHalfEven(double x) {
    const int mode = std::fegetround();
    if (mode != FE_TONEAREST) std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(x);
    if (mode != FE_TONEAREST) std::fesetround(mode);
    return r;
}

} // namespace

int16_t cint(double x) {
    const double r = roundHalfEven(x);
    if (!(r >= -32768.0 && r <= 32767.0)) raise(err::Overflow);
    return static_cast<int16_t>(r);
}

int32_t clng(double x) {
    const double r = roundHalfEven(x);
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) raise(err::Overflow);
    return static_cast<int32_t>(r);
}

double intPart(double x) {
    return std::floor(x);
}

double fix(double x) {
    return std::trunc(x);
}

int32_t mod(double a, double b) {
    const int32_t ia = clng(a);
    const int32_t ib = clng(b);
    if (ib == 0) raise(err::DivisionByZero);
    if (ib == -1) return 0;
    return ia % ib;
}

int32_t idiv(double a, double b) {
    const int32_t ia = clng(a);
    const int32_t ib = clng(b);
    if (ib == 0) raise(err::DivisionByZero);
    if (ia == INT32_MIN && ib == -1) raise(err::Overflow);
    return ia / ib;
}

float toSingle(double x) {
    if (std::isfinite(x) && std::fabs(x) > static_cast<double>(FLT_MAX)) {
        // Values that round down to the largest single still fit.
        const float f = static_cast<float>(x);
        if (std::isinf(f)) raise(err::Overflow);
        return f;
    }
    return static_cast<float>(x);
}

// ---------------------------------------------------------------------------------------------------
// numbers to texts

namespace {

// |x| rounded to `digits` significant decimal digits: the digits without trailing zeros (at least one)
// and the decimal exponent of the first digit. x must be finite and non-zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal toDecimal(double x, int digits) {
    char buf[64];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, digits - 1);
    const std::string text(buf, res.ptr);
    const auto e = text.find('e');
    Decimal d;
    for (char c : text.substr(0, e)) {
        if (c != '.') d.digits += c;
    }
    d.exponent = std::stoi(text.substr(e + 1));
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

void requireFinite(double x) {
    if (!std::isfinite(x)) raise(err::Overflow);
}

// The runtime's number text without its sign: fixed notation while 1E-4 <= |x| < 10^digits, otherwise
// the shortest mantissa with "E", a sign and at least two exponent digits. leadingZero decides ".5"
// against "0.5".
QString magnitudeText(double x, int digits, bool leadingZero) {
    if (x == 0.0) return QStringLiteral("0");
    const Decimal d = toDecimal(x, digits);
    std::string out;
    if (d.exponent >= -4 && d.exponent < digits) {
        if (d.exponent >= 0) {
            const size_t intDigits = static_cast<size_t>(d.exponent) + 1;
            std::string intPartText = d.digits.substr(0, std::min(intDigits, d.digits.size()));
            intPartText.append(intDigits - intPartText.size(), '0');
            out = intPartText;
            if (d.digits.size() > intDigits) out += "." + d.digits.substr(intDigits);
        } else {
            out = leadingZero ? "0." : ".";
            out.append(static_cast<size_t>(-d.exponent - 1), '0');
            out += d.digits;
        }
    } else {
        out = d.digits.substr(0, 1);
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        const int e = std::abs(d.exponent);
        out += d.exponent < 0 ? "E-" : "E+";
        if (e < 10) out += '0';
        out += std::to_string(e);
    }
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString strDigits(double x, int digits) {
    requireFinite(x);
    const QString body = magnitudeText(x, digits, false);
    // -0 and values that print as zero carry no minus.
    if (x < 0.0 && body != u"0") return u'-' + body;
    return u' ' + body;
}

QString cstrDigits(double x, int digits) {
    requireFinite(x);
    const QString body = magnitudeText(x, digits, true);
    if (x < 0.0 && body != u"0") return u'-' + body;
    return body;
}

} // namespace

QString str(double x) {
    return strDigits(x, 15);
}

QString strSingle(float x) {
    return strDigits(static_cast<double>(x), 7);
}

QString cstr(double x) {
    return cstrDigits(x, 15);
}

QString cstrSingle(float x) {
    return cstrDigits(static_cast<double>(x), 7);
}

QString shownNumber(double x) {
    if (std::isinf(x)) return x > 0 ? QStringLiteral("1.#INF") : QStringLiteral("-1.#INF");
    if (std::isnan(x)) return std::signbit(x) ? QStringLiteral("-1.#IND") : QStringLiteral("1.#QNAN");
    return cstr(x);
}

QString shortest(double x) {
    return trim(str(x));
}

QString formatMask(double x, const QString& mask) {
    // \z rather than $: a mask with a line end after its zeros is not one of these masks.
    static const QRegularExpression shape(QStringLiteral("^(0+)(?:\\.(0+))?\\z"));
    const QRegularExpressionMatch m = shape.match(mask);
    if (!m.hasMatch()) return cstr(x);
    requireFinite(x);
    const int intWidth = static_cast<int>(m.capturedLength(1));
    const int decimals = static_cast<int>(m.capturedLength(2));

    // Work on the 15-digit decimal text of x, so 10.005 rounds up as written rather than as stored.
    std::string intDigits = "0";
    std::string fracDigits;
    if (x != 0.0) {
        const Decimal d = toDecimal(x, 15);
        if (d.exponent >= 0) {
            const size_t n = static_cast<size_t>(d.exponent) + 1;
            intDigits = d.digits.substr(0, std::min(n, d.digits.size()));
            intDigits.append(n - intDigits.size(), '0');
            if (d.digits.size() > n) fracDigits = d.digits.substr(n);
        } else {
            fracDigits.assign(static_cast<size_t>(-d.exponent - 1), '0');
            fracDigits += d.digits;
        }
    }
    const bool roundUp =
        fracDigits.size() > static_cast<size_t>(decimals) && fracDigits[static_cast<size_t>(decimals)] >= '5';
    fracDigits.resize(static_cast<size_t>(decimals), '0');
    if (roundUp) {
        // Half away from zero: carry through the kept decimals into the whole part.
        std::string all = intDigits + fracDigits;
        int i = static_cast<int>(all.size()) - 1;
        while (i >= 0 && all[static_cast<size_t>(i)] == '9')
            all[static_cast<size_t>(i--)] = '0';
        if (i < 0)
            all.insert(all.begin(), '1');
        else
            ++all[static_cast<size_t>(i)];
        intDigits = all.substr(0, all.size() - fracDigits.size());
        fracDigits = all.substr(all.size() - fracDigits.size());
    }
    intDigits.erase(0, std::min(intDigits.find_first_not_of('0'), intDigits.size()));
    const bool zero = intDigits.empty() && fracDigits.find_first_not_of('0') == std::string::npos;
    if (intDigits.size() < static_cast<size_t>(intWidth))
        intDigits.insert(0, static_cast<size_t>(intWidth) - intDigits.size(), '0');
    std::string out = (x < 0.0 && !zero) ? "-" : "";
    out += intDigits;
    if (decimals > 0) out += "." + fracDigits;
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

QString zeroPad(long long n, int width) {
    const QString digits =
        QString::number(n < 0 ? -static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n));
    const QString padded = digits.size() >= width ? digits : QString(width - digits.size(), u'0') + digits;
    return n < 0 ? u'-' + padded : padded;
}

QString cutAfterTwoDecimals(double x) {
    const QString text = cstr(x);
    const qsizetype point = text.indexOf(u'.');
    if (point < 0) return text;
    // An exponent form keeps its exponent; only the mantissa's decimals are cut.
    const qsizetype exponent = text.indexOf(u'E');
    const qsizetype fracEnd = exponent < 0 ? text.size() : exponent;
    const qsizetype keep = std::min(fracEnd, point + 3);
    return text.left(keep) + text.mid(fracEnd);
}

// ---------------------------------------------------------------------------------------------------
// random numbers

namespace {

int64_t realMsOfDay() {
    return QTime::currentTime().msecsSinceStartOfDay();
}

uint64_t splitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

} // namespace

void SmallEngine::seed(uint64_t s) {
    for (uint64_t& word : m_s)
        word = splitMix(s);
}

SmallEngine::result_type SmallEngine::operator()() {
    const uint64_t result = rotl(m_s[1] * 5, 7) * 9;
    const uint64_t t = m_s[1] << 17;
    m_s[2] ^= m_s[0];
    m_s[3] ^= m_s[1];
    m_s[1] ^= m_s[2];
    m_s[0] ^= m_s[3];
    m_s[2] ^= t;
    m_s[3] = rotl(m_s[3], 45);
    return result;
}

Rng::Rng() : m_clock(realMsOfDay) {
    // Each run draws differently; tests call seed() for a fixed sequence.
    std::random_device device;
    m_engine.seed((uint64_t{device()} << 32) ^ device() ^ static_cast<uint64_t>(realMsOfDay()));
}

Rng& Rng::instance() {
    static Rng rng;
    return rng;
}

void Rng::seed(uint64_t s) {
    m_engine.seed(s);
}

void Rng::randomize() {
    // The clock is mixed into the running state, so reseeding within the same millisecond still goes on
    // with new numbers instead of repeating the previous ones.
    const uint64_t current = m_engine();
    uint64_t clock = static_cast<uint64_t>(m_clock ? m_clock() : realMsOfDay());
    m_engine.seed(current ^ splitMix(clock));
}

float Rng::rnd() {
    const uint64_t bits = m_engine() >> 40;
    return static_cast<float>(bits) * (1.0f / 16777216.0f);
}

int Rng::uniformInt(int lo, int hi) {
    if (hi < lo) raise(err::InvalidArgument);
    std::uniform_int_distribution<int> dist(lo, hi);
    return dist(m_engine);
}

int Rng::pick1(int n) {
    const double k = std::floor(static_cast<double>(n) * static_cast<double>(rnd()) + 1.0);
    // An empty list still answers 1, the formula's value for n = 0: the answer is always a 1-based index.
    if (n < 1) return 1;
    return static_cast<int>(std::clamp(k, 1.0, static_cast<double>(n)));
}

void Rng::setClock(std::function<int64_t()> msOfDay) {
    m_clock = msOfDay ? std::move(msOfDay) : realMsOfDay;
}

// ---------------------------------------------------------------------------------------------------
// date and time

namespace {

std::function<QDateTime()>& nowSource() {
    static std::function<QDateTime()> source;
    return source;
}

} // namespace

void setNowForTests(std::function<QDateTime()> fn) {
    nowSource() = std::move(fn);
}

QDateTime now() {
    return nowSource() ? nowSource()() : QDateTime::currentDateTime();
}

QString nowText() {
    return now().toString(QStringLiteral("yyyy/M/d H:mm:ss"));
}

QString fileStamp() {
    return now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

} // namespace vb
