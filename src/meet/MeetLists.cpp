/*
 * Turns the rows of the set-up tables into lists that count from 1 and answers lookups on them.
 * Reading events fills the event list and capacities first, then checks codes, then parses
 * combined events, so a refusal at one stage leaves the results of the stages before it in place.
 * Capacities are also kept in maps by code, which must change together with the event list.
 * Scoring rules arrive already accepted and are consulted only for codes that the current lists
 * still hold.
 */
#include "meet/MeetLists.h"

#include "meet/CombinedEvents.h"
#include "meet/EventCode.h"
#include "meet/ScoringRules.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace meet {

namespace {

// One lasting empty scoring, so that scoringOf can return a reference even when it finds nothing.
const PlaceScoring& noScoring() {
    static const PlaceScoring none;
    return none;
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

// The slot of the code among slots 1 and up of a list; 0 when it is not there.
int slotIn(const QStringList& list, const QString& code) {
    // Starts past slot 0, whose empty text would otherwise match an empty code.
    for (int i = 1; i < list.size(); ++i)
        if (list[i] == code) return i;
    return 0;
}

// The first blank or duplicate in list order: a blank when the walk reaches it, a duplicate at its
// first occurrence. Empty when every slot is filled and unique. Duplicates are found through a count of
// the later slots, so a long list is walked once.
struct ListFault {
    // The faulty slot, which is also the 1-based table row; 0 means no fault, since slot 0 is
    // never examined.
    int at = 0;
    bool blank = false;
    QString code;
};

ListFault firstListFault(const QStringList& list) {
    QHash<QString, int> remaining;
    for (int i = 1; i < list.size(); ++i)
        ++remaining[vb::trim(list[i])];
    for (int i = 1; i < list.size(); ++i) {
        const QString code = vb::trim(list[i]);
        if (code.isEmpty()) return {i, true, code};
        // The count still includes this slot, so anything left after the decrement is a later
        // twin. For A, blank, A the count of A drops from 2 to 1 at slot 1, and the duplicate is
        // reported before the blank.
        if (--remaining[code] > 0) return {i, false, code};
    }
    return {};
}

// Takes the reading by value so that the warnings gathered so far travel with the refusal.
ListReading refused(ListReading reading, const QString& refusal, int row) {
    reading.refusal = refusal;
    reading.refusedRow = row;
    return reading;
}

} // namespace

namespace {

// Full-width ASCII forms (U+FF01..U+FF5E) and the ideographic space as the ASCII characters they stand for.
QString foldFullWidth(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        // Both ranges are offset by the same amount: "８" is U+FF18, and less 0xFEE0 that is 0x38,
        // the ASCII "8".
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(char16_t(c.unicode() - 0xFEE0));
        else if (c.unicode() == 0x3000)
            c = u' ';
    }
    return out;
}

} // namespace

CapacityReading readCapacityCell(const vb::Variant& cell) {
    if (cell.isMissing()) return {};
    // Folding comes before trimming so that an ideographic space at either end is dropped like a
    // plain blank, while one between digits becomes a blank that the digit check rejects.
    const QString text = vb::trim(foldFullWidth(cell.text()));
    if (text.isEmpty()) return {};
    // Digits only: a sign, a point, a letter, a Chinese numeral or a blank between digits ("1 6", "8abc",
    // "0.4", "0x10") is no number of lanes or athletes anyone meant, and is not guessed at.
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return {0, false};
    // A number beyond 16 bits is no capacity a heat can have.
    bool ok = false;
    const uint value = text.toUInt(&ok);
    // Conversion fails for numbers too big for a uint; the second test catches the rest, so 32767
    // passes and 32768 is unreadable.
    if (!ok || value > uint(std::numeric_limits<int16_t>::max())) return {0, false};
    return {static_cast<int16_t>(value), true};
}

