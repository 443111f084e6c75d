#pragma once

// What an event code says of its event, the one reading every folder follows. A combined event's code ends
// in "项" ("十项"); each of its athletes also gets one sub-entry per sub-event, coded combined code + "%" +
// sub-event code ("十项%100米"), whose heats are arranged with the sub-event's capacity. A relay's code holds
// "接力" or "*" ("4*100米").

#include "meet/Places.h"

#include <QString>

#include <cstdint>

namespace meet {

struct MeetLists;

// A combined event: the code, trimmed of blanks, ends in "项".
bool isCombined(const QString& code);

// A sub-entry of a combined event: the code holds "%".
bool isSubEntry(const QString& code);

// A sub-entry of a combined event written as such: somewhere in the code a "项" stands right before a "%"
// ("十项%100米"; not "十项 %100米", not "A%100米"). The result announcement heads such a heat's places 评分.
bool isCombinedSubEntry(const QString& code);

// The sub-entry code of one sub-event: combined + "%" + subEvent, both as given.
QString subEntryCode(const QString& combined, const QString& subEvent);

// The combined event of a sub-entry code: the text before its first "%", as it stands; the null text when
// the code holds no "%".
QString combinedOf(const QString& subEntry);

// The sub-event of a sub-entry code: the whole text after its first "%", as it stands ("十项%100米%跳远"
// gives "100米%跳远"); the whole code when it holds no "%".
QString subEventOf(const QString& subEntry);

// A relay: the code holds "接力" or "*".
bool isRelay(const QString& code);

// A relay written with "*" ("4*100米"): the only relays the per-athlete entry limits leave out.
bool isStarRelay(const QString& code);

// The code whose heat capacity an event code is arranged with: the trimmed code, or for a sub-entry the
// trimmed sub-event.
QString capacityCode(const QString& code);

// The heat capacity the meet lists hold for capacityCode(code); 0 for a code of no event.
int16_t heatCapacityOfEvent(const MeetLists& lists, const QString& code);

// A timed event, won by the smaller result: one run in heats, its heat capacity (heatCapacityOfEvent) not
// 0. An event of capacity 0 (a field event, a combined event, a race entered without heats) is won by the
// larger result. Records are broken and results written as times by this rule.
bool isTimedEvent(const MeetLists& lists, const QString& code);

// The order an event's results are placed in: a timed event smallest first, any other (a jump, a throw, a
// combined event's points) largest first. Every place of a heat, check and qualification by a result
// follows it, and so do the record-break statistics of an event and group. Raises vb::Error with
// resultOrderProblem when the event's capacity cannot be read (an unreadable cell, no such event): such
// places are not computed at all.
RankOrder resultOrder(const MeetLists& lists, const QString& code);

// Why resultOrder cannot tell an event's order (MeetLists::capacityProblem of its capacityCode, naming the
// event); "" when it can.
QString resultOrderProblem(const MeetLists& lists, const QString& code);

} // namespace meet
