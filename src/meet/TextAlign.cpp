/*
 * Both widths go through the runtime's rightAlign, so they pad alike.
 */
#include "meet/TextAlign.h"

#include "platform/vb/Runtime.h"

namespace textalign {

QString RightAlign10(const QString& s) {
    return vb::rightAlign(s, 10);
}
QString RightAlign5(const QString& s) {
    return vb::rightAlign(s, 5);
}

} // namespace textalign
