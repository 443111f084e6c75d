#include "meet/MeetLists.h"

#include "meet/CombinedEvents.h"
#include "meet/EventCode.h"
#include "meet/ScoringRules.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace meet {

namespace {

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
    for (int i = 1; i < list.size(); ++i)
        if (list[i] == code) return i;
    return 0;
}

// The first blank or duplicate in list order: a blank when the walk reaches it, a duplicate at its
// first occurrence. Empty when every slot is filled and unique. Duplicates are found through a count of
// the later slots, so a long list is walked once.
struct ListFault {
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
        if (--remaining[code] > 0) return {i, false, code};
    }
    return {};
}

ListReading refused(ListReading reading, const QString& refusal, int row) {
    reading.refusal = refusal;
    reading.refusedRow = row;
    return reading;
}

} // namespace

int16_t readCapacity(const vb::Variant& cell) {
    if (cell.isMissing()) return 0;
    const QString text = vb::trim(cell.text());
    if (text.isEmpty()) return 0;
    int16_t value = 0;
    // A number beyond 16 bits is no capacity a heat can have: the event reads as not arranged.
    vb::resumeNext([&] { value = vb::cint(vb::val(text)); });
    return value;
}

bool isUnreadableCapacity(const vb::Variant& cell) {
    if (cell.isMissing()) return false;
    const QString text = vb::trim(cell.text());
    if (text.isEmpty()) return false;
    if (!text.front().isDigit() && text.front() != u'.') return true;
    bool overflow = true;
    vb::resumeNext([&] {
        static_cast<void>(vb::cint(vb::val(text)));
        overflow = false;
    });
    return overflow;
}

void MeetLists::setEvents(const QStringList& codesInTableOrder) {
    EventList = oneBased(codesInTableOrder);
    m_capacities.assign(static_cast<size_t>(EventList.size()), 0);
    m_capacityByCode.clear();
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
    for (size_t i = 0; i < rows.size(); ++i) {
        m_capacities[i + 1] = meet::readCapacity(rows[i].capacity);
        const QString& code = EventList[static_cast<qsizetype>(i) + 1];
        if (!code.isEmpty() && !m_capacityByCode.contains(code))
            m_capacityByCode.insert(code, m_capacities[i + 1]);
        if (meet::isUnreadableCapacity(rows[i].capacity))
            m_unreadableCapacities << vb::trim(rows[i].code.text()) + u"（"_s +
                                          vb::trim(rows[i].capacity.text()) + u"）"_s;
    }
    if (EventCount() == 0) {
        reading.messages << u"提示：当前项目数为零！"_s;
        return reading;
    }

    const ListFault fault = firstListFault(EventList);
    if (fault.at != 0)
        return refused(reading,
                       fault.blank ? u"提示：尚有空白的项目码！"_s : u"提示:有同名项目!"_s + fault.code,
                       fault.at);

    int combined = 0;
    for (const EventRow& row : rows)
        if (meet::isCombined(row.code.text())) ++combined;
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

void MeetLists::acceptScoring(const meet::ScoringConfirm& confirm) {
    ScoringRules = confirm.cells;
    ScoringConfirmed = true;
}

int16_t MeetLists::capacityOf(const QString& event) const {
    return m_capacityByCode.value(event, 0);
}

int16_t MeetLists::combinedEventIndex(const QString& code) const {
    for (int k = 1; k <= CombinedEventCount(); ++k)
        if (vb::trim(CombinedEvents[static_cast<size_t>(k)].EventCode) == code)
            return static_cast<int16_t>(k);
    return 0;
}

const PlaceScoring& MeetLists::scoringOf(const QString& event, const QString& group) const {
    if (!ScoringConfirmed || slotIn(EventList, event) == 0 || slotIn(GroupList, group) == 0)
        return noScoring();
    const auto found = ScoringRules.constFind({event, group});
    return found == ScoringRules.constEnd() ? noScoring() : *found;
}

int16_t MeetLists::pointsFor(const QString& event, const QString& group, int place) const {
    if (place < 1 || place > 15) return 0;
    return scoringOf(event, group).Points[static_cast<size_t>(place)];
}

} // namespace meet
