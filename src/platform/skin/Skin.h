#pragma once

// The window skin the program starts at start-up and removes at shutdown. Our windows keep the desktop's
// own look, so both calls change nothing on screen; they only mark the skin's life between the two, and
// removing it twice (as leaving through the menu does) is harmless.

#include <QString>

namespace skin {

// Accepts the skin file and options; sets *err (when given) to 0 and returns 0.
int start(const QString& path, int mode, const QString& password, int flags1, int flags2, int* err);
// Ends the skin; harmless when nothing was started or it was already removed.
void remove();
// Whether start() ran without a remove() since.
bool isActive();

} // namespace skin
