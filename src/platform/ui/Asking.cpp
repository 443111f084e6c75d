/*
 * Forwards each request to the dialogs current at the moment of the call; ask() takes any answer
 * but Yes as false.
 */
#include "platform/ui/Asking.h"

#include "platform/ui/Dialogs.h"

namespace ui {

bool DialogsAsking::ask(const QString& question) {
    return Dialogs::current().msgBox(question, MsgButtons::YesNo) == msg::Yes;
}

void DialogsAsking::tell(const QString& message) {
    Dialogs::current().msgBox(message);
}

QString DialogsAsking::askText(const QString& prompt, const QString& title, const QString& defaultText) {
    return Dialogs::current().inputBox(prompt, title, defaultText);
}

} // namespace ui
