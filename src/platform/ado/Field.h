#pragma once

#include "platform/ado/ColumnKind.h"
#include "platform/vb/Variant.h"

#include <QString>

namespace ado {

class Recordset;

// One column of a recordset's current row, by name or by position: `rs.field(u"姓名"_s).value()`,
// `rs.field(3) = vb::Variant(u"男"_s)`. A light handle: it reads and writes through the recordset, so
// it always refers to whatever row is current when it is used.
class Field {
public:
    Field(Recordset& recordset, int index) : m_recordset(&recordset), m_index(index) {}
    Field(const Field&) = default;

    int index() const { return m_index; }
    QString name() const;
    ColumnKind kind() const;

    // No current row: vb::Error 3021.
    vb::Variant value() const;
    operator vb::Variant() const { return value(); }

    // Converts as the column requires (see Recordset::setValue).
    void setValue(const vb::Variant& value);
    Field& operator=(const vb::Variant& value) {
        setValue(value);
        return *this;
    }
    // Assigning one field to another copies the value, as `rs!a = rs!b` does.
    Field& operator=(const Field& other) {
        setValue(other.value());
        return *this;
    }

private:
    Recordset* m_recordset;
    int m_index;
};

} // namespace ado
