#pragma once

// Combined events in the events window: the numeral and "项" a copy hint names, and the copy of one
// standard event into a 备注.

#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

namespace setup {

// The two characters from the numeral on ("十项"), as the copy hint names them.
QString combinedNumeralAndXiang(const QString& code);

// The copy of a standard event into the 备注 of the current row.
struct NotesAppend {
    QString message; // a refusal, empty when the 备注 is to be written
    QString notes;   // the new 备注
};

// `chosen` is the trimmed standard event; `code` and `notes` are the current row's. A sub-event that the
// 备注 already lists as a whole code is refused; a code that merely contains it (跳高 in 撑竿跳高) is not.
NotesAppend appendSubEvent(const QString& chosen, const vb::Variant& code, const vb::Variant& notes);

// The 28 standard events of the events window's list, in the order shown.
const QStringList& standardEvents();

} // namespace setup
