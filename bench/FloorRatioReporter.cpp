/*
 * Gathers each benchmark result under a normalised run name and, when the run ends, sets every
 * floor beside its figure. ReportRuns lets the console print a batch first, then stores its time,
 * memory and counts of work in maps that share that name as key. Finalize reads the maps and
 * prints either the ratio table or the comparison of work, as the mode says. Faults come from both
 * steps, so their list is complete only after Finalize.
 */
#include "FloorRatioReporter.h"
#include "RunName.h"

#include <cstdio>
#include <ostream>

#include <unistd.h>

namespace {

constexpr const char* memoryCounter = "anon_MiB";

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A counter that measures (memory, a time, a rate) rather than counts the work done.
bool isMeasure(const std::string& name, const benchmark::Counter& counter) {
    // "kept_MiB" and any rate are left out of the work, while "cells" and "file_cells" stay in and
    // must agree between a figure and its floor.
    return endsWith(name, "_MiB") || endsWith(name, "_ms") || (counter.flags & benchmark::Counter::kIsRate);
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

// Fifteen significant digits without trailing zeros, so a count of 50000 prints as "50000" and not
// in exponent form.
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

} // namespace

FloorRatioReporter::FloorRatioReporter(Mode mode)
    : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), m_mode(mode) {}

void FloorRatioReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred) {
            // A stopped run leaves a fault but no time. Its partner then finds no entry for it,
            // and reportWork adds a second fault when the stopped run was the figure.
            m_faults.push_back(run.benchmark_name() + " stopped: " + run.error_message);
            continue;
        }
        // A run without iterations has no time per iteration, and the division below would be by
        // zero.
        if (run.iterations == 0) continue;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        // The run name carries no aggregate suffix, so the median, reported after its repetitions,
        // overwrites their values under the same key. A mean or deviation let through would do the
        // same.
        if (run.run_type == Run::RT_Aggregate && !median) continue;
        const std::string name = RunName(run.run_name.str()).text();
        // Asked before the time is stored, since the assignment below creates the key and the name
        // would then never enter the order.
        if (!m_seconds.count(name)) m_order.push_back(name);
        m_seconds[name] = run.real_accumulated_time / double(run.iterations);
        if (const auto memory = run.counters.find(memoryCounter); memory != run.counters.end())
            m_mebibytes[name] = memory->second.value;
        for (const auto& [counter, value] : run.counters)
            if (!isMeasure(counter, value)) m_work[name][counter] = value.value;
    }
}

void FloorRatioReporter::Finalize() {
    std::ostream& out = GetOutputStream();
    if (m_mode == Mode::Smoke)
        reportWork(out);
    else
        reportRatios(out);
    ConsoleReporter::Finalize();
}

void FloorRatioReporter::reportRatios(std::ostream& out) {
    bool header = false;
    for (const std::string& floorName : m_order) {
        const RunName run(floorName);
        const std::string figure = run.partnerText();
        // A floor whose figure has no time, because a filter left it out or it stopped, is passed
        // over here without a fault.
        if (!run.isFloor() || !m_seconds.count(figure)) continue;
        // The header waits for the first pair, so a run without pairs prints no empty table.
        if (!header) {
            char line[160];
            std::snprintf(line, sizeof line, "\n%-40s %14s %14s %8s\n", "figure beside its floor", "figure",
                          "floor", "ratio");
            out << line << std::string(79, '-') << '\n';
            header = true;
        }
        // Memory is compared only when both runs report it, otherwise time is. A figure of 6 ms
        // over a floor of 4 ms shows as 1.50x.
        const bool memory = m_mebibytes.count(figure) && m_mebibytes.count(floorName);
        const double f = memory ? m_mebibytes[figure] : m_seconds[figure];
        const double floor = memory ? m_mebibytes[floorName] : m_seconds[floorName];
        char line[160];
        std::snprintf(line, sizeof line, "%-40s %14s %14s %7.2fx\n", figure.c_str(),
                      (memory ? mebibytes(f) : milliseconds(f)).c_str(),
                      (memory ? mebibytes(floor) : milliseconds(floor)).c_str(), f / floor);
        out << line;
    }
}

void FloorRatioReporter::reportWork(std::ostream& out) {
    out << "\nthe work of each figure beside its floor's\n" << std::string(79, '-') << '\n';
    int pairs = 0;
    for (const std::string& floorName : m_order) {
        const RunName run(floorName);
        if (!run.isFloor()) continue;
        const std::string figure = run.partnerText();
        if (!m_seconds.count(figure)) {
            m_faults.push_back(floorName + " ran without its figure " + figure);
            continue;
        }
        ++pairs;
        // The subscript makes an empty map for a run that reported no work, and a std::map keeps
        // this reference valid when the next line inserts another.
        const std::map<std::string, double>& mine = m_work[figure];
        const std::map<std::string, double>& floors = m_work[floorName];
        int shared = 0;
        std::string line = figure;
        for (const auto& [counter, value] : mine) {
            const auto other = floors.find(counter);
            if (other == floors.end()) continue;
            ++shared;
            line += "  " + counter + " " + number(value);
            // Compared exactly: 5000 cells against 4999 print as "cells 5000 (floor 4999)" and add
            // a fault.
            if (other->second != value) {
                line += " (floor " + number(other->second) + ")";
                m_faults.push_back(figure + " and its floor count " + counter +
                                   " differently: " + number(value) + " and " + number(other->second));
            }
        }
        // Without this a pair with no counter in common would pass, although nothing had been
        // compared.
        if (shared == 0) {
            line += "  no count of its work shared with its floor";
            m_faults.push_back(figure + " and its floor report no count of the work they share");
        }
        out << line << '\n';
    }
    // Repetitions and their median count as one run here, since the order holds each name once.
    out << '\n' << m_order.size() << " runs, " << pairs << " figures beside their floors: ";
    if (m_faults.empty()) {
        out << "every benchmark ran to its end, every figure did its floor's work\n";
        return;
    }
    out << m_faults.size() << " faults\n";
    for (const std::string& fault : m_faults)
        out << "  " << fault << '\n';
}
