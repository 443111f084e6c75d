#pragma once

// How long a test waits for what a sound program does in a moment: a tool or a program to end, a server to
// listen, a signal to arrive. Long enough that a loaded two-core machine never reaches it and only a hang
// does; the wait ends as soon as the thing happens.

namespace testsupport {

constexpr int HangMs = 300'000;

} // namespace testsupport
