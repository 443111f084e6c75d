/*
 * Builds heat numbers from a counter the caller has already advanced; nothing is remembered
 * between calls.
 */
#include "arrangement/HeatNumber.h"

#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace arrangement::HeatNumber {

namespace {
QString withSpecial(QString number, bool special) {
    if (special) number += u"SP"_s;
    return number;
}
} // namespace

QString balanced(int counter, bool subEvent, bool special) {
    // Both marks can meet: counter 4 of a special sub-event heat gives QN004SP, where subEvent
    // gives QN04SP.
    return withSpecial((subEvent ? u"QN"_s : QString()) + vb::zeroPad(counter, 3), special);
}

QString ordinary(int counter, bool special) {
    return withSpecial(vb::zeroPad(counter, 3), special);
}

QString subEvent(int counter, bool special) {
    return withSpecial(u"QN"_s + vb::zeroPad(counter, 2), special);
}

} // namespace arrangement::HeatNumber
