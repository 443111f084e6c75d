#include "meet/MeetLists.h"

#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <algorithm>

namespace {

const PlaceScoring& emptyCell() {
    static const PlaceScoring empty;
    return empty;
}

// Slot 0 empty, slot i the i-th text trimmed.
QStringList oneBased(const QStringList& texts) {
    QStringList list;
    list.reserve(texts.size() + 1);
    list.append(QString());
    for (const QString& text : texts)
        list.append(vb::trim(text));
    return list;
}

int scanEnd(int count, qsizetype slots) {
    return std::clamp(count, 0, static_cast<int>(slots) - 1);
}

} // namespace

void PointsTableStore::reset(int events, int groups) {
    m_events = std::max(events, 0);
    m_groups = std::max(groups, 0);
    m_cells.assign(static_cast<size_t>(m_events + 1) * static_cast<size_t>(m_groups + 1), PlaceScoring{});
}

const PlaceScoring& PointsTableStore::cell(int eventIndex, int groupIndex) const {
    if (eventIndex < 0 || eventIndex > m_events || groupIndex < 0 || groupIndex > m_groups)
        return emptyCell();
    return m_cells[static_cast<size_t>(eventIndex) * static_cast<size_t>(m_groups + 1) +
                   static_cast<size_t>(groupIndex)];
}

int16_t PointsTableStore::points(int eventIndex, int groupIndex, int place) const {
    if (place < 1 || place > 15) return 0;
    return cell(eventIndex, groupIndex).Points[static_cast<size_t>(place)];
}

void PointsTableStore::setCell(int eventIndex, int groupIndex, const PlaceScoring& cell) {
    if (eventIndex < 0 || eventIndex > m_events || groupIndex < 0 || groupIndex > m_groups)
        vb::raise(vb::err::Subscript);
    m_cells[static_cast<size_t>(eventIndex) * static_cast<size_t>(m_groups + 1) +
            static_cast<size_t>(groupIndex)] = cell;
}

void EntryCountTable::reset(int events, int groups) {
    m_events = std::max(events, 0);
    m_groups = std::max(groups, 0);
    m_cells.assign(static_cast<size_t>(m_events + 1) * static_cast<size_t>(m_groups + 1), vb::Variant());
}

vb::Variant EntryCountTable::at(int eventIndex, int groupIndex) const {
    if (eventIndex < 0 || eventIndex > m_events || groupIndex < 0 || groupIndex > m_groups) return {};
    return m_cells[static_cast<size_t>(eventIndex) * static_cast<size_t>(m_groups + 1) +
                   static_cast<size_t>(groupIndex)];
}

void EntryCountTable::set(int eventIndex, int groupIndex, const vb::Variant& value) {
    if (eventIndex < 0 || eventIndex > m_events || groupIndex < 0 || groupIndex > m_groups)
        vb::raise(vb::err::Subscript);
    m_cells[static_cast<size_t>(eventIndex) * static_cast<size_t>(m_groups + 1) +
            static_cast<size_t>(groupIndex)] = value;
}

void MeetLists::setEvents(const QStringList& codesInTableOrder) {
    EventList = oneBased(codesInTableOrder);
    EventCount = static_cast<int>(codesInTableOrder.size());
}

void MeetLists::setGroups(const QStringList& codesInTableOrder) {
    GroupList = oneBased(codesInTableOrder);
    GroupCount = static_cast<int>(codesInTableOrder.size());
}

void MeetLists::setUnits(const QStringList& pickerItems) {
    UnitList = oneBased(pickerItems);
    UnitCount = static_cast<int>(pickerItems.size());
}

void MeetLists::relayPointsTable() {
    if (!ScoringConfirmed) return;
    PointsTable.reset(EventCount, GroupCount);
    for (int i = 1; i <= std::min(eventScanEnd(), PointsTable.eventBound()); ++i)
        for (int j = 1; j <= std::min(groupScanEnd(), PointsTable.groupBound()); ++j) {
            const auto found = ScoringRules.constFind({EventList[i], GroupList[j]});
            if (found != ScoringRules.constEnd()) PointsTable.setCell(i, j, *found);
        }
}

int MeetLists::eventScanEnd() const {
    return scanEnd(EventCount, EventList.size());
}
int MeetLists::groupScanEnd() const {
    return scanEnd(GroupCount, GroupList.size());
}
int MeetLists::unitScanEnd() const {
    return scanEnd(UnitCount, UnitList.size());
}
int MeetLists::combinedScanEnd() const {
    return scanEnd(CombinedEventCount, static_cast<qsizetype>(CombinedEvents.size()));
}

MeetLists& MeetLists::current() {
    static MeetLists lists;
    return lists;
}
