/*
 * Counts gold, silver and bronze per unit, group and event from the stored medal texts.
 * medalTally() supplies the reading of a medal and the two ways of writing counts, and leaves the
 * tallying to tallyEntries().
 */
#include "honours/MedalTally.h"

#include "db/TableAthletes.h"
#include "honours/UnitGroupEventGrid.h"
#include "platform/vb/Variant.h"

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace honours {

QString medalTallySource() {
    namespace col = db::athletes::col;
    return u"select "_s + QStringList{col::unit, col::group, col::event, col::medal}.join(u", "_s) +
           u" from "_s + db::athletes::table;
}

// The three tests are independent, so a text naming two medals counts one of each.
MedalCount medalsOf(const QString& medal) {
    return {medal.contains(u'金') ? 1 : 0, medal.contains(u'银') ? 1 : 0, medal.contains(u'铜') ? 1 : 0};
}

// Zero counts are left out: 2 gold and 1 bronze give 2金1铜, and no medals give an empty text.
QString medalCellText(const MedalCount& c) {
    QString s;
    if (c.gold != 0) s += QString::number(c.gold) + u'金';
    if (c.silver != 0) s += QString::number(c.silver) + u'银';
    if (c.bronze != 0) s += QString::number(c.bronze) + u'铜';
    return s;
}

// Zeros are written here: 2 gold and 1 bronze give 2金0银1铜.
QString medalSumText(const MedalCount& c) {
    return QString::number(c.gold) + u'金' + QString::number(c.silver) + u'银' + QString::number(c.bronze) +
           u'铜';
}

QString medalTally(const meet::MeetLists& lists, ado::RowReader entries, TextRows& rows) {
    // 奖牌 holds a few texts over thousands of entries, and a few counts come back across the grid: each
    // is read or written once.
    ByStoredText<MedalCount> medals(medalsOf);
    // Two stores, as the same counts are written differently in a cell and in a sum.
    SumTexts<std::array<int, 3>> cellTexts, sumTexts;
    const auto key = [](const MedalCount& c) { return std::array<int, 3>{c.gold, c.silver, c.bronze}; };
    return tallyEntries<MedalCount>(
        lists, entries, db::athletes::col::medal,
        [&medals](const ado::RowReader& entry, int at) {
            // Null gives no count at all, unlike a text without a medal, which gives three zeros.
            return entry.cell(at).kind == ado::StoredCell::Kind::Null ? std::nullopt
                                                                      : std::optional(medals.of(entry, at));
        },
        [&](const MedalCount& c) { return cellTexts.of(key(c), [&c] { return medalCellText(c); }); },
        [&](const MedalCount& c) { return sumTexts.of(key(c), [&c] { return medalSumText(c); }); }, rows);
}

} // namespace honours
