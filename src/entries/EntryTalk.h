#pragma once

// How the entries operations talk to the user: a Yes/No question, an OK message, an input box, all
// through the program's one dialog host, with the application's title.

#include <QString>

namespace entries {

// True for Yes.
bool ask(const QString& question);
void tell(const QString& message);
// The typed text, untrimmed; Cancel gives "".
QString askText(const QString& prompt, const QString& title = {}, const QString& defaultText = {});

} // namespace entries