// Clearing the maps along with the list keeps capacityOf from answering with a capacity of the
// previous table; until readEvents fills them, each code reads 0.
void MeetLists::setEvents(const QStringList& codesInTableOrder) {
    EventList = oneBased(codesInTableOrder);
    m_capacities.assign(static_cast<size_t>(EventList.size()), 0);
    m_capacityByCode.clear();
    m_unreadableByCode.clear();
}

void MeetLists::setGroups(const QStringList& codesInTableOrder) {
    GroupList = oneBased(codesInTableOrder);
}

void MeetLists::setUnits(const QStringList& pickerItems) {
    UnitList = oneBased(pickerItems);
}

ListReading MeetLists::readEvents(const std::vector<EventRow>& rows, OnRefusal onRefusal) {
    ListReading reading;
    QStringList codes;
    for (const EventRow& row : rows)
        codes << row.code.text();
    setEvents(codes);
    m_unreadableCapacities.clear();
    m_unreadableByCode.clear();
    int firstUnreadable = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const CapacityReading capacity = readCapacityCell(rows[i].capacity);
        m_capacities[i + 1] = capacity.value;
        const QString& code = EventList[static_cast<qsizetype>(i) + 1];
        // Only the first row of a repeated code enters the maps, so a later twin changes neither
        // the capacity nor the readability reported for that code.
        const bool first = !code.isEmpty() && !m_capacityByCode.contains(code);
        if (first) m_capacityByCode.insert(code, capacity.value);
        if (capacity.readable) continue;
        const QString text = vb::trim(rows[i].capacity.text());
        m_unreadableCapacities << code + u"（"_s + text + u"）"_s;
        if (first) m_unreadableByCode.insert(code, text);
        if (firstUnreadable == 0) firstUnreadable = static_cast<int>(i) + 1;
    }
    if (EventCount() == 0) {
        reading.messages << u"提示：当前项目数为零！"_s;
        return reading;
    }

    // Runs after the capacities are stored but before the combined events are touched, so a blank
    // or repeated code leaves the earlier combined events standing.
    const ListFault fault = firstListFault(EventList);
    if (fault.at != 0)
        return refused(reading,
                       fault.blank ? u"提示：尚有空白的项目码！"_s : u"提示:有同名项目!"_s + fault.code,
                       fault.at);

    int combined = 0;
    for (const EventRow& row : rows)
        if (meet::isCombined(row.code.text())) ++combined;
    // Sized for the combined rows counted above, plus the unused slot 0. The definitions are built
    // aside and replace the published ones only through take().
    std::vector<CombinedEventDef> defs(static_cast<size_t>(combined) + 1);
    const auto take = [&] { CombinedEvents = std::move(defs); };

    int k = 0;
    for (size_t r = 0; r < rows.size(); ++r) {
        const QString code = vb::trim(rows[r].code.text());
        if (!meet::isCombined(code)) {
            if (!vb::trim(rows[r].notes.text()).isEmpty())
                reading.messages << u"提示："_s + code + u"非全能项目，其备注栏必须为空！"_s;
            continue;
        }
        ++k;
        const int subEvents = meet::combinedSubEventCount(code);
        if (subEvents == 0) {
            // Publishes the whole vector, including the slots not yet filled: with three combined
            // rows and the second refused, slot 1 is complete, slots 2 and 3 are blank, and the
            // count is still 3.
            if (onRefusal == OnRefusal::KeepWhatWasRead) take();
            return refused(reading, code + u"子项目数不在1到10合法范围内!"_s, static_cast<int>(r) + 1);
        }
        CombinedEventDef& def = defs[static_cast<size_t>(k)];
        def.EventCode = code;
        def.SubEventCount = static_cast<int16_t>(subEvents);
        const meet::CombinedNotes notes = meet::parseCombinedNotes(code, rows[r].notes, subEvents);
        def.SubEventCodes = notes.slots;
        reading.messages << notes.warnings;
    }
    take();
    // Reported last, after the combined events are in place, so an unreadable capacity refuses the
    // table without holding them back. Only the first such row is named; unreadableCapacities()
    // has them all.
    if (firstUnreadable != 0) {
        const QString code = EventList[firstUnreadable];
        return refused(reading,
                       u"提示：项目 "_s + code + u" 的小组容量“"_s +
                           vb::trim(rows[static_cast<size_t>(firstUnreadable) - 1].capacity.text()) +
                           u"”不是0或正整数！"_s,
                       firstUnreadable);
    }
    return reading;
}

