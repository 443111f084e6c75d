#pragma once

// Internal to the recordset layer: the collation order of the texts a store's rows hold.

#include <QCollatorSortKey>
#include <QHash>
#include <QString>

#include <vector>

namespace ado::detail {

// Each distinct text gets its collation key once, the first time a sort meets it; the places of all texts
// known are worked out again only after new texts came in (an edit, a new row). A sort then orders rows by
// place, a number, without touching the collator. Texts the collation holds equal share a place, so a
// stable sort keeps them in their order.
class CollationPlaces {
public:
    // The text's number, the same until clear().
    int idOf(const QString& text);
    // Places by number: a smaller place sorts first.
    const std::vector<int>& places();
    void clear();

private:
    QHash<QString, int> m_ids;
    std::vector<QCollatorSortKey> m_keys; // by number
    std::vector<int> m_places;            // by number; stale while m_placed < m_keys.size()
    size_t m_placed = 0;
};

} // namespace ado::detail
