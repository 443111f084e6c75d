#include "entries/EntryLookups.h"

#include "db/TableAthletes.h"
#include "db/TableUnits.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

#include <optional>

namespace entries {

namespace {

// The first row, in the recordset's order, whose key column equals the key; nullopt when none.
std::optional<vb::Variant> firstMatch(ado::Recordset& rs, const QString& keyField, const QString& key,
                                      const QString& resultField) {
    if (rs.recordCount() == 0) return std::nullopt;
    rs.moveFirst();
    if (!rs.find(keyField, key)) return std::nullopt;
    return rs.value(resultField);
}

} // namespace

QString idToUnit(ado::Recordset& athletes, const QString& id) {
    const auto unit = firstMatch(athletes, db::athletes::col::id, id, db::athletes::col::unit);
    return unit ? vb::trim(unit->text()) : QString();
}

QString spIDtoName(ado::Recordset& athletes, const QString& id) {
    const auto name = firstMatch(athletes, db::athletes::col::id, id, db::athletes::col::name);
    return name ? vb::trim(name->text()) : QString();
}

QHash<QString, QString> unitCodes(const ado::Recordset& units) {
    QHash<QString, QString> codes;
    if (!units.isOpen()) return codes;
    const int nameCol = units.fieldIndex(db::units::col::name);
    const int codeCol = units.fieldIndex(db::units::col::code);
    // The unit picker lists names trimmed, so entries carry "二中" for a unit stored as " 二中 ": the
    // trimmed name finds the unit too, unless another unit is stored under exactly that text.
    QHash<QString, QString> byTrimmed;
    for (int r = 0; r < units.recordCount(); ++r) {
        const vb::Variant name = units.viewValue(r, nameCol);
        const vb::Variant code = units.viewValue(r, codeCol);
        if (name.isMissing() || code.isMissing()) continue;
        if (!codes.contains(name.text())) codes.insert(name.text(), code.text());
        if (!byTrimmed.contains(vb::trim(name.text()))) byTrimmed.insert(vb::trim(name.text()), code.text());
    }
    for (auto it = byTrimmed.cbegin(); it != byTrimmed.cend(); ++it)
        if (!codes.contains(it.key())) codes.insert(it.key(), it.value());
    return codes;
}

} // namespace entries