ListReading MeetLists::readGroups(const QStringList& codesInTableOrder) {
    ListReading reading;
    setGroups(codesInTableOrder);
    if (GroupCount() == 0) reading.messages << u"提示：分组数为零！"_s;
    const ListFault fault = firstListFault(GroupList);
    if (fault.at != 0)
        return refused(reading,
                       fault.blank ? u"提示：尚有空白的组码！"_s : u"提示:有同名分组!"_s + fault.code,
                       fault.at);
    return reading;
}

// Replaces the whole rule set without checking it; the caller must pass only a confirm that was
// accepted.
void MeetLists::acceptScoring(const meet::ScoringConfirm& confirm) {
    ScoringRules = confirm.cells;
    ScoringConfirmed = true;
}

int16_t MeetLists::capacityOf(const QString& event) const {
    return m_capacityByCode.value(event, 0);
}

// Tells apart the cases that capacityOf merges into 0: a stored 0 or blank cell gives no problem,
// an unreadable cell or an unknown code does.
QString MeetLists::capacityProblem(const QString& event) const {
    if (const auto unreadable = m_unreadableByCode.constFind(event);
        unreadable != m_unreadableByCode.constEnd())
        return u"项目 "_s + event + u" 的小组容量“"_s + *unreadable +
               u"”无法读取，不知该项目按成绩小者还是大者排名次，请在项目表中改正。"_s;
    if (!m_capacityByCode.contains(event))
        return (event.isEmpty() ? u"没有项目码"_s : u"项目 "_s + event + u" 不在项目表中"_s) +
               u"，不知该项目按成绩小者还是大者排名次，请在项目表中改正。"_s;
    return {};
}

int16_t MeetLists::combinedEventIndex(const QString& code) const {
    for (int k = 1; k <= CombinedEventCount(); ++k)
        if (vb::trim(CombinedEvents[static_cast<size_t>(k)].EventCode) == code)
            return static_cast<int16_t>(k);
    return 0;
}

// The reference may point into ScoringRules, so it must not be kept across acceptScoring.
const PlaceScoring& MeetLists::scoringOf(const QString& event, const QString& group) const {
    if (!ScoringConfirmed || slotIn(EventList, event) == 0 || slotIn(GroupList, group) == 0)
        return noScoring();
    const auto found = ScoringRules.constFind({event, group});
    return found == ScoringRules.constEnd() ? noScoring() : *found;
}

// The range check keeps the index inside Points. PlaceCount is not consulted here.
int PlaceScoring::pointsOf(int place) const {
    if (place < 1 || place > maxScoringPlaces) return 0;
    return Points[static_cast<size_t>(place)];
}

double PlaceScoring::sharedPoints(int place, int sharing) const {
    if (place < 1) return 0;
    // Keeps the divisor at 1 or more when the caller passes zero or a negative number.
    sharing = std::max(sharing, 1);
    int sum = 0;
    for (int p = place; p < place + sharing && p <= maxScoringPlaces; ++p)
        sum += pointsOf(p);
    // Divides by all who share, even where places run past the last one: three sharing 14th split
    // the points of 14 and 15 three ways.
    return double(sum) / sharing;
}

double MeetLists::pointsFor(const QString& event, const QString& group, int place, int sharing) const {
    return scoringOf(event, group).sharedPoints(place, sharing);
}

} // namespace meet
