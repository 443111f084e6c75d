#include "resultsdesk/HeatCheck.h"

#include "db/TableHeats.h"
#include "meet/EntryRow.h"
#include "meet/EventCode.h"
#include "meet/LaneFit.h"
#include "meet/ResultText.h"
#include "meet/StoredTables.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RowReader.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "resultsdesk/HeatPlaces.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

using namespace Qt::StringLiterals;

namespace resultsdesk {

namespace {

namespace pos = db::heat::pos;
constexpr int laneCount = db::lanes::laneCount;

// A value with the blanks at both ends removed; Null reads as empty.
QString trimmedText(const vb::Variant& v) {
    return v.isMissing() ? QString() : vb::trim(v.text());
}

// A row of 比赛进程 as the check reads it, each cell once: the heading and the lanes trimmed, a lane's result
// as stored.
struct HeatRow {
    struct Lane {
        QString name, unit, code, place, result;
    };
    QString heat, event, group, round;
    std::array<Lane, laneCount> lanes;

    explicit HeatRow(std::span<const vb::Variant> row)
        : heat(trimmedText(row[pos::heatNumber])), event(trimmedText(row[pos::event])),
          group(trimmedText(row[pos::group])), round(trimmedText(row[pos::round])) {
        for (int lane = 1; lane <= laneCount; ++lane) {
            const vb::Variant& result = row[size_t(pos::result(lane))];
            lanes[size_t(lane - 1)] = {
                trimmedText(row[size_t(pos::name(lane))]), trimmedText(row[size_t(pos::unit(lane))]),
                trimmedText(row[size_t(pos::code(lane))]), trimmedText(row[size_t(pos::place(lane))]),
                result.isMissing() ? QString() : result.text()};
        }
    }
    const Lane& lane(int lane) const { return lanes[size_t(lane - 1)]; }
};

// The current row's values; no current row: 3021, as reading one of them would.
std::span<const vb::Variant> currentRow(const ado::Recordset& heats) {
    const int row = heats.currentViewRow();
    if (row < 0) heats.bookmark();
    return heats.viewRowValues(row);
}

// A relay's entries are teams: a lane names its team by the unit and carries no athlete code by nature, so
// the unit is all it needs beside its result (judged with the places). Name, unit and code are asked for
// in an individual event's lanes only.
bool isCompleteRelayLane(const QString& event, const HeatRow::Lane& lane) {
    return meet::isRelay(event) && !lane.unit.isEmpty();
}

// What the places check quotes of a heat: its lanes as read.
class RowTexts final : public HeatTexts {
public:
    explicit RowTexts(const HeatRow& row) : m_row(row) {}
    QString heat() const override { return meet::lanePlace({}, {}, {}, m_row.heat, 0); }
    Lane lane(int lane) const override {
        const HeatRow::Lane& l = m_row.lane(lane);
        return {vb::trim(l.result), l.place, l.name};
    }

private:
    const HeatRow& m_row;
};

// Places that contradict the results in the order of the heat's event (placeContradictions). A sub-event
// heat holds points in its place columns, not places.
void tellPlacesAgainstResults(const meet::MeetLists& lists, const HeatRow& row, ui::Asking& asking) {
    if (meet::isSubEntry(row.event)) return;
    // Without a result there is nothing to judge the places by, whatever the event's order.
    if (std::all_of(row.lanes.begin(), row.lanes.end(),
                    [](const HeatRow::Lane& l) { return meet::isMissingResult(vb::trim(l.result)); }))
        return;
    std::array<LaneReading, laneCount> read;
    for (int lane = 1; lane <= laneCount; ++lane)
        read[size_t(lane - 1)] = readLane(vb::trim(row.lane(lane).result), row.lane(lane).place);
    QStringList findings;
    try {
        findings = placeContradictions(read, meet::resultOrder(lists, row.event), RowTexts(row));
    } catch (const vb::Error& e) {
        // A result that is no result is named with its lane; the places cannot be judged against it.
        asking.tell(e.description());
        return;
    }
    if (!findings.isEmpty()) asking.tell(placeContradictionReport(row.heat, findings));
}

// Results of a race below one second (meet::isBelowOneSecond): named, one line a lane, and left as typed;
// it keeps the place its value gives it.
void tellShortRaceResults(const meet::MeetLists& lists, const HeatRow& row, ui::Asking& asking) {
    if (!meet::isTimedEvent(lists, row.event)) return;
    QStringList findings;
    for (int lane = 1; lane <= laneCount; ++lane) {
        const QString result = meet::storedResultText(row.lane(lane).result);
        const meet::ResultReading r = meet::readResult(result);
        if (r.isValue() && meet::isBelowOneSecond(r.value))
            findings << meet::belowOneSecondMessage(row.heat + u" 小组 第 %1 道"_s.arg(lane), result);
    }
    if (!findings.isEmpty()) asking.tell(findings.join(u'\n'));
}

// The entries a walk of checks asks about, read once, and whose the lanes of its heats are: of each lane
// among the entries of its event and group, and of a sub-event's lane among those of its combined event
// (its total entry), both through the one door, meet::laneOwnership.
class CheckedEntries {
public:
    explicit CheckedEntries(std::vector<meet::EntryRow> rows) : m_rows(std::move(rows)) {}

