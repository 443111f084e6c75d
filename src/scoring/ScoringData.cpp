#include "scoring/ScoringData.h"

#include "db/TableAthletes.h"
#include "db/TableHeats.h"
#include "meet/EventCode.h"
#include "meet/ResultText.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace scoring {

// ---- Finals ----

Finals::Finals(std::vector<FinalRow> finals, int heatRows) : m_rows(std::move(finals)), m_heatRows(heatRows) {
    index();
}

Finals Finals::read(const ado::Recordset& rs) {
    namespace heat = db::heat;
    const int eventCol = rs.fieldIndex(heat::col::event);
    const int groupCol = rs.fieldIndex(heat::col::group);
    const int roundCol = rs.fieldIndex(heat::col::round);
    std::vector<FinalRow> finals;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const vb::Variant round = rs.viewValue(r, roundCol);
        const vb::Variant event = rs.viewValue(r, eventCol);
        const vb::Variant group = rs.viewValue(r, groupCol);
        if (event.isNull() || group.isNull()) continue;
        const bool isFinal = round.isText() && round.rawText() == finalRound;
        if (!isFinal && !meet::isSubEntry(event.text())) continue;
        FinalRow row;
        row.event = event.text();
        row.group = group.text();
        row.round = round.text();
        row.heatNumber = rs.viewValue(r, heat::pos::heatNumber).text();
        for (int lane = 1; lane <= heat::laneCount; ++lane) {
            FinalLane& l = row.lanes[size_t(lane - 1)];
            l.name = rs.viewValue(r, heat::pos::name(lane));
            l.result = rs.viewValue(r, heat::pos::result(lane));
            l.code = rs.viewValue(r, heat::pos::code(lane));
            l.place = rs.viewValue(r, heat::pos::place(lane));
        }
        finals.push_back(std::move(row));
    }
    return Finals(std::move(finals), rs.recordCount());
}

double FinalRow::resultOf(int lane) const {
    const QString text = lanes[size_t(lane - 1)].result.text();
    const meet::ResultReading reading = meet::readResult(text);
    // The place is named only for a text that is no result.
    if (reading.isInvalid()) meet::resultValue(text, meet::lanePlace(event, group, round, heatNumber, lane));
    return reading.value;
}

void Finals::index() {
    m_byKey.clear();
    for (int i = 0; i < int(m_rows.size()); ++i)
        m_byKey[{m_rows[size_t(i)].event, m_rows[size_t(i)].group}].push_back(i);
}

std::vector<const FinalRow*> Finals::of(const QString& event, const QString& group) const {
    std::vector<const FinalRow*> out;
    const auto it = m_byKey.constFind({event, group});
    if (it == m_byKey.constEnd()) return out;
    for (int i : *it)
        out.push_back(&m_rows[size_t(i)]);
    return out;
}

// ---- entries ----

namespace {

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

} // namespace

EntryRows::EntryRows(ado::Recordset& entries) : m_rs(entries) {
    const meet::EntryReader reader(m_rs);
    std::array<int, 9> resultCols{};
    for (size_t i = 0; i < resultSlots().size(); ++i)
        resultCols[i] = m_rs.fieldIndex(db::athletes::columns()[size_t(resultSlots()[i].position)].name);
    const int n = m_rs.recordCount();
    m_rows.resize(size_t(n));
    m_byBookmark.reserve(n);
    for (int r = 0; r < n; ++r) {
        EntryRow& row = m_rows[size_t(r)];
        static_cast<meet::EntryRow&>(row) = reader.row(r);
        row.bookmark = m_rs.viewBookmark(r);
        for (size_t i = 0; i < resultSlots().size(); ++i)
            if (resultCols[i] >= 0) row.*(resultSlots()[i].member) = m_rs.viewValue(r, resultCols[i]);
        m_byBookmark.insert(row.bookmark, r);
    }
}

std::vector<int> EntryRows::sortedBy(const QString& sort) {
    m_rs.setSort(sort);
    std::vector<int> order;
    order.reserve(m_rows.size());
    for (int r = 0; r < m_rs.recordCount(); ++r)
        order.push_back(m_byBookmark.value(m_rs.viewBookmark(r), -1));
    return order;
}

void EntryRows::write(unsigned columns) {
    if (m_rows.empty()) return;
    std::vector<std::pair<int, vb::Variant EntryRow::*>> written;
    for (const ColumnSlot& slot : resultSlots())
        if (columns & slot.bit)
            written.emplace_back(m_rs.fieldIndex(db::athletes::columns()[size_t(slot.position)].name),
                                 slot.member);
    for (const EntryRow& row : m_rows) {
        if (!row.touched) continue;
        const int viewRow = m_rs.viewRowOfBookmark(row.bookmark);
        bool current = false;
        for (const auto& [column, member] : written) {
            const vb::Variant& value = row.*member;
            // A rerun gives most rows what they hold already: only what changed becomes pending, so the
            // commit writes only the rows and columns that changed.
            if (viewRow >= 0 && m_rs.viewValue(viewRow, column) == value) continue;
            if (!current) {
                m_rs.setBookmark(row.bookmark);
                current = true;
            }
            m_rs.setValue(column, value);
        }
    }
    // Where a walk over every row leaves the recordset, and every grid bound to it.
    m_rs.moveLast();
    m_rs.moveNext();
}

// ---- lanes ----

LaneOwners::LaneOwners(const std::vector<EntryRow>& rows) {
    // The first entry of each key; a second one makes the key's namesakes.
    QHash<Key, const EntryRow*> first;
    first.reserve(qsizetype(rows.size()));
    for (const EntryRow& row : rows) {
        if (!row.name) continue;
        Key key{row.trimmedEvent(), row.trimmedGroup(), row.trimmedName()};
        const auto seen = first.constFind(key);
        if (seen == first.constEnd()) {
            first.insert(std::move(key), &row);
            continue;
        }
        QStringList& ids = m_namesakeIds[key];
        if (ids.isEmpty()) ids << meet::trimmedText((*seen)->id);
        ids << meet::trimmedText(row.id);
    }
}

bool LaneOwners::owns(const EntryRow& entry, const FinalLane& lane) const {
    if (!entry.name || lane.name.isNull()) return false;
    const QString name = entry.trimmedName();
    if (vb::trim(lane.name.text()) != name) return false;
    if (m_namesakeIds.isEmpty()) return true;
    const auto it = m_namesakeIds.constFind({entry.trimmedEvent(), entry.trimmedGroup(), name});
    if (it == m_namesakeIds.constEnd()) return true;
    const QString code = vb::trim(lane.code.text());
    if (!it->contains(code)) return true;
    return code == meet::trimmedText(entry.id);
}

// ---- commit ----

bool commitEntries(ado::Recordset& entries, ui::Asking& asking) {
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
        return reading.isInvalid() ? vb::val(vb::trim(v.rawText())) == 0.0 : reading.isMissing();
    }
    return v.number() == 0.0;
}

} // namespace scoring
