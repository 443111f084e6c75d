/*
 * Turns the stored heats and the athletes' recordset into in-memory rows, pairs the two by lane,
 * and carries changed results back. Heats are read row by row, kept or dropped by round and event,
 * then indexed by event and group; entries are copied from the recordset's view, each with its
 * bookmark. The lane pairing takes both and sorts the lanes by owning entry. Results set on
 * touched entry rows become pending changes when written, and reach the database only with the
 * separate commit. The index and the pairing hold pointers into the heats' own row vector, so that
 * object must outlive them and not be assigned over meanwhile.
 */
#include "scoring/ScoringData.h"

#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "meet/EventCode.h"
#include "meet/LaneFit.h"
#include "meet/ResultText.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace scoring {

// ---- Finals ----

Finals::Finals(std::vector<FinalRow> finals, int heatRows) : m_rows(std::move(finals)), m_heatRows(heatRows) {
    // Lane names, results and places are read here once, so that later comparisons and scoring use
    // the prepared values instead of parsing the cells again.
    for (FinalRow& row : m_rows)
        for (FinalLane& lane : row.lanes) {
            lane.trimmedName = lane.name.isNull() ? QString() : vb::trim(lane.name.text());
            lane.read = resultsdesk::readLane(lane.result.text(), lane.place.text());
        }
    // Comes after the rows have moved into the member, because the index stores their addresses.
    index();
}

// A memberwise copy would leave the index pointing at the rows of the other object, so only the
// rows and the count are copied and the index is built anew.
Finals& Finals::operator=(const Finals& other) {
    if (this != &other) {
        m_rows = other.m_rows;
        m_heatRows = other.m_heatRows;
        index();
    }
    return *this;
}

QString finalsSource() {
    namespace col = db::heat::col;
    QStringList columns{col::heatNumber, col::event, col::group, col::round};
    // The columns come out block by block: the names of all lanes, then all results, and so on.
    // The reader finds each by its name, so this order may change freely.
    for (QString (*block)(int) : {col::name, col::result, col::code, col::place, col::unit})
        for (int lane = 1; lane <= db::heat::laneCount; ++lane)
            columns << block(lane);
    return u"select "_s + columns.join(u", "_s) + u" from "_s + db::heat::table;
}

Finals Finals::read(ado::RowReader heats, SubEventHeats subEvents) {
    namespace col = db::heat::col;
    const int eventCol = heats.fieldIndex(col::event);
    const int groupCol = heats.fieldIndex(col::group);
    const int roundCol = heats.fieldIndex(col::round);
    const int heatNumberCol = heats.fieldIndex(col::heatNumber);
    // The five positions of a lane stand in the order name, result, code, place, unit; the binding
    // that unpacks them below relies on that order.
    std::array<std::array<int, 5>, db::heat::laneCount> laneCols{};
    for (int lane = 1; lane <= db::heat::laneCount; ++lane)
        laneCols[size_t(lane - 1)] = {heats.fieldIndex(col::name(lane)), heats.fieldIndex(col::result(lane)),
                                      heats.fieldIndex(col::code(lane)), heats.fieldIndex(col::place(lane)),
                                      heats.fieldIndex(col::unit(lane))};
    std::vector<FinalRow> finals;
    // The codes, rounds, places and units repeat a few texts from heat to heat: each is made once.
    while (heats.next()) {
        const vb::Variant event = heats.sharedValue(eventCol);
        const vb::Variant group = heats.sharedValue(groupCol);
        // A heat without event or group has no key to be found by. It is dropped here but has
        // still been read, so it counts in the row total.
        if (event.isNull() || group.isNull()) continue;
        const vb::Variant round = heats.sharedValue(roundCol);
        const bool isFinal = round.isText() && round.rawText() == finalRound;
        // With Kept, a row stays if it is a final or belongs to a sub-event in any round; with
        // Left, only if it is a final and not of a sub-event.
        const bool kept = subEvents == SubEventHeats::Kept ? isFinal || meet::isSubEntry(event.text())
                                                           : isFinal && !meet::isSubEntry(event.text());
        if (!kept) continue;
        FinalRow& row = finals.emplace_back();
        row.event = event.text();
        row.group = group.text();
        row.round = round.text();
        row.heatNumber = heats.value(heatNumberCol).text();
        for (size_t lane = 0; lane < row.lanes.size(); ++lane) {
            FinalLane& l = row.lanes[lane];
            const auto& [name, result, code, place, unit] = laneCols[lane];
            l.name = heats.value(name);
            l.result = heats.value(result);
            l.code = heats.value(code);
            l.place = heats.sharedValue(place);
            l.unit = heats.sharedValue(unit);
        }
    }
    // The count is taken after the loop has run to the end, so it covers the dropped rows too.
    return Finals(std::move(finals), heats.rowsRead());
}

