#include "meet/ResultText.h"

#include "meet/EventCode.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace meet {

namespace {

// A part of a result: digits with at most one decimal point (only the last part may have one) and at
// least one digit; nothing else, so no exponent, sign or locale can slip in. Answers the whole number
// before the point and the digits after it.
bool readPart(QStringView s, bool fractionAllowed, double& whole, QStringView& fraction) {
    whole = 0.0;
    fraction = {};
    qsizetype point = -1;
    bool seenDigit = false;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'.') {
            if (point >= 0 || !fractionAllowed) return false;
            point = i;
        } else if (c >= u'0' && c <= u'9') {
            seenDigit = true;
            if (point < 0) {
                whole = whole * 10.0 + (c.unicode() - u'0');
                if (whole > MaxResult) return false;
            }
        } else {
            return false;
        }
    }
    if (point >= 0) fraction = s.mid(point + 1);
    return seenDigit;
}

// A part after a colon, the minutes or seconds of a time, is written with two digits before any point:
// "12:05", "1:05:31.2". "12:5" is no time anyone reads as 12:05, nor as 12:50.
bool hasTwoDigits(QStringView part) {
    const qsizetype point = part.indexOf(u'.');
    return (point < 0 ? part.size() : point) == 2;
}

// The control characters (Unicode's Cc) are exactly U+0000 to U+001F and U+007F to U+009F.
bool isControl(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

// Blanks (a space, an ideographic space), and the control characters (a tab, a line break) that pasting
// brings with a result.
bool isBlank(QChar c) {
    return c == u' ' || c == QChar(0x3000) || isControl(c);
}

// The text without the blanks at both ends, which are no part of a result.
QStringView withoutEndBlanks(QStringView text) {
    qsizetype from = 0, to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.sliced(from, to - from);
}

// Whether a minute or second after a colon is written with other than two digits ("12:5", "1:5:31").
bool holdsShortTimePart(QStringView text) {
    QString core = withoutEndBlanks(text).toString();
    core.replace(QChar(0xFF1A), u':');
    const QList<QStringView> parts = QStringView(core).split(u':');
    return std::any_of(parts.begin() + 1, parts.end(), [](QStringView part) { return !hasTwoDigits(part); });
}

constexpr int mostDecimals = 6;

// The fewest decimals, at least `fewest`, that write the value as it is (12.345 needs three); past six the
// value is rounded there. A value that went through single precision (12.1 as 12.100000381…) is taken
// for the decimal it was.
int decimalsOf(double value, int fewest) {
    const double tolerance = 1e-7 * std::max(1.0, value);
    double scale = std::pow(10.0, fewest);
    for (int d = fewest; d < mostDecimals; ++d, scale *= 10.0)
        if (std::fabs(std::nearbyint(value * scale) / scale - value) <= tolerance) return d;
    return mostDecimals;
}

// A non-negative value with `decimals` decimals, minutes and hours before colons when it is a time of a
// minute or more. The value is rounded once, to whole units of the last decimal, so 59.999 written with two
// decimals is 1:00.00, never 0:60.00.
QString writtenValue(double value, int decimals, bool asTime) {
    const qint64 scale = qint64(std::llround(std::pow(10.0, decimals)));
    const qint64 units = std::llround(value * double(scale));
    const qint64 whole = units / scale;
    QString fraction = decimals > 0 ? u'.' + vb::zeroPad(units % scale, decimals) : QString();
    if (!asTime || whole < 60) return QString::number(whole) + fraction;
    const qint64 hours = whole / 3600;
    const qint64 minutes = whole / 60 % 60;
    const QString seconds = vb::zeroPad(whole % 60, 2) + fraction;
    if (hours == 0) return QString::number(minutes) + u':' + seconds;
    return QString::number(hours) + u':' + vb::zeroPad(minutes, 2) + u':' + seconds;
}

} // namespace

ResultReading readResult(const QString& text) {
    const QStringView core = withoutEndBlanks(text);
    if (core.isEmpty()) return {};
    // A blank, a tab or a line break between its characters joins two results ("12.5 13" would read
    // as 12.513): such a text is no result. A full-width colon is what a Chinese input method gives.
    if (std::any_of(core.begin(), core.end(), isBlank)) return {ResultReading::Invalid, 0.0};
    QString packed = core.size() == text.size() ? text : core.toString();
    if (packed.contains(QChar(0xFF1A))) packed.replace(QChar(0xFF1A), u':');
    // Hours, minutes and seconds at most: a text of more parts is no result.
    const QStringView all(packed);
    if (all.count(u':') > 2) return {ResultReading::Invalid, 0.0};
    std::array<QStringView, 3> parts;
    qsizetype partCount = 0;
    for (qsizetype from = 0;;) {
        const qsizetype colon = all.indexOf(u':', from);
        parts[size_t(partCount++)] = all.mid(from, colon < 0 ? -1 : colon - from);
        if (colon < 0) break;
        from = colon + 1;
    }
    // The whole seconds are summed exactly and the decimals are read once with them, so "2:31.2" and
    // "151.2" are the same number, as a record equalled must be.
    double wholeSeconds = 0.0;
    QStringView fraction;
    for (qsizetype i = 0; i < partCount; ++i) {
        double whole = 0.0;
        if (!readPart(parts[size_t(i)], i + 1 == partCount, whole, fraction))
            return {ResultReading::Invalid, 0.0};
        // Past the first part, minutes and seconds have two digits and stay below 60.
        if (i > 0 && (!hasTwoDigits(parts[size_t(i)]) || whole >= 60.0)) return {ResultReading::Invalid, 0.0};
        wholeSeconds = wholeSeconds * 60.0 + whole;
        if (wholeSeconds > MaxResult) return {ResultReading::Invalid, 0.0};
    }
    // Only digits and one point are left, which read as the decimal they are, rounded to the nearest double.
    const bool asTyped = partCount == 1 && !packed.startsWith(u'.') && !packed.endsWith(u'.');
    const QString decimal =
        asTyped ? packed : QString::number(qint64(wholeSeconds)) + u'.' + fraction.toString() + u'0';
    const std::optional<double> plain = vb::plainDecimal(decimal);
    bool ok = plain.has_value();
    double total = plain.value_or(0.0);
    // A decimal beyond what a double holds (hundreds of digits) is left to the C locale's own reading.
    if (!ok) total = QLocale::c().toDouble(decimal, &ok);
    if (!ok || !std::isfinite(total) || total > MaxResult) return {ResultReading::Invalid, 0.0};
    return {ResultReading::Value, total};
}

