/*
 * Joins the path and the reason into one message and throws it.
 */
#include "platform/excel/ReadFailure.h"

using namespace Qt::StringLiterals;

namespace excel {

void failToRead(const QString& path, const QString& reason, int number) {
    throw vb::Error(number, u"无法读取工作簿 "_s + path + u"："_s + reason);
}

} // namespace excel