double FinalRow::resultOf(int lane) const {
    // Lanes count from 1 and the array from 0; the number is not checked, so callers pass 1 to 8.
    const FinalLane& l = lanes[size_t(lane - 1)];
    // The place is named only for a text that is no result.
    if (l.read.result.isInvalid())
        meet::resultValue(l.result.text(), meet::lanePlace(event, group, round, heatNumber, lane));
    return l.read.result.value;
}

void Finals::index() {
    m_byKey.clear();
    // Stores addresses, so the row vector must not grow or be reordered afterwards. Walking it in
    // order keeps each key's heats in table order.
    for (const FinalRow& row : m_rows)
        m_byKey[{row.event, row.group}].push_back(&row);
}

// The span looks into the index itself and lasts only as long as this object keeps its rows; an
// unknown key gives an empty span.
std::span<const FinalRow* const> Finals::of(const QString& event, const QString& group) const {
    const auto it = m_byKey.constFind({event, group});
    if (it == m_byKey.constEnd()) return {};
    return *it;
}

// ---- entries ----

namespace {

// Ties one result bit to its column in the athletes table and to the row member that holds its
// value, so reading and writing share one table.
struct ColumnSlot {
    unsigned bit;
    int position;
    vb::Variant EntryRow::*member;
};

const std::array<ColumnSlot, 9>& resultSlots() {
    namespace pos = db::athletes::pos;
    static const std::array<ColumnSlot, 9> slots{{
        {CombinedResult, pos::combinedResult, &EntryRow::combinedResult},
        {CombinedPoints, pos::combinedPoints, &EntryRow::combinedPoints},
        {FinalResult, pos::finalResult, &EntryRow::finalResult},
        {Place, pos::place, &EntryRow::place},
        {Points, pos::points, &EntryRow::points},
        {Bonus, pos::bonus, &EntryRow::bonus},
        {Record, pos::record, &EntryRow::record},
        {Medal, pos::medal, &EntryRow::medal},
        {Total, pos::total, &EntryRow::total},
    }};
    return slots;
}

// Goes through the column's name, since the recordset may hold its fields in another order than
// the table; negative when it has no such field.
int fieldOf(const ado::Recordset& rs, const ColumnSlot& slot) {
    return rs.fieldIndex(db::athletes::columns()[size_t(slot.position)].name);
}

} // namespace

EntryRows::EntryRows(ado::Recordset& entries, unsigned read, EventFilter keep) : m_rs(entries) {
    namespace col = db::athletes::col;
    const int idCol = m_rs.fieldIndex(col::id);
    const int nameCol = m_rs.fieldIndex(col::name);
    const int unitCol = m_rs.fieldIndex(col::unit);
    const int groupCol = m_rs.fieldIndex(col::group);
    const int eventCol = m_rs.fieldIndex(col::event);
    std::vector<std::pair<int, vb::Variant EntryRow::*>> results;
    // Columns are looked up once, before the rows. One that the recordset lacks is left out, and
    // its member stays Empty.
    for (const ColumnSlot& slot : resultSlots())
        if ((read & slot.bit) && fieldOf(m_rs, slot) >= 0)
            results.emplace_back(fieldOf(m_rs, slot), slot.member);
    const auto cell = [](std::span<const vb::Variant> values, int column) -> meet::Cell {
        return column < 0 ? std::nullopt : meet::cellOf(values[size_t(column)]);
    };
    const int n = m_rs.recordCount();
    m_rows.reserve(size_t(n));
    for (int r = 0; r < n; ++r) {
        // The cells are read where the recordset holds them; only those kept are copied.
        const std::span<const vb::Variant> values = m_rs.viewRowValues(r);
        // The filter runs before a row is added, so indexes here can differ from view rows.
        // Without an event column it is given Null.
        if (keep && !keep(eventCol < 0 ? vb::Variant::null() : values[size_t(eventCol)])) continue;
        EntryRow& row = m_rows.emplace_back();
        row.event = cell(values, eventCol);
        row.id = cell(values, idCol);
        row.name = cell(values, nameCol);
        row.unit = cell(values, unitCol);
        row.group = cell(values, groupCol);
        // The bookmark ties this copy to its record, whatever sort the recordset is given later.
        row.bookmark = m_rs.viewBookmark(r);
        // Must follow the event, group and name cells, which it trims into the stored copies.
        row.trimOnce();
        for (const auto& [column, member] : results)
            row.*member = values[size_t(column)];
    }
}

