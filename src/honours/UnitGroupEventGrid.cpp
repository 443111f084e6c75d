#include "honours/UnitGroupEventGrid.h"

#include "db/TableAthletes.h"
#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

#include <span>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace honours {

namespace {

// Slots 1 and up of a meet list, trimmed, and where each text stands.
void index(const QStringList& list, QStringList& names, QHash<QString, std::vector<int>>& at) {
    for (int i = 1; i < list.size(); ++i) {
        names.push_back(vb::trim(list[i]));
        at[names.back()].push_back(i);
    }
}

} // namespace

UnitGroupEventGrid::UnitGroupEventGrid(const meet::MeetLists& lists)
    : m_units(lists.UnitCount()), m_groups(lists.GroupCount()), m_events(lists.EventCount()) {
    index(lists.UnitList, m_unitNames, m_unitAt);
    index(lists.GroupList, m_groupCodes, m_groupAt);
    index(lists.EventList, m_eventCodes, m_eventAt);
}

TextRows UnitGroupEventGrid::headedRows(const QString& totalHeading) const {
    TextRows rows(static_cast<size_t>(1 + m_units * m_groups));
    for (QStringList& r : rows)
        r.resize(m_events + 5);
    QStringList& head = rows[0];
    head[0] = u"单位"_s;
    head[1] = u"分组"_s;
    for (int e = 1; e <= m_events; ++e)
        head[1 + e] = m_eventCodes.at(e - 1);
    head[m_events + 2] = u"小计"_s;
    head[m_events + 3] = totalHeading;
    for (int u = 1; u <= m_units; ++u)
        for (int g = 1; g <= m_groups; ++g) {
            QStringList& r = rows[static_cast<size_t>(row(u, g))];
            r[0] = m_unitNames.at(u - 1);
            r[1] = m_groupCodes.at(g - 1);
        }
    return rows;
}

namespace {

// The slots of the texts of one column of the entries, found once per string the recordset holds: a text
// that repeats down a column (单位, 组码, 项目码 over thousands of entries) is one shared string there, so
// after its first entry it is found by the string's address, a small integer, instead of by hashing and
// comparing its characters. A column of strings all different only finds each by its text, as before.
class SlotsOfCells {
public:
    explicit SlotsOfCells(const UnitGroupEventGrid::Slots& at) : m_at(at) {}

    // The slots of a cell's text; nullptr for Null or a text no slot holds.
    const std::vector<int>* of(const vb::Variant& cell) {
        if (!cell.isText()) return cell.isMissing() ? nullptr : find(cell.text());
        const QString& text = cell.rawText();
        // The entries of one athlete, and of one unit, stand together: most cells repeat the one before.
        const Identity identity{text.constData(), text.size()};
        if (identity == m_last) return m_lastSlots;
        const std::vector<int>* slots = nullptr;
        if (const auto known = m_byIdentity.find(identity); known != m_byIdentity.end()) {
            slots = known->second;
        } else {
            slots = find(text);
            m_byIdentity.emplace(identity, slots);
        }
        m_last = identity;
        m_lastSlots = slots;
        return slots;
    }

private:
    // A string the recordset holds, by where its characters stand: the recordset keeps every string
    // while the walk reads it, so no two texts have the same identity.
    struct Identity {
        const QChar* data = nullptr;
        qsizetype size = -1;
        bool operator==(const Identity&) const = default;
    };
    struct IdentityHash {
        size_t operator()(const Identity& i) const noexcept {
            return std::hash<const void*>{}(i.data) ^ static_cast<size_t>(i.size);
        }
    };

    const std::vector<int>* find(const QString& text) const {
        const auto found = m_at.constFind(text);
        return found == m_at.constEnd() ? nullptr : &*found;
    }

    const UnitGroupEventGrid::Slots& m_at;
    std::unordered_map<Identity, const std::vector<int>*, IdentityHash> m_byIdentity;
    Identity m_last;
    const std::vector<int>* m_lastSlots = nullptr;
};

} // namespace

QString addEntryValues(const meet::MeetLists& lists, const ado::Recordset& entries,
                       const UnitGroupEventGrid& grid, const QString& column,
                       const std::function<void(int cell, int viewRow, const vb::Variant& value)>& add) {
    if (QString refusal = entriesOfListsRefusal(lists, entries); !refusal.isEmpty()) return refusal;
    namespace col = db::athletes::col;
    const int position = entries.fieldIndex(column);
    const int unitAt = entries.fieldIndex(col::unit), groupAt = entries.fieldIndex(col::group),
              eventAt = entries.fieldIndex(col::event);
    if (position < 0 || unitAt < 0 || groupAt < 0 || eventAt < 0) return {};
    SlotsOfCells units(grid.unitSlots()), groups(grid.groupSlots()), events(grid.eventSlots());
    for (int r = 0; r < entries.recordCount(); ++r) {
        const std::span<const vb::Variant> values = entries.viewRowValues(r);
        const vb::Variant& value = values[static_cast<size_t>(position)];
        if (value.isMissing()) continue;
        const std::vector<int>* us = units.of(values[static_cast<size_t>(unitAt)]);
        if (!us) continue;
        const std::vector<int>* gs = groups.of(values[static_cast<size_t>(groupAt)]);
        if (!gs) continue;
        const std::vector<int>* es = events.of(values[static_cast<size_t>(eventAt)]);
        if (!es) continue;
        for (int u : *us)
            for (int g : *gs)
                for (int e : *es)
                    add(grid.cell(u, g, e), r, value);
    }
    return {};
}

} // namespace honours
