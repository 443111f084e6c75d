#pragma once

// Giving the heap the program freed back to the system, off the window's thread. A trim makes a system
// call for every free block of the heap, whether its pages are still held or were given back before:
// 0.2 to 1 s after a large workbook, too long for a click to wait behind.

namespace shell {

// Gives the freed heap back once the desk has idled a second after the last call, on a thread of its own
// and only when the process grew by enough since the last trim: a run of workbooks is trimmed once, after
// it. Where no event loop of the calling thread can run it later (no application, another thread), the
// trim runs at once, on that thread: no window waits on it.
void trimFreedMemoryWhenIdle();

// Gives the freed heap back now, on a thread of its own (what the start read and let go, once the
// window stands).
void trimFreedMemoryNow();

// Starts a trim still waiting for the idle desk at once and waits until every trim has ended: for
// measurements that keep it out of what they time, or read the memory after it.
void settleFreedMemory();

} // namespace shell