    const meet::EntryRow& operator[](int entry) const { return m_rows[size_t(entry)]; }

    struct Owners {
        meet::LaneOwnership lanes;  // by lane of the heats, one after another
        meet::LaneOwnership totals; // the same lanes; owners of a sub-event's lanes only
    };
    Owners owners(const std::vector<const HeatRow*>& rows) const {
        std::vector<meet::HeatLane> lanes, totals;
        lanes.reserve(rows.size() * laneCount);
        bool subEvents = false;
        for (const HeatRow* row : rows) {
            const bool subEvent = meet::isSubEntry(row->event);
            subEvents = subEvents || subEvent;
            const QString combined = subEvent ? meet::combinedOf(row->event) : QString();
            for (int lane = 1; lane <= laneCount; ++lane) {
                const HeatRow::Lane& l = row->lane(lane);
                const meet::Cell name = l.name.isEmpty() ? std::nullopt : meet::Cell(l.name);
                lanes.push_back({row->event, row->group, row->round, row->heat, lane, name, l.code, l.unit});
                totals.push_back({combined, row->group, row->round, row->heat, lane,
                                  subEvent ? name : std::nullopt, l.code, l.unit});
            }
        }
        Owners owned{meet::laneOwnership(m_rows, lanes), {}};
        if (subEvents) owned.totals = meet::laneOwnership(m_rows, totals);
        return owned;
    }

private:
    std::vector<meet::EntryRow> m_rows;
};

// The entries as stored, each read as the lane rule reads it.
CheckedEntries storedEntries(meet::StoredTables& tables) {
    return CheckedEntries(meet::entryRows(tables.readStored(meet::laneEntriesStatement())));
}

// The check of `row`, whose lanes are those of `owned` from `first` on.
bool checkRow(const meet::MeetLists& lists, const HeatRow& row, const CheckedEntries& entries,
              const CheckedEntries::Owners& owned, size_t first, ui::Asking& asking) {
    if (row.heat.isEmpty() || row.event.isEmpty() || row.group.isEmpty()) {
        asking.tell(u"小组序号 项目码 组码 三者都不能为空！"_s);
        return false;
    }

    int emptyLanes = 0;
    for (int lane = 1; lane <= laneCount; ++lane) {
        const HeatRow::Lane& l = row.lane(lane);
        if (l.name.isEmpty())
            ++emptyLanes;
        else if (l.place.isEmpty())
            asking.tell(row.heat + u" 小组的 名次"_s + u" "_s + QString::number(lane) + u" 栏目不应为空！"_s);
    }
    if (emptyLanes > 6) asking.tell(row.heat + u" 小组  至少应有两名选手！"_s);
    tellPlacesAgainstResults(lists, row, asking);
    tellShortRaceResults(lists, row, asking);

    for (int lane = 1; lane <= laneCount; ++lane) {
        const HeatRow::Lane& l = row.lane(lane);
        if (isCompleteRelayLane(row.event, l)) continue;
        const int filled = int(!l.name.isEmpty()) + int(!l.unit.isEmpty()) + int(!l.code.isEmpty());
        if ((filled == 1 || filled == 2) && !asking.ask(u"第 "_s + u" "_s + QString::number(lane) +
                                                        u" 道的 姓名 单位 编码 三者不全！继续检查吗？"_s))
            return false;
    }

    // Each lane's entry as the one door gives it, told in one question a lane: a lane of nobody's name, or
    // whose unit or code is not its entry's, is not in the entries as it stands; a lane of two pupils, or
    // whose pupil another lane of the heat holds too, is named as every walk names it; a sub-event's lane
    // that belongs to no total entry of its combined event (the door asked among that event's entries) has
    // none.
    const bool subEvent = meet::isSubEntry(row.event);
    const meet::LaneOwnership& lanes = owned.lanes;
    auto line = std::lower_bound(lanes.lineOf.begin(), lanes.lineOf.end(), first,
                                 [](const meet::LaneOwnership::Line& l, size_t at) { return l.lane < at; });
    for (int lane = 1; lane <= laneCount; ++lane) {
        const HeatRow::Lane& l = row.lane(lane);
        if (l.name.isEmpty()) continue;
        const size_t at = first + size_t(lane - 1);
        const QString named = row.heat + u" 小组 第 %1 道 "_s.arg(lane) + l.name;
        QStringList said;
        const int owner = lanes.owners[at];
        bool inEntries = owner != meet::LaneOwnership::nobody;
        if (owner >= 0) {
            // The unit and code the lane holds are its entry's; a code is asked for beside a unit only.
            const meet::EntryRow& e = entries[owner];
            inEntries = (l.unit.isEmpty() || meet::trimmedText(e.unit) == l.unit) &&
                        (l.unit.isEmpty() || l.code.isEmpty() || meet::trimmedText(e.id) == l.code);
        }
        if (!inEntries) said << named + l.code + l.unit + u" 在报名表内没有合法的数据！"_s;
        for (; line != lanes.lineOf.end() && line->lane == at; ++line)
            said << meet::sharedLanesHeading() + u"不能确定成绩属于谁：\n"_s +
                        lanes.lines[line - lanes.lineOf.begin()];
        // A lane named already for the pupils it fits is not its own pupil's yet: its total waits for that.
        if (subEvent && owner != meet::LaneOwnership::unclear && owned.totals.owners[at] < 0)
            said << named + u" 全能子项选手在报名表内没有合法的总项报名数据！"_s;
        if (said.isEmpty()) continue;
        // A question of several lines asks on a line of its own.
        if (!asking.ask(said.join(u'\n') + (said.last().contains(u'\n') ? u"\n"_s : QString()) +
                        u"继续检查吗？"_s))
            return false;
    }
    return true;
}

} // namespace

bool checkHeat(const meet::MeetLists& lists, const ado::Recordset& heats, const ado::Recordset& athletes,
               ui::Asking& asking) {
    const CheckedEntries entries(meet::entryRows(athletes));
    const HeatRow row(currentRow(heats));
    return checkRow(lists, row, entries, entries.owners({&row}), 0, asking);
}

void checkSelectedHeat(const meet::MeetLists& lists, meet::StoredTables& tables, ado::Recordset& heats,
                       const QList<ado::Bookmark>& selected, ui::Asking& asking) {
    if (selected.size() != 1) {
        asking.tell(u"须一次选定一个小组进行校核！"_s);
        return;
    }
    // The heat the user picked, whichever row the grid's cursor stands on.
    heats.setBookmark(selected.first());
    const CheckedEntries entries = storedEntries(tables);
    const HeatRow row(currentRow(heats));
    if (checkRow(lists, row, entries, entries.owners({&row}), 0, asking)) asking.tell(u"校核完成！"_s);
}

namespace {

// The stored finals of each event and group, by their codes as stored.
using FinalsByGroup = QHash<std::pair<QString, QString>, int>;

// The walk of 校核所有决赛小组 over what it reads, without its closing word: `entries(names)` the stored
// entries the lanes bearing `names` may take (meet::entryRowsBearing), `finals` the stored finals counted,
// and the `rows` rows of the results table in the grid's order, `row(r)` the values of row r in field
// order. `showRow(r)` runs before a final is checked and before a row is named.
void checkFinalRows(const meet::MeetLists& lists,
                    const std::function<std::vector<meet::EntryRow>(const QSet<QString>& names)>& entries,
                    const FinalsByGroup& finals, int rows,
                    const std::function<std::span<const vb::Variant>(int row)>& row,
                    const std::function<void(int row)>& showRow, ui::Asking& asking,
                    const std::function<void()>& checkEndedEarly) {
    std::vector<HeatRow> checked;
    std::vector<int> checkedAt; // the row of each final
    for (int r = 0; r < rows; ++r) {
        const std::span<const vb::Variant> values = row(r);
        if (trimmedText(values[pos::round]) != meet::finalRound) continue;
        checked.emplace_back(values);
        checkedAt.push_back(r);
    }
    std::vector<const HeatRow*> finalRows;
    finalRows.reserve(checked.size());
    QSet<QString> names;
    for (const HeatRow& heat : checked) {
        finalRows.push_back(&heat);
        for (const HeatRow::Lane& l : heat.lanes)
            if (!l.name.isEmpty()) names.insert(meet::personName(l.name));
    }
    // The entries serve every final (those of the names its lanes bear), and the one door is asked once
    // for the lanes of them all.
    const CheckedEntries checkedEntries(entries(names));
    const CheckedEntries::Owners owned = checkedEntries.owners(finalRows);
    size_t next = 0;
    for (int r = 0; r < rows; ++r) {
        if (next < checked.size() && checkedAt[next] == r) {
            showRow(r);
            if (!checkRow(lists, checked[next], checkedEntries, owned, next * laneCount, asking))
                checkEndedEarly();
            ++next;
        }
        const std::span<const vb::Variant> values = row(r);
        const vb::Variant &event = values[pos::event], &group = values[pos::group];
        if (event.isNull() || group.isNull() || finals.value({event.text(), group.text()}) <= 1) continue;
        showRow(r);
        asking.tell(event.text() + u" "_s + group.text() +
                    u" 组的决赛小组记录在统计表内多于1组，请进行处理后才能正确填写运动员成绩表。"_s);
    }
}

} // namespace

void checkFinals(const meet::MeetLists& lists, meet::StoredTables& tables, ado::Recordset& heats,
                 ui::Asking& asking, const std::function<void()>& checkEndedEarly) {
    namespace hc = db::heat::col;
    // The finals of each event and group in the table as stored now, a correction still being typed into a
    // row stored first; rows the walk meets later (or changes) do not count. Codes as stored: a Null code is
    // no text and counts no final.
    FinalsByGroup finals;
    {
        ado::RowReader stored =
            tables.readStored(u"select "_s + hc::event + u", "_s + hc::group + u" from "_s + db::heat::table +
                                  u" where "_s + hc::round + u" = ?"_s,
                              {vb::Variant(meet::finalRound)});
        while (stored.next()) {
            const vb::Variant event = stored.sharedValue(0), group = stored.sharedValue(1);
            if (event.isNull() || group.isNull()) continue;
            ++finals[{event.text(), group.text()}];
        }
    }
    // The walk writes nothing: each row is read from the rows the grid holds, its cursor moved only to a
    // heat the walk checks or names, so that the grid shows it meanwhile.
    checkFinalRows(
        lists,
        [&tables](const QSet<QString>& names) {
            return meet::entryRowsBearing(tables.readStored(meet::laneEntriesStatement()), names);
        },
        finals, heats.recordCount(), [&heats](int row) { return heats.viewRowValues(row); },
        [&heats](int row) { heats.moveToViewRow(row); }, asking, checkEndedEarly);
    if (heats.recordCount() > 0) {
        heats.moveLast();
        heats.moveNext();
    }
    asking.tell(u"校核完成！"_s);
}

} // namespace resultsdesk
