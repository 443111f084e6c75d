#pragma once

// Points as a person reads them and as the totals add them. A place shared by several athletes gives each a
// share of the places they fill (meet::PlaceScoring::sharedPoints), so points are not always whole: 4.5,
// 22/3. Every window, workbook, page and message writes them through pointsText; every sum of them adds
// through PointsSum, so that three shares of 22/3 make 22.

#include <QString>

#include <cstdint>

namespace meet {

// Points or a total as written for a person: at most two decimals (halves of a hundredth up), without
// trailing zeros ("4.5", "7.33", "22", "0"); a value too large for that form, or no number, in the plain
// number text.
QString pointsText(double points);

// A sum of points, exact: each value is taken as a whole number of 1/72,072,000, of which every share of a
// place among up to sixteen athletes and every value typed to the hundredth is one, so no order of adding
// and no number of shares leaves a trace behind the decimals (22/3 three times is 22, not 21.999…).
class PointsSum {
public:
    PointsSum() = default;
    PointsSum& operator+=(double points);
    PointsSum& operator+=(const PointsSum& other);
    double value() const;
    bool isZero() const { return m_units == 0 && m_beyond == 0; }

private:
    int64_t m_units = 0;
    double m_beyond = 0; // values too large for the units, added as they are
};

} // namespace meet
