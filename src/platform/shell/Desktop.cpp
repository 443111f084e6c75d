#include "platform/shell/Desktop.h"

#include <chrono>
#include <thread>

namespace shell {

namespace {

// Used until the program installs the real desktop: opens nothing, sleeps for real.
class PlainDesktop final : public Desktop {
public:
    void openTextFile(const QString&) override {}
    bool openFile(const QString&) override { return false; }
    void sleepMs(int ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

PlainDesktop g_plain;
Desktop* g_current = nullptr;

} // namespace

Desktop& Desktop::current() {
    return g_current ? *g_current : g_plain;
}

Desktop* Desktop::install(Desktop* d) {
    Desktop* previous = g_current;
    g_current = d;
    return previous;
}

} // namespace shell
