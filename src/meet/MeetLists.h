#pragma once

// The program-wide meet lists: the in-memory copy of the set-up tables that most windows read instead of
// the tables. Every list is 1-based in table order; slot 0 exists and is never filled, so a lookup that
// answers 0 leads a reader to an empty text, capacity 0 or a cell without places and points.
//
// The owner of the meet's tables, meet::MeetData, fills the lists from them: when it reads 项目, 分组 or
// 单位, and when a set-up window's load or confirm asks it to publish again; the lists are snapshots until
// then. Counts and lists are rebuilt together; every scan goes no further than the
// list really reaches, so a count that ran ahead of its list never reads past the end.

#include "platform/vb/Variant.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

// One combined event: its trimmed code, its number of sub-events (1 to 10) and the sub-event codes in
// slots 1 to SubEventCount as fixed 10-character texts (slot 0 and the slots above stay empty).
struct CombinedEventDef {
    QString EventCode;
    int16_t SubEventCount = 0;
    std::array<QString, 11> SubEventCodes;
};

// One cell of the points table: the number of scoring places and the points of places 1 to 15.
struct PlaceScoring {
    int16_t PlaceCount = 0;
    std::array<int16_t, 16> Points{}; // index 0 is never filled
};

// The points of every scoring place per event (EventList position) and group (GroupList position).
class PointsTableStore {
public:
    // Every cell 0, indexes 0..events and 0..groups.
    void reset(int events, int groups);
    int eventBound() const { return m_events; }
    int groupBound() const { return m_groups; }

    // The cell of an event and a group; outside the table, an empty cell (no places, no points).
    const PlaceScoring& cell(int eventIndex, int groupIndex) const;
    // The points of one place; 0 outside the table and for places outside 1..15.
    int16_t points(int eventIndex, int groupIndex, int place) const;
    // Writes a cell; outside the table: vb::Error 9.
    void setCell(int eventIndex, int groupIndex, const PlaceScoring& cell);

private:
    int m_events = -1;
    int m_groups = -1;
    std::vector<PlaceScoring> m_cells;
};

// Entry counts per event and group, indexes 0..events and 0..groups, every cell Empty when made.
class EntryCountTable {
public:
    void reset(int events, int groups);
    int eventBound() const { return m_events; }
    int groupBound() const { return m_groups; }
    // Outside the table: Empty.
    vb::Variant at(int eventIndex, int groupIndex) const;
    // Outside the table: vb::Error 9.
    void set(int eventIndex, int groupIndex, const vb::Variant& value);

private:
    int m_events = -1;
    int m_groups = -1;
    std::vector<vb::Variant> m_cells;
};

struct MeetLists {
    int EventCount = 0;
    QStringList EventList{QString()};
    int GroupCount = 0;
    QStringList GroupList{QString()};
    int UnitCount = 0;
    QStringList UnitList{QString()};
    // The heat capacity of each event of EventList; readers refill it from 项目 before use
    // (meet/HeatCapacities.h).
    std::vector<int16_t> HeatCapacities{0};
    int16_t CombinedEventCount = 0;
    std::vector<CombinedEventDef> CombinedEvents{CombinedEventDef{}};
    PointsTableStore PointsTable;
    bool ScoringConfirmed = false;
    // The points of each event and group pair (by their codes) of the last accepted scoring confirm: the
    // rules PointsTable is laid out from whenever the lists change.
    QHash<QPair<QString, QString>, PlaceScoring> ScoringRules;
    // Sized by the main window at start-up, filled by the event and group statistics window.
    EntryCountTable EventGroupEntryCounts;

    // Rebuilds a count and its list from the codes of the table's rows in table order: slot i holds the
    // i-th code trimmed, a blank code leaving its slot empty.
    void setEvents(const QStringList& codesInTableOrder);
    void setGroups(const QStringList& codesInTableOrder);
    // Rebuilds UnitCount and UnitList from the items of the entries window's unit picker (slot i the
    // trimmed i-th item).
    void setUnits(const QStringList& pickerItems);

    // Lays PointsTable out again for the lists as they stand now, from ScoringRules; nothing happens before
    // the first accepted confirm (ScoringConfirmed).
    void relayPointsTable();

    // The last slot a scan may read: the count, held within the list.
    int eventScanEnd() const;
    int groupScanEnd() const;
    int unitScanEnd() const;
    int combinedScanEnd() const;

    // The program's one instance.
    static MeetLists& current();
};
