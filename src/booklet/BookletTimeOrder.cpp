#include "booklet/BookletTimeOrder.h"

#include "platform/vb/Runtime.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace booklet {

namespace {

const QString firstRoundMark = u"预时"_s;

struct Candidate {
    QString key;
    GridCell cell;
};

} // namespace

QString timeKey(const QString& cell) {
    const QString trimmed = vb::trim(cell);
    const qsizetype p = trimmed.indexOf(firstRoundMark);
    return p < 0 ? QString() : trimmed.mid(p + firstRoundMark.size());
}

std::vector<GridCell> BookletTimeOrder(int rows, int cols, const std::function<QString(int, int)>& cellText) {
    // Nothing at or above this key is ever taken.
    static const QString ceiling = u"99-99-99:99"_s;
    std::vector<Candidate> candidates;
    for (int r = 1; r < rows; ++r) {
        for (int c = 1; c < cols; ++c) {
            const QString text = cellText(r, c);
            if (!vb::trim(text).contains(firstRoundMark) || text.endsWith(u'/')) continue;
            QString key = timeKey(text);
            // QString's operator< compares UTF-16 code units: the ordinal order the keys are made for.
            if (key < ceiling) candidates.push_back({std::move(key), {r, c}});
        }
    }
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
    QString line = contentsLine(n, event, group, cell);
    const qsizetype p = line.indexOf(firstRoundMark);
    if (p >= 0) line.replace(p, firstRoundMark.size(), u"初赛："_s);
    return line;
}

} // namespace booklet
