#pragma once

// A run's name as Google Benchmark gives it ("BM_SortFloor/50000/iterations:5"), read for what pairs a
// figure with its floor: the benchmark ("BM_SortFloor") and its numeric arguments ({50000}), without what the
// registration adds ("iterations:5", "manual_time"). A benchmark "BM_XFloor" is the floor of "BM_X".

#include <sstream>
#include <string>
#include <vector>

struct RunName {
    std::string benchmark;
    std::vector<long> arguments;

    explicit RunName(const std::string& run) {
        std::istringstream parts(run);
        std::getline(parts, benchmark, '/');
        for (std::string part; std::getline(parts, part, '/');)
            if (!part.empty() && part.find_first_not_of("-0123456789") == std::string::npos)
                arguments.push_back(std::stol(part));
    }

    static constexpr const char* floorSuffix = "Floor";

    bool isFloor() const {
        const std::string suffix(floorSuffix);
        return benchmark.size() > suffix.size() &&
               benchmark.compare(benchmark.size() - suffix.size(), suffix.size(), suffix) == 0;
    }
    // The floor's figure ("BM_Sort"), or the figure's floor ("BM_SortFloor").
    std::string partner() const {
        const std::string suffix(floorSuffix);
        return isFloor() ? benchmark.substr(0, benchmark.size() - suffix.size()) : benchmark + suffix;
    }
    // The benchmark and its arguments: "BM_SortFloor/50000".
    std::string text() const { return textOf(benchmark); }
    // The same run of the partner: "BM_Sort/50000".
    std::string partnerText() const { return textOf(partner()); }

private:
    std::string textOf(const std::string& name) const {
        std::string text = name;
        for (long a : arguments)
            text += '/' + std::to_string(a);
        return text;
    }
};
