#include "FloorRatioReporter.h"

#include <cstdio>
#include <ostream>

namespace {

constexpr const char* floorSuffix = "Floor";
constexpr const char* memoryCounter = "anon_MiB";

// "BM_SortFloor/50000" → "BM_Sort/50000"; empty when the run is no floor.
std::string figureOf(const std::string& floorName) {
    const size_t slash = floorName.find('/');
    const std::string base = floorName.substr(0, slash);
    const std::string suffix(floorSuffix);
    if (base.size() <= suffix.size() || base.compare(base.size() - suffix.size(), suffix.size(), suffix) != 0)
        return {};
    return base.substr(0, base.size() - suffix.size()) +
           (slash == std::string::npos ? std::string() : floorName.substr(slash));
}

std::string milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f ms", seconds * 1e3);
    return text;
}

std::string mebibytes(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f MiB", value);
    return text;
}

} // namespace

void FloorRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred || run.iterations == 0) continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (run.run_type == Run::RT_Aggregate && !median) continue;
        const std::string name = run.run_name.str();
        if (!m_seconds.count(name)) m_order.push_back(name);
        m_seconds[name] = run.real_accumulated_time / double(run.iterations);
        if (const auto memory = run.counters.find(memoryCounter); memory != run.counters.end())
            m_mebibytes[name] = memory->second.value;
    }
}

void FloorRatioReporter::Finalize() {
    std::ostream& out = GetOutputStream();
    bool header = false;
    for (const std::string& floorName : m_order) {
        const std::string figure = figureOf(floorName);
        if (figure.empty() || !m_seconds.count(figure)) continue;
        if (!header) {
            char line[160];
            std::snprintf(line, sizeof line, "\n%-40s %14s %14s %8s\n", "figure beside its floor", "figure",
                          "floor", "ratio");
            out << line << std::string(79, '-') << '\n';
            header = true;
        }
        const bool memory = m_mebibytes.count(figure) && m_mebibytes.count(floorName);
        const double f = memory ? m_mebibytes[figure] : m_seconds[figure];
        const double floor = memory ? m_mebibytes[floorName] : m_seconds[floorName];
        char line[160];
        std::snprintf(line, sizeof line, "%-40s %14s %14s %7.2fx\n", figure.c_str(),
                      (memory ? mebibytes(f) : milliseconds(f)).c_str(),
                      (memory ? mebibytes(floor) : milliseconds(floor)).c_str(), f / floor);
        out << line;
    }
    ConsoleReporter::Finalize();
}
