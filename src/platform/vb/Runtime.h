#pragma once

// The runtime's value rules: texts, numbers and their conversions, exactly one of each everywhere.

#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <random>

namespace vb {

// ---- texts (lengths and positions count UTF-16 units; a CJK character is 1) ----

QString trim(const QString& s); // removes U+0020 only, both ends
QString ltrim(const QString& s);
QString rtrim(const QString& s);
Variant trim(const Variant& v); // keeps Null and Empty as they are

int len(const QString& s);
QString left(const QString& s, int n); // n > len: whole text; n < 0: error 5
QString right(const QString& s, int n);
QString mid(const QString& s, int start); // 1-based; start < 1: error 5; start > len: ""
QString mid(const QString& s, int start, int n);
int instr(const QString& s, const QString& t); // 1-based, 0 when absent; empty t gives start
int instr(int start, const QString& s, const QString& t);
QString replace(const QString& s, const QString& find, const QString& with);
QStringList split(const QString& s, const QString& sep); // empty pieces kept
QString space(int n);
QString fixed(const QString& s, int n);          // String * n: cut to n or pad right with blanks
QString rightAlign(const QString& s, int width); // blanks before; a text of width or more unchanged

// &-join: Null and Empty count as "".
QString concat(std::initializer_list<Variant> parts);
// +-join of texts: a Null part makes the whole result Null.
Variant plusJoin(std::initializer_list<Variant> parts);
// Assigning a value to a text variable: Null raises error 94.
QString toText(const Variant& v);

// ---- reading numbers ----

// The one number reader: blanks, tabs and line feeds anywhere are ignored; then an optional sign, digits
// with an optional decimal part and an optional exponent, up to the first other character. 0 when none.
double val(const QString& s);
double val(const Variant& v); // Null and Empty read 0
// The whole text (blanks around allowed) is one number.
bool isNumber(const QString& s);
// A text of an optional minus, digits and at most one point and nothing else, read as the decimal it is,
// rounded to the nearest double; nullopt for anything else. For texts already known to be plain, without
// the general readers' copies and locale.
std::optional<double> plainDecimal(QStringView s);

// ---- whole numbers ----

int16_t cint(double x);           // nearest, halves to even; outside 16 bits: error 6 "溢出"
int32_t clng(double x);           // likewise for 32 bits
double intPart(double x);         // Int: floor
double fix(double x);             // Fix: toward zero
int32_t mod(double a, double b);  // operands rounded as clng; sign of a; b rounding to 0: error 11
int32_t idiv(double a, double b); // the \ operator
float toSingle(double x);         // rounds to single precision

// ---- numbers to texts ----

QString str(double x);       // Str$: " 25", "-3", " .5", "-.5", at most 15 significant digits
QString strSingle(float x);  // the same with at most 7 significant digits
QString cstr(double x);      // CStr: "16", "7.5", "0.5", at most 15 significant digits
QString cstrSingle(float x); // CStr of a single: at most 7 significant digits
// The text a cell or box shows for a number, never an error: cstr(), and for a value that has no number
// text (±infinity or not-a-number, which a meet file written by another program can hold) a fixed
// marker that cannot pass for a result: "1.#INF", "-1.#INF", "1.#QNAN", "-1.#IND".
QString shownNumber(double x);
QString shortest(double x);                        // trim(str(x)): "12.5", ".5"
QString formatMask(double x, const QString& mask); // "00.00" masks; any other mask gives cstr(x)
QString zeroPad(long long n, int width);           // 7, 3 → "007"; longer numbers in full
QString cutAfterTwoDecimals(double x);             // cstr cut after the second digit behind "."

// ---- random numbers ----

// A small, fast generator (xoshiro256**): the lane draw reseeds it a hundred times per event group, and a
// reseed must cost a few instructions, not the rebuild of a large state.
class SmallEngine {
public:
    using result_type = uint64_t;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type{0}; }
    // The four words of the state from one number (splitmix64), so that nearby seeds start far apart.
    void seed(uint64_t s);
    result_type operator()();

private:
    uint64_t m_s[4] = {1, 2, 3, 4};
};

// The program's one pseudo-random generator.
class Rng {
public:
    static Rng& instance();
    void seed(uint64_t s);
    // Mixes the time of day into the state; never restarts the sequence.
    void randomize();
    float rnd();                    // [0, 1) from 24 random bits
    int uniformInt(int lo, int hi); // inclusive, equal chances
    // Index formula Int(n * r + 1), computed in double and clamped to [1, n].
    int pick1(int n);
    // Tests fix the clock that randomize() reads (milliseconds of the day).
    void setClock(std::function<int64_t()> msOfDay);

private:
    Rng();
    SmallEngine m_engine;
    std::function<int64_t()> m_clock;
};

// ---- date and time ----

// Now in the general date form of a Chinese Windows desktop: "yyyy/M/d H:mm:ss".
QString nowText();
// A stamp for output file names: "yyyyMMdd-HHmmss".
QString fileStamp();
// Tests fix the clock that nowText() and fileStamp() read; an empty function restores the real clock.
void setNowForTests(std::function<QDateTime()> now);
QDateTime now();

} // namespace vb
