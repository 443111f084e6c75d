/*
 * Keeps one flag that start() sets, remove() clears and isActive() reports; start() uses no
 * argument but err.
 */
#include "platform/skin/Skin.h"

namespace skin {

namespace {
bool g_active = false;
} // namespace

int start(const QString&, int, const QString&, int, int, int* err) {
    g_active = true;
    if (err) *err = 0;
    return 0;
}

void remove() {
    g_active = false;
}

bool isActive() {
    return g_active;
}

} // namespace skin
