/*
 * Keeps one text line per failed step, in the order noted, and joins them under a heading on
 * request.
 */
#include "platform/vb/SkippedSteps.h"

using namespace Qt::StringLiterals;

namespace vb {

void SkippedSteps::note(const QString& what, const Error& error) {
    // An error with an empty description falls back to its number's standard text.
    note(what,
         error.description().isEmpty() ? Error::standardDescription(error.number()) : error.description());
}

void SkippedSteps::note(const QString& what, const QString& reason) {
    m_lines << (reason.isEmpty() ? what : what + u"："_s + reason);
}

QString SkippedSteps::report(const QString& heading) const {
    // A message box holds a screenful: the rest is counted.
    constexpr int shown = 20;
    QStringList lines = m_lines.mid(0, shown);
    // With 23 lines noted, 20 are listed and this adds "……另有 3 项".
    if (m_lines.size() > shown) lines << u"……另有 %1 项"_s.arg(m_lines.size() - shown);
    return heading + u'\n' + lines.join(u'\n');
}

} // namespace vb
