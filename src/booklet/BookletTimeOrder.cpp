/*
 * Turns the planned-time grid into a booklet order and builds the numbered lines that name its
 * event groups. BookletTimeOrder sees the grid only through the cellText callback, gives each
 * usable cell a text key, sorts by it and returns positions, so callers look the codes up
 * themselves.
 */
#include "booklet/BookletTimeOrder.h"

#include "booklet/PlannedTimes.h"
#include "platform/vb/Runtime.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace booklet {

namespace {

struct Candidate {
    QString key;
    GridCell cell;
};

} // namespace

std::vector<GridCell> BookletTimeOrder(int rows, int cols, const std::function<QString(int, int)>& cellText) {
    // Nothing at or above this key is ever taken.
    static const QString ceiling = u"99-99-99:99"_s;
    std::vector<Candidate> candidates;
    for (int r = 1; r < rows; ++r) {
        for (int c = 1; c < cols; ++c) {
            const QString text = cellText(r, c);
            // takeBookletItems puts this mark behind each cell it takes, so a cell already in a
            // booklet is passed over.
            if (text.endsWith(u'/')) continue;
            std::optional<QString> key = firstRoundTimes(vb::trim(text));
            // QString's operator< compares UTF-16 code units: the ordinal order the keys are made for.
            if (key && *key < ceiling) candidates.push_back({std::move(*key), {r, c}});
        }
    }
    // The scan pushes cells row by row, and only a stable sort keeps that order among equal keys.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.key < b.key; });
    std::vector<GridCell> order;
    order.reserve(candidates.size());
    for (const Candidate& c : candidates)
        order.push_back(c.cell);
    return order;
}

QString contentsLine(int n, const QString& event, const QString& group, const QString& cell) {
    return QString::number(n) + u'.' + event + u'/' + group + u'/' + cell;
}

QString scheduleLine(int n, const QString& event, const QString& group, const QString& cell) {
    return contentsLine(n, event, group, withFirstRoundLabel(cell, u"初赛："_s));
}

} // namespace booklet