void EntryRows::readResults(int i, unsigned columns) {
    EntryRow& row = m_rows[size_t(i)];
    // The view may have been sorted since the row was read, so its present position is found by
    // bookmark. A row no longer in the view keeps the values it has.
    const int viewRow = m_rs.viewRowOfBookmark(row.bookmark);
    if (viewRow < 0) return;
    const std::span<const vb::Variant> values = m_rs.viewRowValues(viewRow);
    for (const ColumnSlot& slot : resultSlots())
        if (columns & slot.bit)
            if (const int field = fieldOf(m_rs, slot); field >= 0) row.*slot.member = values[size_t(field)];
}

std::vector<int> EntryRows::sortedBy(const QString& sort) {
    m_rs.setSort(sort);
    // Built at the first sort and reused, which holds as long as rows are neither added nor moved
    // after reading.
    if (m_byBookmark.isEmpty()) {
        m_byBookmark.reserve(qsizetype(m_rows.size()));
        for (int i = 0; i < size(); ++i)
            m_byBookmark.insert(m_rows[size_t(i)].bookmark, i);
    }
    std::vector<int> order;
    order.reserve(size_t(m_rs.recordCount()));
    // If the rows were read with bookmarks 5, 7, 9 and the sorted view runs 9, 8, 5, 7, the answer
    // is 2, -1, 0, 1.
    for (int r = 0; r < m_rs.recordCount(); ++r)
        order.push_back(m_byBookmark.value(m_rs.viewBookmark(r), -1));
    return order;
}

void EntryRows::write(unsigned columns) {
    // With no rows read, the recordset is not moved at all.
    if (m_rows.empty()) return;
    std::vector<int> fields;
    std::vector<vb::Variant EntryRow::*> members;
    for (const ColumnSlot& slot : resultSlots()) {
        if (!(columns & slot.bit)) continue;
        fields.push_back(fieldOf(m_rs, slot));
        members.push_back(slot.member);
    }
    // Fields, members and values run parallel; the one buffer is refilled for each touched row.
    std::vector<vb::Variant> values(fields.size());
    for (const EntryRow& row : m_rows) {
        if (!row.touched) continue;
        for (size_t i = 0; i < members.size(); ++i)
            values[i] = row.*members[i];
        // A rerun gives most rows what they hold already: only what changed becomes pending, so the commit
        // writes only the rows and columns that changed.
        m_rs.setRowValues(row.bookmark, fields, values);
    }
    // Where a walk over every row leaves the recordset, and every grid bound to it.
    m_rs.moveLast();
    m_rs.moveNext();
}

// ---- lanes ----

