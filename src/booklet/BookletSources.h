#pragma once

// What the planned-time grid and the booklet read of the heats and the entries: one pass over 预备进程 and
// one over 运动员, each in table (rowid) order, indexed by event code and group code as stored. Lookups
// here never move a recordset, so no walk loses its place.

#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>

#include <array>
#include <utility>
#include <vector>

namespace ado {
class Recordset;
}

namespace booklet {

// A first-round heat: its number (小组序号) and positions 4 to 27: the names, units and codes of lanes 1 to 8
// of a lane heat, or the athlete IDs of slots 1 to 24 of a special heat.
struct FirstRoundHeat {
    vb::Variant number;
    std::array<vb::Variant, 24> slots;
};

// An entry of 运动员 as the lists show it.
struct Entrant {
    vb::Variant id, name, unit;
};

class BookletSources {
public:
    BookletSources() = default;
    // Every row of both recordsets' views, in their order; neither recordset moves. The entries are read by
    // their column names, so a recordset over entriesSource() serves as well as one over the whole table.
    static BookletSources read(const ado::Recordset& heats, const ado::Recordset& entries);
    // The columns of 运动员 the counts, lookups and lists read, in table order: a third of the table's,
    // read afresh by every booklet.
    static QString entriesSource();

    void addHeat(const vb::Variant& event, const vb::Variant& group, FirstRoundHeat heat);
    void addEntrant(const vb::Variant& event, const vb::Variant& group, Entrant entrant);

    // The heats or entries whose 项目码 and 组码 equal these codes exactly, in table order. A Null code
    // matches nothing, and codes that match nothing give nothing.
    std::vector<const FirstRoundHeat*> heatsOf(const QString& event, const QString& group) const;
    std::vector<const Entrant*> entrantsOf(const QString& event, const QString& group) const;
    int entrantCount(const QString& event, const QString& group) const;
    bool hasEntrants() const { return !m_entrants.empty(); }

    // The heat count of an event group: its number of heats and of athletes in them. The first heat
    // decides how many slots are read: 24 when its number holds "SP", else 8; a value counts when its
    // trimmed text is longer than one character.
    std::pair<int, int> heatCount(const QString& event, const QString& group) const;

    // The trimmed 姓名 and 单位 of the first entry with this ID, "" when none. IDs compare exactly, as
    // stored.
    QString idToName(const QString& id) const;
    QString idToUnit(const QString& id) const;

private:
    using Key = std::pair<QString, QString>;
    std::vector<FirstRoundHeat> m_heats;
    std::vector<Entrant> m_entrants;
    QHash<Key, std::vector<int>> m_heatsByGroup;
    QHash<Key, std::vector<int>> m_entrantsByGroup;
    QHash<QString, int> m_firstById;
};

} // namespace booklet
