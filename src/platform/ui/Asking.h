#pragma once

// How a walk of the core asks the user: a Yes/No question, an OK message, an input box. The walk takes
// the asking as a parameter and never reaches a window or the global dialogs; the window hands it the
// program's dialogs (DialogsAsking), a test may hand it the scripted ones the same way.

#include <QString>

namespace ui {

class Asking {
public:
    virtual ~Asking() = default;
    // True for Yes.
    virtual bool ask(const QString& question) = 0;
    virtual void tell(const QString& message) = 0;
    // The typed text, untrimmed; Cancel gives "".
    virtual QString askText(const QString& prompt, const QString& title = {},
                            const QString& defaultText = {}) = 0;
};

// The asking through the dialogs in force (ui::Dialogs::current()), with the application's title.
class DialogsAsking final : public Asking {
public:
    bool ask(const QString& question) override;
    void tell(const QString& message) override;
    QString askText(const QString& prompt, const QString& title = {},
                    const QString& defaultText = {}) override;
};

} // namespace ui
