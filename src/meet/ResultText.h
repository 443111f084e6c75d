#pragma once

// How a result text reads as a number, the one rule every place that compares, ranks or scores results
// follows: seconds or metres as a decimal ("12.5"), or a time written with colons, "m:ss.xx" or "h:mm:ss.xx",
// read as the seconds it names ("2:31.20" is 151.2; "12:5" is none). Blanks at both ends are no part of it;
// a blank, tab or line break between its characters makes it no result ("12.5 13" is two results run
// together). The text is stored as typed, but for the blanks and control characters at its ends
// (storedResultText).
// What a person reads, in a window, a message, a workbook or a print, is written back from the value by one
// writer, resultDisplayText: times from a minute on with colons, every result with its two decimals.

#include <QString>

namespace meet {

struct MeetLists;

// The largest result a meet can hold: a day in seconds, far beyond any distance or points total.
constexpr double MaxResult = 86400.0 * 10;

struct ResultReading {
    enum Kind { Empty, Value, Invalid };
    Kind kind = Empty;
    double value = 0.0; // seconds, metres or points; 0 unless kind is Value
    bool isEmpty() const { return kind == Empty; }
    bool isValue() const { return kind == Value; }
    bool isInvalid() const { return kind == Invalid; }
    // No result: an empty box, or a value of zero ("0", "0.0", "00", "0:00", "0:00:00.0"), which no athlete
    // runs or jumps. Such a lane takes no place wherever results are placed, merged, scored or checked.
    bool isMissing() const { return kind == Empty || (kind == Value && value == 0.0); }
};

// Empty for a text of blanks only; Value for a decimal number or a colon time whose value is finite and
// between 0 and MaxResult (a time's minutes and seconds of two digits each and below 60, a fraction only on
// the seconds), blanks, tabs and line breaks at both ends left aside; Invalid for anything else ("1e309",
// "inf", "NaN", "2:75", "12:5", "犯规", "12.5 13", "12\t13").
ResultReading readResult(const QString& text);

// True when the text is empty or a result readResult reads.
bool isResultText(const QString& text);

// A result as every writer of the results table stores it: without the blanks and the control characters
// a pasted venue row or frame brings (a carriage return, a line feed, a tab) at both ends. readResult reads
// it as it reads the text typed.
QString storedResultText(const QString& text);

// Whether the text holds a control character anywhere.
bool holdsControlCharacter(const QString& text);

// Whether a blank, an ideographic space, a tab or a line break stands between the text's characters, which
// makes it no result.
bool holdsBlankInside(const QString& text);

// True when the text is no result: blanks only, or a result of value zero (ResultReading::isMissing). A text
// that is no result at all ("犯规") is not missing: it is refused where it is read.
bool isMissingResult(const QString& text);

// "<where>的成绩“<text>”不是有效的成绩：…" — the message that refuses a result, where names its place
// (for example "100米 甲组男子 预赛 第001组 第3道"); it says why when blanks stand inside the text or a
// minute or second after a colon has not two digits.
QString invalidResultMessage(const QString& where, const QString& text);

// The place of a lane as the messages name it: "100米 甲组男子 预赛 第001组 第3道"; empty parts and a lane
// of 0 are left out.
QString lanePlace(const QString& event, const QString& group, const QString& round, const QString& heat,
                  int lane);

// A race result below one second: no race is that short, so it is a likely slip of the hand (0.004 for
// 10.04).
bool isBelowOneSecond(double seconds);

// "<where>成绩 <result> 不足 1 秒，可能是输入错误。" — how such a result is named wherever it is found, where
// naming whose it is ("101 小组 第 3 道", "100米 甲组 张三 ").
QString belowOneSecondMessage(const QString& where, const QString& result);

// The value of a result text, 0 for an empty one; raises vb::Error (invalidResultMessage) for a text that
// is no result, so a step stops naming the heat, lane and text instead of reading it as 0 or overflowing.
double resultValue(const QString& text, const QString& where);

// How a result is written for a person to read; what is stored stays the seconds, metres or points.
enum class ResultForm {
    Time,   // seconds: from a minute on m:ss.xx, from an hour h:mm:ss.xx ("2:22.90", "1:05:31.20")
    Plain,  // seconds or metres as a decimal ("13.00", "65.32")
    Points, // a combined event's points total, as the number it is ("5234")
};

// The form of an event's results: points for a combined event (its 最后成绩 is its points total), a time
// for a timed event (meet::isTimedEvent, a sub-entry by its sub-event), plain otherwise.
ResultForm resultFormOf(const MeetLists& lists, const QString& eventCode);

// The value written in `form`: a time or a plain result with two decimals, or as many more as the value
// holds (10.234); points with no more decimals than they hold. A negative value is written plain, one
// that is no number as the runtime shows it.
QString resultDisplayText(double value, ResultForm form);

// The value written in `form` with exactly `decimals` decimals (0 to 6), rounded half away from zero on the
// decimal as a result format rounds it (10.005 with two decimals is 10.01; 59.996 as a time is 1:00.00).
QString resultDisplayText(double value, ResultForm form, int decimals);

// A result typed as a time, with colons (a full-width one too): "2:22.90", "1:05:31.2".
bool typedAsTime(const QString& text);

// A result as typed, written for reading: its value in the form of the event, as a time wherever it was
// typed with colons; "" for a text of blanks, the trimmed text itself when it is no result.
QString resultDisplayText(const MeetLists& lists, const QString& typed, const QString& eventCode);

} // namespace meet
