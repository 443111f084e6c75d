/*
 * Trades lanes between the heats of one event group so that repeats of a unit are spread out where
 * a partner can be found, and reports heats that still hold one. The forward pass of
 * SameUnitSeparation also fills the unit lists that its last-heat pass relies on, so the two
 * cannot be reordered. SameUnitCheck works apart from them, on rows its caller supplies, and
 * changes nothing.
 */
#include "checkin/UnitSeparation.h"

#include "platform/vb/Runtime.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace checkin {

namespace {

using arrangement::HeatRow;
constexpr int lanes = db::heatrow::laneCount;

QString unitAt(const LaneHeats& group, int heat, int lane) {
    return arrangement::textOf(group[static_cast<size_t>(heat - 1)]->unit(lane));
}

} // namespace

void SameUnitSeparation(LaneHeats& group) {
    const int n = static_cast<int>(group.size());
    // The units each heat holds, one item per athlete with a unit, repeats included; names compare whole.
    std::vector<QStringList> list(static_cast<size_t>(n + 1));
    // Heats and lanes count from 1 here; only the heat number is shifted for the vector.
    const auto exchange = [&](int h1, int l1, int h2, int l2) {
        exchangeLanes(*group[static_cast<size_t>(h1 - 1)], l1, *group[static_cast<size_t>(h2 - 1)], l2);
    };

    // Forward: a repeat within heat j goes to the first later cell whose unit heat j has not had so far.
    for (int j = 1; j <= n; ++j) {
        QStringList& own = list[static_cast<size_t>(j)];
        for (int l = 1; l <= lanes; ++l) {
            const QString u = unitAt(group, j, l);
            if (u.isEmpty()) continue;
            if (own.contains(u)) {
                bool moved = false;
                for (int k = j + 1; k <= n && !moved; ++k) {
                    for (int m = 1; m <= lanes && !moved; ++m) {
                        const QString v = unitAt(group, k, m);
                        // Empty lanes are never partners, so the exchange cannot move an athlete
                        // into a vacant lane.
                        if (v.isEmpty() || own.contains(v)) continue;
                        exchange(j, l, k, m);
                        moved = true;
                    }
                }
            }
            // The cell is read again because an exchange may have changed it. A repeat without a
            // partner is added too, which gives the count of two the last pass looks for.
            own << unitAt(group, j, l);
        }
    }

    // Last heat: its repeats go back to the latest earlier heat that lacks the unit.
    QStringList& last = list[static_cast<size_t>(n)];
    for (int m = 1; m <= lanes && n > 1; ++m) {
        const QString u = unitAt(group, n, m);
        // With heats A B and C C, lane 1 trades its C for A, leaving C B and A C.
        if (u.isEmpty() || last.count(u) < 2) continue;
        bool moved = false;
        for (int k = n - 1; k >= 1 && !moved; --k) {
            QStringList& earlier = list[static_cast<size_t>(k)];
            if (earlier.contains(u)) continue;
            for (int i = 1; i <= lanes && !moved; ++i) {
                const QString v = unitAt(group, k, i);
                // The incoming unit must be new to the last heat, or one repeat would replace
                // another.
                if (v.isEmpty() || last.contains(v)) continue;
                exchange(n, m, k, i);
                std::replace(last.begin(), last.end(), u, v);
                std::replace(earlier.begin(), earlier.end(), v, u);
                moved = true;
            }
        }
    }
}

void separateUnits(ado::Recordset& heats) {
    // Sorting comes before the read, so heats with equal 项目码 and 组码 stand together.
    heats.setSort(u"项目码,组码"_s);
    writeLaneCells(heats, forEachLaneEventGroup(readHeatTable(heats), SameUnitSeparation));
}

std::vector<size_t> SameUnitCheck(const std::vector<HeatRow>& rows) {
    std::vector<size_t> found;
    for (size_t r = 0; r < rows.size(); ++r) {
        QString list = u"/"_s;
        for (int l = 1; l <= lanes; ++l)
            if (const arrangement::Cell& c = rows[r].unit(l)) list += vb::trim(*c) + u'/';
        for (int l = 1; l <= lanes; ++l) {
            const QString u = vb::trim(arrangement::textOf(rows[r].unit(l)));
            if (u.isEmpty()) continue;
            // Slashes on both sides make names match whole: /AB/ is not found in /ABC/.
            const QString item = u'/' + u + u'/';
            const qsizetype p = list.indexOf(item);
            // Neighbours share a slash, so the second search starts before it: in /A/A/ the first
            // match is at 0, the next at 2.
            if (p >= 0 && list.indexOf(item, p + u.size()) >= 0) {
                found.push_back(r);
                // One repeat is enough; going on would list the row twice.
                break;
            }
        }
    }
    return found;
}

QString sameUnitCheckMessage(int found) {
    if (found <= 0) return {};
    return u"经检查，仍有 "_s + vb::str(found) +
           u" 小组存在同单位的选手，见表内高亮显示部分！可以进行人工调整（使用“同单位交换道次”按钮）。"_s;
}

} // namespace checkin
