/*
 * Gathers one column's text from the rows of the recordset's view by moving the recordset's own
 * cursor, so the caller's current row is lost.
 */
#include "platform/ado/ColumnTexts.h"

#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

namespace ado {

QStringList columnTexts(Recordset& rs, const QString& column, Blanks blanks) {
    QStringList texts;
    if (rs.recordCount() == 0) return texts;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        QString text = rs.value(column).text();
        switch (blanks) {
        case Blanks::Keep:
            break;
        case Blanks::SkipEmpty:
            // Inside the switch, continue belongs to the for loop: the row is dropped and
            // moveNext() still runs.
            if (text.isEmpty()) continue;
            break;
        case Blanks::SkipBlank:
            if (vb::trim(text).isEmpty()) continue;
            break;
        case Blanks::TrimAndSkip:
            text = vb::trim(text);
            if (text.isEmpty()) continue;
            break;
        }
        texts << text;
    }
    return texts;
}

} // namespace ado
