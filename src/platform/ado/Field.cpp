/*
 * Each call is passed to the recordset with the stored position, so range checks, the current-row
 * check and conversion happen there.
 */
#include "platform/ado/Field.h"

#include "platform/ado/Recordset.h"

namespace ado {

QString Field::name() const {
    return m_recordset->fieldName(m_index);
}
ColumnKind Field::kind() const {
    return m_recordset->fieldKind(m_index);
}
vb::Variant Field::value() const {
    return m_recordset->value(m_index);
}
void Field::setValue(const vb::Variant& value) {
    m_recordset->setValue(m_index, value);
}

} // namespace ado
