#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, followed by a table of every figure beside its floor: a benchmark "BM_XFloor/args"
// is the floor of "BM_X/args", and the ratio of their wall-clock times per iteration shows at the end of
// the run. A figure of memory (a counter "anon_MiB" on both runs) is compared by that counter instead.
// With repetitions the medians are compared.
//
// The smoke run (Mode::Smoke) compares the work instead of the time: every counter a figure and its floor
// both report, but those that measure (named "…_MiB" or "…_ms", or a rate), counts the work they share (the
// rows written, the cells in the file) and must be the same on both; a figure and its floor that share no
// such counter, that count differently, or a benchmark that stopped with an error, are faults (faults()).
class FloorRatioReporter : public benchmark::ConsoleReporter {
public:
    enum class Mode { Ratios, Smoke };
    // In colour on a terminal only, so that a kept log reads plainly.
    explicit FloorRatioReporter(Mode mode = Mode::Ratios);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // What the smoke run found wrong, one line each; empty when every benchmark ran to its end and every
    // figure did its floor's work.
    const std::vector<std::string>& faults() const { return m_faults; }

private:
    void reportRatios(std::ostream& out);
    void reportWork(std::ostream& out);

    Mode m_mode;
    std::map<std::string, double> m_seconds;   // per iteration, by run name
    std::map<std::string, double> m_mebibytes; // the counter "anon_MiB", by run name, where a run has it
    std::map<std::string, std::map<std::string, double>> m_work; // the counters of work, by run name
    std::vector<std::string> m_order;                            // run names as first reported
    std::vector<std::string> m_faults;
};
