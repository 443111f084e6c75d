#pragma once

// The meet lists: the set-up tables as the program reads them (events, groups, units, the heat capacities and
// combined events of the events, the scoring rules in force). A value: the owner of the meet's data
// (meet/MeetData.h) rebuilds it from the stored tables whenever it reads one of them or a set-up window
// confirms one, and logic receives it as a parameter. Every list is 1-based in table order; slot 0 exists
// and is never filled, so a lookup that finds nothing leads a reader to an empty text, capacity 0 or no
// points.
//
// What a set-up window's confirm would refuse is not taken: the combined events and the scoring rules stay
// as they were (none in a new run) until the table reads as the confirm accepts it. A list carries its own
// length: each count is the number of slots its list holds past slot 0.

#include "platform/vb/Variant.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

namespace meet {

// One combined event: its trimmed code, its number of sub-events (1 to 10) and the sub-event codes in
// slots 1 to SubEventCount as fixed 10-character texts (slot 0 and the slots above stay empty).
struct CombinedEventDef {
    QString EventCode;
    int16_t SubEventCount = 0;
    std::array<QString, 11> SubEventCodes;
};

// The most places a scoring string may score: the places the rules hold points for.
constexpr int maxScoringPlaces = 15;

// The scoring of one event and group: the number of scoring places and the points of places 1 to
// maxScoringPlaces.
struct PlaceScoring {
    int16_t PlaceCount = 0;
    std::array<int16_t, maxScoringPlaces + 1> Points{}; // index 0 is never filled
    bool operator==(const PlaceScoring&) const = default;

    // The points of one place; 0 for places outside 1..maxScoringPlaces.
    int pointsOf(int place) const;
    // What each of `sharing` athletes placed `place` gets, as athletics shares a tie: the points of the
    // places they fill together (place to place + sharing - 1) divided among them, a place beyond the
    // scoring places counting 0. Two sharing 2nd under 9/7/6/… get (7 + 6) / 2 = 6.5 each; so the points an
    // event hands out are always those of the places filled.
    double sharedPoints(int place, int sharing) const;
};

// One cell of 小组容量 read as a capacity, the one reading the events window's confirm, the arrangement and
// every place the program computes follow. A capacity is digits only, ASCII or full-width (as a Chinese
// input method types them: "８" is 8), with blanks (an ideographic one too) only at its ends. Null or blank
// → 0, an event not divided into heats. A cell that holds anything else ("８ ８", "1 6", "8abc", "0x10",
// ".5", "0.4", "-3", "八"; a number beyond the 16-bit range, "99999") is unreadable and reads 0.
struct CapacityReading {
    int16_t value = 0;
    bool readable = true;
};
CapacityReading readCapacityCell(const vb::Variant& cell);

// What every walk that needs the heat capacities says when 项目 has no rows (the lists count no events).
inline const QString emptyEventsMessage = QStringLiteral("项目表为空！");

// One row of 项目 as the lists read it.
struct EventRow {
    vb::Variant code;
    vb::Variant capacity;
    vb::Variant notes;
};

// What reading a set-up table into the lists found: its warnings in the order they arise, then the refusal
// that stopped the reading ("" when the table was taken) and the 1-based row it names (0 when none).
struct ListReading {
    QStringList messages;
    QString refusal;
    int refusedRow = 0;
};

// An event and a group code, the key of the scoring rules.
using EventGroup = QPair<QString, QString>;

struct ScoringConfirm;

struct MeetLists {
    QStringList EventList{QString()};
    QStringList GroupList{QString()};
    QStringList UnitList{QString()};
    std::vector<CombinedEventDef> CombinedEvents{CombinedEventDef{}};
    // Set once scoring rules are in force: the last accepted scoring confirm, or the stored 计分值表 read as
    // that confirm accepts it.
    bool ScoringConfirmed = false;
    // The points of each event and group pair (by their codes) of the rules in force.
    QHash<EventGroup, PlaceScoring> ScoringRules;

