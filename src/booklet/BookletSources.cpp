/*
 * Loads the first-round heats and the entries from two recordsets into vectors and answers the
 * booklet's lookups from them. read fills the vectors through addHeat and addEntrant, which also
 * index each row's position by event and group text, and entrants by ID. The lookups go through
 * these indexes and hand out pointers into the vectors, so the pointers hold only while the object
 * lives and nothing more is added.
 */
#include "booklet/BookletSources.h"

#include "db/TableAthletes.h"
#include "db/TableHeatRows.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace booklet {

namespace {

QString trimmedText(const vb::Variant& v) {
    return v.isMissing() ? QString() : vb::trim(v.text());
}

} // namespace

// A recordset that is not open adds nothing, and the lookups on it then find nothing. Heat columns
// are read by fixed position, entry columns by field name.
BookletSources BookletSources::read(const ado::Recordset& heats, const ado::Recordset& entries) {
    namespace hp = db::heatrow::pos;
    BookletSources sources;
    if (heats.isOpen()) {
        sources.m_heats.reserve(static_cast<size_t>(heats.recordCount()));
        for (int r = 0; r < heats.recordCount(); ++r) {
            FirstRoundHeat heat;
            heat.number = heats.viewValue(r, hp::heatNumber);
            for (int s = 1; s <= db::heatrow::slotCount; ++s)
                heat.slots[static_cast<size_t>(s - 1)] = heats.viewValue(r, hp::slot(s));
            sources.addHeat(heats.viewValue(r, hp::event), heats.viewValue(r, hp::group), std::move(heat));
        }
    }
    if (entries.isOpen()) {
        namespace ac = db::athletes::col;
        // Looked up once before the loop; the order of the columns in the entries does not matter.
        const int event = entries.fieldIndex(ac::event);
        const int group = entries.fieldIndex(ac::group);
        const int id = entries.fieldIndex(ac::id);
        const int name = entries.fieldIndex(ac::name);
        const int unit = entries.fieldIndex(ac::unit);
        sources.m_entrants.reserve(static_cast<size_t>(entries.recordCount()));
        sources.m_firstById.reserve(entries.recordCount());
        for (int r = 0; r < entries.recordCount(); ++r)
            sources.addEntrant(
                entries.viewValue(r, event), entries.viewValue(r, group),
                {entries.viewValue(r, id), entries.viewValue(r, name), entries.viewValue(r, unit)});
    }
    return sources;
}

// Selects the five columns that read looks up by name; dropping one here would leave read without
// its field.
QString BookletSources::entriesSource() {
    namespace ac = db::athletes::col;
    return u"select "_s + QStringList{ac::id, ac::name, ac::unit, ac::group, ac::event}.join(u", "_s) +
           u" from "_s + db::athletes::table;
}

// A heat with a Null event or group is stored but stays out of the index, so heatsOf never returns
// it. The codes are indexed untrimmed and must be asked for in the same form.
void BookletSources::addHeat(const vb::Variant& event, const vb::Variant& group, FirstRoundHeat heat) {
    m_heats.push_back(std::move(heat));
    if (!event.isMissing() && !group.isMissing())
        m_heatsByGroup[{event.text(), group.text()}].push_back(static_cast<int>(m_heats.size()) - 1);
}

void BookletSources::addEntrant(const vb::Variant& event, const vb::Variant& group, Entrant entrant) {
    // Taken before the push, so it is the position the entrant is about to get. An entrant with a
    // Null event or group can still be found by ID.
    const int index = static_cast<int>(m_entrants.size());
    // The first row of an ID is the one the lookups find.
    if (!entrant.id.isMissing() && !m_firstById.contains(entrant.id.text()))
        m_firstById.insert(entrant.id.text(), index);
    m_entrants.push_back(std::move(entrant));
    if (!event.isMissing() && !group.isMissing())
        m_entrantsByGroup[{event.text(), group.text()}].push_back(index);
}

// Heats come back in the order they were added; an unknown event and group gives an empty list.
std::vector<const FirstRoundHeat*> BookletSources::heatsOf(const QString& event, const QString& group) const {
    std::vector<const FirstRoundHeat*> found;
    const auto it = m_heatsByGroup.constFind({event, group});
    if (it == m_heatsByGroup.cend()) return found;
    for (const int i : *it)
        found.push_back(&m_heats[static_cast<size_t>(i)]);
    return found;
}

std::vector<const Entrant*> BookletSources::entrantsOf(const QString& event, const QString& group) const {
    std::vector<const Entrant*> found;
    const auto it = m_entrantsByGroup.constFind({event, group});
    if (it == m_entrantsByGroup.cend()) return found;
    for (const int i : *it)
        found.push_back(&m_entrants[static_cast<size_t>(i)]);
    return found;
}

int BookletSources::entrantCount(const QString& event, const QString& group) const {
    const auto it = m_entrantsByGroup.constFind({event, group});
    return it == m_entrantsByGroup.cend() ? 0 : static_cast<int>(it->size());
}

// Returns the number of heats and the number of athletes in them; eight athletes in one lane heat
// and two in the next give {2, 10}.
std::pair<int, int> BookletSources::heatCount(const QString& event, const QString& group) const {
    const std::vector<const FirstRoundHeat*> heats = heatsOf(event, group);
    if (heats.empty()) return {0, 0};
    const vb::Variant& first = heats.front()->number;
    // The first heat's number decides for the whole group. In a special heat all 24 slots hold
    // athletes; in a lane heat only the first 8 hold names, the rest units and codes, which would
    // count an athlete more than once.
    const int slots = !first.isMissing() && first.text().contains(u"SP"_s) ? 24 : 8;
    int athletes = 0;
    // A slot counts only when its trimmed text is longer than one character, so Null, blank and
    // single-character slots are left out.
    for (const FirstRoundHeat* heat : heats)
        for (int k = 0; k < slots; ++k)
            if (trimmedText(heat->slots[static_cast<size_t>(k)]).size() > 1) ++athletes;
    return {static_cast<int>(heats.size()), athletes};
}

// An unknown ID gives the empty text, just as a Null name does, so callers cannot tell the two
// apart.
QString BookletSources::idToName(const QString& id) const {
    const auto it = m_firstById.constFind(id);
    return it == m_firstById.cend() ? QString() : trimmedText(m_entrants[static_cast<size_t>(*it)].name);
}

QString BookletSources::idToUnit(const QString& id) const {
    const auto it = m_firstById.constFind(id);
    return it == m_firstById.cend() ? QString() : trimmedText(m_entrants[static_cast<size_t>(*it)].unit);
}

} // namespace booklet