LaneOwners::LaneOwners(const Finals& finals, const std::vector<EntryRow>& rows, const HeatsOf& heats) {
    // The named lanes of the finals' rows an entry takes lanes in, whose each is by the one door.
    const FinalRow* const first = finals.rows().data();
    std::vector<bool> asked(finals.rows().size(), false);
    // Marks each heat by its distance from the first row, so the spans must come from this same
    // Finals object. An entry without a name asks for no heat.
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].name)
            for (const FinalRow* f : heats[i])
                asked[size_t(f - first)] = true;
    const size_t heatsAsked = size_t(std::count(asked.begin(), asked.end(), true));
    std::vector<meet::HeatLane> lanes;
    // Runs parallel to the lanes list: the same index gives the heat and lane number to hand out
    // once the owner is known.
    std::vector<Lane> at;
    lanes.reserve(heatsAsked * size_t(db::heat::laneCount));
    at.reserve(lanes.capacity());
    for (size_t n = 0; n < finals.rows().size(); ++n) {
        if (!asked[n]) continue;
        const FinalRow& f = finals.rows()[n];
        for (int k = 1; k <= int(f.lanes.size()); ++k) {
            const FinalLane& lane = f.lanes[size_t(k - 1)];
            if (lane.name.isNull()) continue;
            lanes.push_back({f.event, f.group, f.round, f.heatNumber, k, lane.trimmedName,
                             meet::cellOf(lane.code), meet::cellOf(lane.unit)});
            at.push_back({&f, k});
        }
    }
    meet::LaneOwnership owned = meet::laneOwnership(rows, lanes);
    // Each entry's lanes in the order of the finals' rows and their lanes, which is the order of its heats:
    // counted per entry, then set in place.
    m_first.assign(rows.size() + 1, 0);
    // Each count goes one slot past its entry, so that summing turns counts into starts. Owners 2,
    // 0, 2, -1 over three entries give 0, 1, 0, 2, then 0, 1, 1, 3: entry 0 has one lane, entry 1
    // none, entry 2 two.
    for (const int owner : owned.owners)
        if (owner >= 0) ++m_first[size_t(owner) + 1];
    for (size_t i = 0; i < rows.size(); ++i)
        m_first[i + 1] += m_first[i];
    m_lanes.resize(m_first.back());
    // A separate copy moves forward as lanes are placed, because the starts themselves are still
    // needed to cut out each entry's lanes.
    std::vector<size_t> next(m_first.begin(), m_first.end() - 1);
    for (size_t n = 0; n < lanes.size(); ++n)
        if (const int owner = owned.owners[n]; owner >= 0) m_lanes[next[size_t(owner)]++] = at[n];
    m_lines = std::move(owned.lines);
    m_lineOf = std::move(owned.lineOf);
}

QStringList LaneOwners::sharedLines(const std::vector<bool>& concerned) const {
    if (concerned.empty()) return m_lines;
    QStringList lines;
    // Line texts and the entries they name share one index.
    for (size_t i = 0; i < m_lineOf.size(); ++i)
        if (meet::concernsAny(m_lineOf[i].entries, concerned)) lines << m_lines[qsizetype(i)];
    return lines;
}

std::vector<int> LaneOwners::sharedEntries() const {
    std::vector<int> entries;
    for (const meet::LaneOwnership::Line& line : m_lineOf)
        entries.insert(entries.end(), line.entries.begin(), line.entries.end());
    // Duplicates are removed only when adjacent, so sorting comes first: lines naming 4, 1 and 1,
    // 6 give 1, 4, 6.
    std::sort(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end()), entries.end());
    return entries;
}

// ---- commit ----

bool commitEntries(ado::Recordset& entries, ui::Asking& asking) {
    // Only a vb::Error is told and turned into false; any other exception passes on to the caller.
    try {
        entries.updateBatch();
        return true;
    } catch (const vb::Error& e) {
        asking.tell(u"运动员成绩未能存入数据库：\n"_s + e.description() +
                    u"\n\n所有修改仍保留在表内，请改正后再保存。"_s);
        return false;
    }
}

bool isNoneOrZero(const vb::Variant& v) {
    if (v.isMissing()) return true;
    if (v.isText()) {
        const meet::ResultReading reading = meet::readResult(v.rawText());
        // A text that cannot be read as a result counts as none when its leading number is 0, as
        // for "abc"; a readable one only when it is a missing result.
        return reading.isInvalid() ? vb::val(vb::trim(v.rawText())) == 0.0 : reading.isMissing();
    }
    return v.number() == 0.0;
}

} // namespace scoring
