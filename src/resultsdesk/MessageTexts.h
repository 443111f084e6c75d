#pragma once

// The texts of the send box and the number list beside the main window: how a phrase joins what is
// being written, which characters of a number entry are dialled, and the time of day 附加时间 appends.

#include <QString>
#include <QStringList>

namespace resultsdesk {

// The eleven stored phrases of the phrase list, in their order.
const QStringList& messagePhrases();

// A phrase picked while the send box holds something other than blanks starts a line of its own; into an
// empty or blank box it is appended directly. The box keeps its line breaks as "\n".
QString withPhrase(const QString& sendText, const QString& phrase);

// The digits of a number-list entry, in order; every other character is dropped.
QString dialledDigits(const QString& entry);

// The last eight characters of the date and time as the desk writes them: the time of day with seconds,
// led by a blank when the hour has one digit.
QString timeOfDayTail(const QString& nowText);

} // namespace resultsdesk
