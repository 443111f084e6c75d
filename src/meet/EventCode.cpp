/*
 * Classifies event codes by the marks in them and derives from that how results are ordered.
 * capacityCode reduces a sub-entry to its sub-event, the meet lists give that code's capacity, and
 * a capacity other than 0 makes the event timed, smallest result first.
 */
#include "meet/EventCode.h"

#include "meet/MeetLists.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace meet {

namespace {

constexpr QChar combinedMark = u'项';
constexpr QChar subEntryMark = u'%';
constexpr QChar relayMark = u'*';

} // namespace

bool isCombined(const QString& code) {
    return vb::trim(code).endsWith(combinedMark);
}

bool isSubEntry(const QString& code) {
    return code.contains(subEntryMark);
}

bool isCombinedSubEntry(const QString& code) {
    return code.contains(QString(combinedMark) + subEntryMark);
}

QString subEntryCode(const QString& combined, const QString& subEvent) {
    return combined + subEntryMark + subEvent;
}

QString combinedOf(const QString& subEntry) {
    const qsizetype at = subEntry.indexOf(subEntryMark);
    return at >= 0 ? subEntry.left(at) : QString();
}

QString subEventOf(const QString& subEntry) {
    // Without a mark indexOf gives -1, so mid(0) returns the whole code.
    return subEntry.mid(subEntry.indexOf(subEntryMark) + 1);
}

bool isRelay(const QString& code) {
    return code.contains(u"接力"_s) || isStarRelay(code);
}

bool isStarRelay(const QString& code) {
    return code.contains(relayMark);
}

QString capacityCode(const QString& code) {
    // Trimmed before and after the split: " 十项% 100米" gives "100米".
    const QString trimmed = vb::trim(code);
    return isSubEntry(trimmed) ? vb::trim(subEventOf(trimmed)) : trimmed;
}

int16_t heatCapacityOfEvent(const MeetLists& lists, const QString& code) {
    return lists.capacityOf(capacityCode(code));
}

bool isTimedEvent(const MeetLists& lists, const QString& code) {
    return heatCapacityOfEvent(lists, code) != 0;
}

RankOrder resultOrder(const MeetLists& lists, const QString& code) {
    // Asked first, because a code of no event has capacity 0 and would otherwise pass for an event
    // won by the largest result.
    if (const QString problem = resultOrderProblem(lists, code); !problem.isEmpty())
        vb::raise(vb::err::InvalidArgument, problem);
    return isTimedEvent(lists, code) ? RankOrder::SmallestFirst : RankOrder::LargestFirst;
}

QString resultOrderProblem(const MeetLists& lists, const QString& code) {
    return lists.capacityProblem(capacityCode(code));
}

} // namespace meet