    // The last slot of each list: how many events, groups, units and combined events it holds.
    int EventCount() const { return slotsPastZero(EventList.size()); }
    int GroupCount() const { return slotsPastZero(GroupList.size()); }
    int UnitCount() const { return slotsPastZero(UnitList.size()); }
    int16_t CombinedEventCount() const {
        return static_cast<int16_t>(slotsPastZero(static_cast<qsizetype>(CombinedEvents.size())));
    }

    // Rebuilds a list from the codes of the table's rows in table order: slot i holds the
    // i-th code trimmed, a blank code leaving its slot empty. New events have no capacities until
    // readEvents reads them.
    void setEvents(const QStringList& codesInTableOrder);
    void setGroups(const QStringList& codesInTableOrder);
    // Rebuilds UnitList from the items of the entries window's unit picker (slot i the
    // trimmed i-th item).
    void setUnits(const QStringList& pickerItems);

    // What a reading refused by a combined event's number of sub-events leaves: the combined events read up
    // to it (as the events window's confirm publishes them), or those read before.
    enum class OnRefusal { KeepWhatWasRead, KeepEarlier };
    // Reads 项目's rows, in table order, as the events window's confirm takes them: the event list and the
    // heat capacities always; then, unless a code is blank or repeated (which keeps the earlier combined
    // events), the combined events, stopping at a combined event whose number of sub-events is not 1 to 10.
    // Without rows only the lists change.
    ListReading readEvents(const std::vector<EventRow>& rows, OnRefusal onRefusal = OnRefusal::KeepEarlier);
    // Reads 分组's codes as the groups window's confirm takes them: the group list, then the refusal of a
    // blank or repeated code.
    ListReading readGroups(const QStringList& codesInTableOrder);
    // Puts an accepted scoring confirm in force (meet/ScoringRules.h).
    void acceptScoring(const ScoringConfirm& confirm);

    // ---- lookups by code (exact comparison) ----

    // The heat capacity of an event code (compared with the trimmed list slot; the first slot of a repeated
    // code decides), 0 for an empty code or one not in the list. A sub-entry code is not split: callers pass
    // the part after "%". One look-up by code, kept beside the lists whenever the events are read.
    int16_t capacityOf(const QString& event) const;
    // The capacities of slots 0..EventCount(), slot i the capacity of EventList slot i.
    const std::vector<int16_t>& capacities() const { return m_capacities; }
    // The events whose capacity cell is unreadable (readCapacityCell), each as "code（text）", in table
    // order.
    const QStringList& unreadableCapacities() const { return m_unreadableCapacities; }
    // Why the places of a heat of `event` (a trimmed code, as capacityOf takes it) cannot be put in order:
    // its capacity cell is unreadable, or no event of the list has that code, so whether it is won by the
    // smaller or the larger result is unknown. "" when its capacity reads.
    QString capacityProblem(const QString& event) const;
    // Position 1..CombinedEventCount() among CombinedEvents, comparing the trimmed stored code with the code
    // as given; 0 when none.
    int16_t combinedEventIndex(const QString& code) const;
    // The scoring of an event and group in the rules in force; no places and no points for a pair the rules
    // do not score, and for an event or group not in the lists (the rules keep what their confirm saw).
    const PlaceScoring& scoringOf(const QString& event, const QString& group) const;
    // The points of one place of an event and group, shared among the `sharing` athletes placed there
    // (PlaceScoring::sharedPoints); 0 for places outside 1..maxScoringPlaces.
    double pointsFor(const QString& event, const QString& group, int place, int sharing = 1) const;

private:
    static int slotsPastZero(qsizetype slots) { return slots > 0 ? static_cast<int>(slots - 1) : 0; }

    std::vector<int16_t> m_capacities{0};
    QHash<QString, int16_t> m_capacityByCode; // trimmed code → capacity of its first slot
    QStringList m_unreadableCapacities;
    QHash<QString, QString> m_unreadableByCode; // trimmed code → the cell's text, for its first slot
};

} // namespace meet
