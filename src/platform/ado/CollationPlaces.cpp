/*
 * Gives each distinct text an id in order of arrival, and turns the ids into places in collation
 * order when asked, sorting again only after new texts came.
 */
#include "platform/ado/CollationPlaces.h"

#include "platform/ado/Collation.h"

#include <algorithm>
#include <numeric>

namespace ado::detail {

int CollationPlaces::idOf(const QString& text) {
    const auto known = m_ids.constFind(text);
    if (known != m_ids.cend()) return *known;
    const int id = static_cast<int>(m_keys.size());
    m_keys.push_back(textSortKey(text));
    m_ids.insert(text, id);
    return id;
}

const std::vector<int>& CollationPlaces::places() {
    // Ids are only added until clear, so an equal count means no new text.
    if (m_placed == m_keys.size()) return m_places;
    std::vector<int> byCollation(m_keys.size());
    std::iota(byCollation.begin(), byCollation.end(), 0);
    const auto key = [this](int id) -> const QCollatorSortKey& { return m_keys[static_cast<size_t>(id)]; };
    std::sort(byCollation.begin(), byCollation.end(),
              [&](int a, int b) { return key(a).compare(key(b)) < 0; });
    m_places.assign(m_keys.size(), 0);
    int place = 0;
    for (size_t j = 0; j < byCollation.size(); ++j) {
        // Texts that collate equal share a place: sorted keys A, A, B get 0, 0, 1.
        if (j > 0 && key(byCollation[j - 1]).compare(key(byCollation[j])) != 0) ++place;
        m_places[static_cast<size_t>(byCollation[j])] = place;
    }
    m_placed = m_keys.size();
    return m_places;
}

void CollationPlaces::clear() {
    m_ids.clear();
    m_keys.clear();
    m_places.clear();
    // Left standing, the old count could match a refill and return the emptied places.
    m_placed = 0;
}

} // namespace ado::detail
