#pragma once

// The statements of a walk that failed and were skipped, each noted with what it was for and why, so the
// walk's end can tell the user what is missing instead of passing over it without a word.
//
//   vb::SkippedSteps skipped;
//   skipped.run(u"第 3 行的编码"_s, [&] { athletes.setValue(col::id, id); });
//   if (!skipped.isEmpty()) asking.tell(skipped.report(u"以下内容未能写入："_s));

#include "platform/vb/Error.h"

#include <QString>
#include <QStringList>

namespace vb {

class SkippedSteps {
public:
    // Runs one statement; a vb::Error is noted with `what` and its reason and goes no further. False when
    // the statement failed. Any other exception propagates.
    template <class F> bool run(const QString& what, F&& statement) {
        try {
            statement();
            return true;
        } catch (const Error& e) {
            note(what, e);
            return false;
        }
    }

    void note(const QString& what, const Error& error);
    void note(const QString& what, const QString& reason);

    bool isEmpty() const { return m_lines.isEmpty(); }
    int count() const { return static_cast<int>(m_lines.size()); }

    // The heading, then one line per skipped step ("what：reason"); past the first 20 lines, how many more.
    QString report(const QString& heading) const;

private:
    QStringList m_lines;
};

} // namespace vb
