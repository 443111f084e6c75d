/*
 * Reads a sex from the characters of a text and compares two such readings, so that an unclear
 * text on either side never makes a contradiction.
 */
#include "meet/GroupSex.h"

namespace meet {

Sex sexSaid(const QString& text) {
    const bool male = text.contains(u'男');
    const bool female = text.contains(u'女');
    if (male == female) return Sex::Neither;
    return male ? Sex::Male : Sex::Female;
}

bool contradictsGroup(const QString& sex, const QString& group) {
    const Sex entry = sexSaid(sex);
    const Sex groupSex = sexSaid(group);
    return entry != Sex::Neither && groupSex != Sex::Neither && entry != groupSex;
}

} // namespace meet
