// The benchmark program: Google Benchmark's own command line, with each figure's ratio to its floor
// printed at the end.
//
// With --smoke (./test runs it so) every benchmark the filter names runs once, at its smallest size: a
// figure and its floor at the smallest size both run at. The run fails when a benchmark stops, or a figure
// and its floor count their work differently (FloorRatioReporter); their times are not judged.

#include "FloorRatioReporter.h"
#include "RunName.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Takes --smoke out of the arguments; true when it was there.
bool takeSmoke(int& argc, char** argv) {
    const auto end =
        std::remove_if(argv + 1, argv + argc, [](const char* a) { return !std::strcmp(a, "--smoke"); });
    const bool found = end != argv + argc;
    argc = int(end - argv);
    return found;
}

// Google Benchmark's options as the command line would give them.
void setOptions(std::vector<std::string> options, const char* program) {
    std::vector<char*> argv{const_cast<char*>(program)};
    for (std::string& o : options)
        argv.push_back(o.data());
    int argc = int(argv.size());
    benchmark::Initialize(&argc, argv.data());
    if (benchmark::ReportUnrecognizedArguments(argc, argv.data())) std::exit(1);
}

// The runs the filter names, as "BM_X/1000/iterations:5".
std::vector<std::string> listedRuns(const char* program) {
    setOptions({"--benchmark_list_tests=true"}, program);
    std::ostringstream listed;
    benchmark::ConsoleReporter lister;
    lister.SetOutputStream(&listed);
    benchmark::RunSpecifiedBenchmarks(&lister);
    std::vector<std::string> runs;
    std::istringstream lines(listed.str());
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) runs.push_back(line);
    return runs;
}

// Of each benchmark the run of its smallest arguments; a figure and its floor at the smallest arguments
// both have, where they have any in common, so that they are compared.
std::vector<std::string> smallestRuns(const std::vector<std::string>& listed) {
    std::map<std::string, std::vector<std::pair<RunName, std::string>>> byBenchmark;
    for (const std::string& run : listed) {
        RunName name(run);
        byBenchmark[name.benchmark].emplace_back(std::move(name), run);
    }
    std::vector<std::string> chosen;
    for (const auto& [benchmark, runs] : byBenchmark) {
        std::set<std::vector<long>> shared;
        if (const auto other = byBenchmark.find(runs.front().first.partner()); other != byBenchmark.end())
            for (const auto& mine : runs)
                for (const auto& theirs : other->second)
                    if (mine.first.arguments == theirs.first.arguments) shared.insert(mine.first.arguments);
        const std::pair<RunName, std::string>* smallest = nullptr;
        for (const auto& run : runs)
            if ((shared.empty() || shared.count(run.first.arguments)) &&
                (!smallest || run.first.arguments < smallest->first.arguments))
                smallest = &run;
        chosen.push_back(smallest->second);
    }
    return chosen;
}

// Every run of `runs` and no other, by a filter naming each.
std::string filterOf(const std::vector<std::string>& runs) {
    std::string filter = "^(";
    for (const std::string& run : runs)
        filter += (filter.size() > 2 ? "|" : "") + run;
    return filter + ")$";
}

} // namespace

int main(int argc, char** argv) {
    const bool smoke = takeSmoke(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The printer measures its texts with the fonts of a GUI application; windows are made offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!smoke) {
        FloorRatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::Shutdown();
        return 0;
    }
    const std::vector<std::string> runs = smallestRuns(listedRuns(argv[0]));
    if (runs.empty()) {
        std::fputs("the filter names no benchmark\n", stderr);
        return 1;
    }
    // One iteration each where a benchmark does not fix its own count, once, in registration order.
    setOptions({"--benchmark_list_tests=false", "--benchmark_min_time=0", "--benchmark_repetitions=1",
                "--benchmark_enable_random_interleaving=false"},
               argv[0]);
    FloorRatioReporter reporter(FloorRatioReporter::Mode::Smoke);
    benchmark::RunSpecifiedBenchmarks(&reporter, filterOf(runs));
    benchmark::Shutdown();
    return reporter.faults().empty() ? 0 : 1;
}
