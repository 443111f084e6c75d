/*
 * Copies athlete entries into plain EntryRow values, from either a recordset's view or a forward
 * reader of stored rows. Both paths look up the column positions once, then pass each value
 * through cellOf, so a Null and a column that was not selected come out alike as nullopt.
 */
#include "meet/EntryRow.h"

#include "db/TableAthletes.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/RowReader.h"
#include "platform/vb/Runtime.h"
#include "platform/vb/Variant.h"

namespace meet {

Cell cellOf(const vb::Variant& value) {
    // Tested before text() so that Null stays apart from the empty text.
    if (value.isMissing()) return std::nullopt;
    return value.text();
}

Cell trimmed(const Cell& c) {
    if (!c) return std::nullopt;
    return vb::trim(*c);
}

QString trimmedText(const Cell& c) {
    return c ? vb::trim(*c) : QString();
}

// The order of these positions is the one row() counts on, from m_columns[0] for the ID to
// m_columns[5] for the sex. The recordset is held by reference and must outlive the reader.
EntryReader::EntryReader(const ado::Recordset& entries)
    : m_entries(entries), m_columns{entries.fieldIndex(db::athletes::col::id),
                                    entries.fieldIndex(db::athletes::col::name),
                                    entries.fieldIndex(db::athletes::col::unit),
                                    entries.fieldIndex(db::athletes::col::group),
                                    entries.fieldIndex(db::athletes::col::event),
                                    entries.fieldIndex(db::athletes::col::sex)} {}

EntryRow EntryReader::row(int viewRow) const {
    return {cell(viewRow, m_columns[0]), cell(viewRow, m_columns[1]), cell(viewRow, m_columns[2]),
            cell(viewRow, m_columns[3]), cell(viewRow, m_columns[4]), cell(viewRow, m_columns[5])};
}

Cell EntryReader::cell(int viewRow, int column) const {
    return column < 0 ? std::nullopt : cellOf(m_entries.viewValue(viewRow, column));
}

std::vector<EntryRow> entryRows(const ado::Recordset& entries) {
    const EntryReader reader(entries);
    std::vector<EntryRow> rows;
    rows.reserve(static_cast<size_t>(entries.recordCount()));
    for (int r = 0; r < entries.recordCount(); ++r)
        rows.push_back(reader.row(r));
    return rows;
}

std::vector<EntryRow> entryRows(ado::RowReader&& entries) {
    // std::move only passes the reference on; the caller's reader is read in place until next()
    // gives false.
    return entryRows(std::move(entries), [](const ado::StoredCell&) { return true; });
}

std::vector<EntryRow> entryRows(ado::RowReader&& entries,
                                const std::function<bool(const ado::StoredCell& name)>& keep) {
    namespace col = db::athletes::col;
    const int id = entries.fieldIndex(col::id), name = entries.fieldIndex(col::name),
              unit = entries.fieldIndex(col::unit), group = entries.fieldIndex(col::group),
              event = entries.fieldIndex(col::event), sex = entries.fieldIndex(col::sex);
    const auto plain = [&entries](int column) -> Cell {
        return column < 0 ? std::nullopt : cellOf(entries.value(column));
    };
    const auto shared = [&entries](int column) -> Cell {
        return column < 0 ? std::nullopt : cellOf(entries.sharedValue(column));
    };
    std::vector<EntryRow> rows;
    // The name is judged from its stored cell before the row's texts are made; without a name
    // column, keep is not asked and every row stays.
    while (entries.next())
        if (name < 0 || keep(entries.cell(name)))
            rows.push_back({plain(id), plain(name), shared(unit), shared(group), shared(event), shared(sex)});
    return rows;
}

} // namespace meet
