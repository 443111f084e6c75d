#pragma once

// The recordset filters of one to five conditions: field = 'value' joined by " and ", values compared as
// data. Each sets the filter of the recordset it is handed and returns that recordset.

#include <QString>

namespace ado {

class Recordset;

Recordset& FilterOn1(Recordset& rs, const QString& f1, const QString& v1);
Recordset& FilterOn2(Recordset& rs, const QString& f1, const QString& v1, const QString& f2,
                     const QString& v2);
Recordset& FilterOn3(Recordset& rs, const QString& f1, const QString& v1, const QString& f2,
                     const QString& v2, const QString& f3, const QString& v3);
Recordset& FilterOn4(Recordset& rs, const QString& f1, const QString& v1, const QString& f2,
                     const QString& v2, const QString& f3, const QString& v3, const QString& f4,
                     const QString& v4);
Recordset& FilterOn5(Recordset& rs, const QString& f1, const QString& v1, const QString& f2,
                     const QString& v2, const QString& f3, const QString& v3, const QString& f4,
                     const QString& v4, const QString& f5, const QString& v5);

} // namespace ado
