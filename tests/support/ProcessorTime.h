#pragma once

#include <ctime>

// The processor time this test program has spent, all its threads together, since the clock was made. A
// runaway (a pass over every row for each row, a layout that never settles) spends it; a busy machine, which
// stretches the wall clock many times over, hardly changes it. A hang spends none: CTest's timeout ends that.

namespace testsupport {

class ProcessorClock {
public:
    ProcessorClock() : m_start(now()) {}
    long long elapsedMs() const { return (now() - m_start) / 1'000'000; }

private:
    static long long now() {
        timespec t{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<long long>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    }
    long long m_start;
};

} // namespace testsupport
