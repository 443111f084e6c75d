/*
 * Forwards each call to whatever dialog host is current at that moment and keeps no state; any
 * answer other than Yes counts as false.
 */
#include "entries/EntryTalk.h"

#include "platform/ui/Dialogs.h"

namespace entries {

bool ask(const QString& question) {
    return ui::Dialogs::current().msgBox(question, ui::MsgButtons::YesNo) == ui::msg::Yes;
}

void tell(const QString& message) { ui::Dialogs::current().msgBox(message); }

QString askText(const QString& prompt, const QString& title, const QString& defaultText) {
    return ui::Dialogs::current().inputBox(prompt, title, defaultText);
}

} // namespace entries
