/*
 * Packs loose field and value arguments into a list of FilterTerm pairs and passes it to
 * Recordset::setFilter, so no filter text is put together here.
 */
#include "platform/ado/RecordsetFilters.h"

#include "platform/ado/Recordset.h"

#include <vector>

namespace ado {

namespace {

// Takes the list by value, so the temporary built from a caller's braces is moved on to setFilter.
// The result is the caller's own rs, not a copy.
Recordset& filterOn(Recordset& rs, std::vector<FilterTerm> terms) {
    rs.setFilter(std::move(terms));
    return rs;
}

} // namespace

Recordset& FilterOn1(Recordset& rs, const QString& f1, const QString& v1) {
    return filterOn(rs, {{f1, v1}});
}

Recordset& FilterOn2(Recordset& rs, const QString& f1, const QString& v1, const QString& f2,
                     const QString& v2) {
    // Pairs keep the argument order: "a", "1", "b", "2" become {a, 1} and {b, 2}. Since all are
    // QString, a swapped field and value still compiles.
    return filterOn(rs, {{f1, v1}, {f2, v2}});
}

Recordset& FilterOn3(Recordset& rs, const QString& f1, const QString& v1, const QString& f2,
                     const QString& v2, const QString& f3, const QString& v3) {
    return filterOn(rs, {{f1, v1}, {f2, v2}, {f3, v3}});
}

Recordset& FilterOn4(Recordset& rs, const QString& f1, const QString& v1, const QString& f2,
                     const QString& v2, const QString& f3, const QString& v3, const QString& f4,
                     const QString& v4) {
    return filterOn(rs, {{f1, v1}, {f2, v2}, {f3, v3}, {f4, v4}});
}

Recordset& FilterOn5(Recordset& rs, const QString& f1, const QString& v1, const QString& f2,
                     const QString& v2, const QString& f3, const QString& v3, const QString& f4,
                     const QString& v4, const QString& f5, const QString& v5) {
    return filterOn(rs, {{f1, v1}, {f2, v2}, {f3, v3}, {f4, v4}, {f5, v5}});
}

} // namespace ado