bool isResultText(const QString& text) {
    // Digits with at most one point and at most five digits before it, as nearly every result is written,
    // are a result: the reading below would find no blank, colon or second point, and a value below the
    // largest result.
    qsizetype digits = 0, point = -1;
    bool plain = !text.isEmpty();
    for (qsizetype i = 0; i < text.size() && plain; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9')
            digits += point < 0 ? 1 : 0;
        else if (c == u'.' && point < 0)
            point = i;
        else
            plain = false;
    }
    if (plain && digits <= 5 && text.size() > (point < 0 ? 0 : 1)) return true;
    return !readResult(text).isInvalid();
}

QString storedResultText(const QString& text) {
    const QStringView core = withoutEndBlanks(text);
    return core.size() == text.size() ? text : core.toString();
}

bool holdsControlCharacter(const QString& text) {
    return std::any_of(text.begin(), text.end(), isControl);
}

bool holdsBlankInside(const QString& text) {
    const QStringView core = withoutEndBlanks(text);
    return std::any_of(core.begin(), core.end(), isBlank);
}

bool isMissingResult(const QString& text) {
    return readResult(text).isMissing();
}

QString invalidResultMessage(const QString& where, const QString& text) {
    const QString head = QStringLiteral("%1的成绩“%2”不是有效的成绩：").arg(where, text);
    if (holdsBlankInside(text))
        return head + QStringLiteral("成绩的字符之间不能有空格、制表符或换行（可能是两个成绩连在了一起），"
                                     "请重新输入。");
    if (holdsShortTimePart(text))
        return head + QStringLiteral("冒号后的分、秒都应为两位数字（如 12:05，不是 12:5），请重新输入。");
    return head + QStringLiteral("成绩应为秒数或米数（如 12.5），或者 分:秒（如 2:31.20）、"
                                 "时:分:秒（如 1:05:31.2）。");
}

QString lanePlace(const QString& event, const QString& group, const QString& round, const QString& heat,
                  int lane) {
    QStringList words;
    for (const QString& w : {event, group, round})
        if (!vb::trim(w).isEmpty()) words << vb::trim(w);
    if (!vb::trim(heat).isEmpty()) words << QStringLiteral("第%1组").arg(vb::trim(heat));
    if (lane > 0) words << QStringLiteral("第%1道").arg(lane);
    return words.join(u' ');
}

bool isBelowOneSecond(double seconds) {
    return seconds > 0.0 && seconds < 1.0;
}

QString belowOneSecondMessage(const QString& where, const QString& result) {
    return where + QStringLiteral("成绩 %1 不足 1 秒，可能是输入错误。").arg(result);
}

double resultValue(const QString& text, const QString& where) {
    const ResultReading r = readResult(text);
    if (r.isInvalid()) vb::raise(vb::err::TypeMismatch, invalidResultMessage(where, text));
    return r.value;
}

ResultForm resultFormOf(const MeetLists& lists, const QString& eventCode) {
    if (isCombined(eventCode)) return ResultForm::Points;
    return isTimedEvent(lists, eventCode) ? ResultForm::Time : ResultForm::Plain;
}

QString resultDisplayText(double value, ResultForm form) {
    // Beyond any result a meet holds (a foreign file's value) the whole units would not fit a count.
    if (!std::isfinite(value) || std::fabs(value) > 1e12) return vb::shownNumber(value);
    if (value < 0)
        return u'-' + resultDisplayText(-value, form == ResultForm::Time ? ResultForm::Plain : form);
    const int decimals = decimalsOf(value, form == ResultForm::Points ? 0 : 2);
    return writtenValue(value, decimals, form == ResultForm::Time);
}

QString resultDisplayText(double value, ResultForm form, int decimals) {
    if (!std::isfinite(value) || std::fabs(value) > 1e12) return vb::shownNumber(value);
    if (value < 0)
        return u'-' +
               resultDisplayText(-value, form == ResultForm::Time ? ResultForm::Plain : form, decimals);
    decimals = std::clamp(decimals, 0, mostDecimals);
    // Rounded once on the decimal text, as the result formats round, so a text and its format never part
    // on a last digit; the rounded decimal is then split into minutes and seconds.
    const QString rounded = vb::formatMask(
        value, decimals > 0 ? QStringLiteral("0.") + QString(decimals, u'0') : QStringLiteral("0"));
    return writtenValue(QLocale::c().toDouble(rounded), decimals, form == ResultForm::Time);
}

bool typedAsTime(const QString& text) {
    return text.contains(u':') || text.contains(QChar(0xFF1A));
}

QString resultDisplayText(const MeetLists& lists, const QString& typed, const QString& eventCode) {
    const ResultReading r = readResult(typed);
    if (r.isEmpty()) return {};
    if (r.isInvalid()) return vb::trim(typed);
    return resultDisplayText(r.value, typedAsTime(typed) ? ResultForm::Time : resultFormOf(lists, eventCode));
}

} // namespace meet
