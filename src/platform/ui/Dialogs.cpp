/*
 * Keeps one process-wide pointer to the dialogs in force and routes the free msgBox and
 * CommonDialog::showSave through it. Dialogs::install has to come before either, because
 * Dialogs::current throws while the pointer is null. Separately, qtFilter rewrites common-dialog
 * filters into the form Qt reads.
 */
#include "platform/ui/Dialogs.h"

#include <stdexcept>

namespace ui {

namespace {
Dialogs* g_current = nullptr;

class NoProgress final : public Progress {
public:
    void setStep(int, const QString&) override {}
    bool cancelled() override { return false; }
};
} // namespace

std::unique_ptr<Progress> Dialogs::progress(const QString&, int) {
    return std::make_unique<NoProgress>();
}

Dialogs& Dialogs::current() {
    if (!g_current) throw std::logic_error("no dialogs installed");
    return *g_current;
}

// Handing back the old pointer lets a caller reinstall it later.
Dialogs* Dialogs::install(Dialogs* d) {
    Dialogs* previous = g_current;
    g_current = d;
    return previous;
}

bool Dialogs::installed() {
    return g_current != nullptr;
}

int msgBox(const QString& text, MsgButtons buttons, const QString& caption) {
    return Dialogs::current().msgBox(text, buttons, caption);
}

QString CommonDialog::showSave(const QString& title, const QString& filter) {
    const QString chosen = Dialogs::current().saveFile(title, filter, m_fileName);
    if (!chosen.isEmpty()) m_fileName = chosen;
    return chosen;
}

QString qtFilter(const QString& vbFilter) {
    const QStringList parts = vbFilter.split(QLatin1Char('|'));
    QStringList out;
    // Steps over description and pattern pairs; a last part without a partner is left out, so
    // "A|*.a;*.b|B" becomes "A (*.a *.b)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // "文本文件(*.txt)" already names its pattern; Qt reads the last parenthesised part.
        if (!description.contains(QLatin1Char('(')))
            description += QStringLiteral(" (") + patterns + QLatin1Char(')');
        out << description;
    }
    // Text without "|" forms no pair and is passed on unchanged.
    if (out.isEmpty() && !vbFilter.isEmpty()) out << vbFilter;
    return out.join(QStringLiteral(";;"));
}

QString appTitle() {
    return QStringLiteral(KESTRUNE_APP_TITLE);
}

} // namespace ui
