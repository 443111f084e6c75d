/*
 * Writes points for people to read, and adds them without drift by counting whole units in an
 * integer, with a separate floating-point sum for values too large to count.
 */
#include "meet/Points.h"

#include "platform/vb/Runtime.h"

#include <cmath>

namespace meet {

namespace {

// 16 × 9 × 5 × 7 × 11 × 13 (every denominator from 1 to 16) × 100 (hundredths).
constexpr double unitsPerPoint = 72'072'000.0;
// Beyond this many units a double no longer holds every whole number.
constexpr double largestExactUnits = 9'007'199'254'740'992.0 / 4;

} // namespace

QString pointsText(double points) {
    if (!std::isfinite(points) || std::fabs(points) >= 1e15) return vb::shownNumber(points);
    const double hundredths = std::round(points * 100);
    // Also catches tiny negatives: -0.001 rounds to negative zero and is written "0".
    if (hundredths == 0) return QStringLiteral("0");
    QString text = QString::number(hundredths / 100, 'f', 2);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.')) text.chop(1);
    return text;
}

PointsSum& PointsSum::operator+=(double points) {
    const double units = points * unitsPerPoint;
    // 22/3 rounds to 528,528,000 units, and three of them make exactly 22 points. A NaN fails this
    // test as well, so llround never receives one.
    if (std::fabs(units) < largestExactUnits)
        m_units += std::llround(units);
    else
        m_beyond += points;
    return *this;
}

PointsSum& PointsSum::operator+=(const PointsSum& other) {
    m_units += other.m_units;
    m_beyond += other.m_beyond;
    return *this;
}

double PointsSum::value() const {
    return double(m_units) / unitsPerPoint + m_beyond;
}

} // namespace meet
