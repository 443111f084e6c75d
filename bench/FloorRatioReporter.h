#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// The console report, followed by a table of every figure beside its floor: a benchmark "BM_XFloor/args"
// is the floor of "BM_X/args", and the ratio of their wall-clock times per iteration shows at the end of
// the run. A figure of memory (a counter "anon_MiB" on both runs) is compared by that counter instead.
// With repetitions the medians are compared.
class FloorRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::map<std::string, double> m_seconds;   // per iteration, by run name
    std::map<std::string, double> m_mebibytes; // the counter "anon_MiB", by run name, where a run has it
    std::vector<std::string> m_order;          // run names as first reported
};
