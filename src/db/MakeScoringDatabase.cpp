// kestrune_makeqn <database>
//
// Writes dbQN.db, the 24 combined-events points tables, from the published scoring formulas:
//   track  points = floor(A * (B - T)^C), T in seconds
//   jumps  points = floor(A * (M - B)^C), M in centimetres
//   throws points = floor(A * (D - B)^C), D in metres
// Electronic tables step 0.01 s or 0.01 m. Hand-timed tables step 0.1 s and score a hand time as the
// electronic time plus 0.24 s (100 m, 200 m, hurdles) or plus 0.14 s (400 m). Each table runs from the
// weakest performance still worth 1400 points down to the weakest worth at least 1 point, best first.
//
// Performances are counted in whole hundredths (of a second or a metre) and only divided when stored, so
// every stored value is the double nearest its two-decimal text ("10.51", never 10.509999…).

#include "db/TableCombinedScoring.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
namespace qn = db::combinedscoring;

namespace {

enum class Discipline { Track, Jump, Throw };

struct Formula {
    Discipline discipline;
    double a, b, c;
    int stepHundredths; // 1 for electronic tables and field events, 10 for hand-timed tables
    int handHundredths; // added to a hand time before scoring
};

constexpr int topPoints = 1400;

// By table number 1..24, in the order of db::combinedscoring::tableNamesUtf8.
const Formula formulas[qn::tableCount] = {
    {Discipline::Track, 25.4347, 18, 1.81, 1, 0},      // 男子100米
    {Discipline::Track, 25.4347, 18, 1.81, 10, 24},    // 男子100米手计时
    {Discipline::Track, 5.74352, 28.5, 1.92, 1, 0},    // 男子110米栏
    {Discipline::Track, 5.74352, 28.5, 1.92, 10, 24},  // 男子110米栏手计时
    {Discipline::Track, 5.8425, 38, 1.81, 1, 0},       // 男子200米
    {Discipline::Track, 5.8425, 38, 1.81, 10, 24},     // 男子200米手计时
    {Discipline::Track, 1.53775, 82, 1.81, 1, 0},      // 男子400米
    {Discipline::Track, 1.53775, 82, 1.81, 10, 14},    // 男子400米手计时
    {Discipline::Throw, 10.14, 7, 1.08, 1, 0},         // 男子标枪
    {Discipline::Jump, 0.2797, 100, 1.35, 1, 0},       // 男子撑竿跳高
    {Discipline::Throw, 51.39, 1.5, 1.05, 1, 0},       // 男子铅球
    {Discipline::Jump, 0.8465, 75, 1.42, 1, 0},        // 男子跳高
    {Discipline::Jump, 0.14354, 220, 1.40, 1, 0},      // 男子跳远
    {Discipline::Track, 0.03768, 480, 1.85, 1, 0},     // 男子1500米
    {Discipline::Track, 9.23076, 26.7, 1.835, 1, 0},   // 女子100米栏
    {Discipline::Track, 9.23076, 26.7, 1.835, 10, 24}, // 女子100米栏手计时
    {Discipline::Track, 4.99087, 42.5, 1.81, 1, 0},    // 女子200米
    {Discipline::Track, 4.99087, 42.5, 1.81, 10, 24},  // 女子200米手计时
    {Discipline::Track, 0.11193, 254, 1.88, 1, 0},     // 女子800米
    {Discipline::Throw, 15.9803, 3.8, 1.04, 1, 0},     // 女子标枪
    {Discipline::Throw, 56.0211, 1.5, 1.05, 1, 0},     // 女子铅球
    {Discipline::Jump, 1.84523, 75, 1.348, 1, 0},      // 女子跳高
    {Discipline::Jump, 0.188807, 210, 1.41, 1, 0},     // 女子跳远
    {Discipline::Throw, 12.91, 4, 1.10, 1, 0},         // 男子铁饼
};

// Points of a performance of h hundredths (seconds for track, metres in the field).
int points(const Formula& f, long h) {
    double margin = 0;
    switch (f.discipline) {
    case Discipline::Track:
        margin = f.b - static_cast<double>(h + f.handHundredths) / 100.0;
        break;
    case Discipline::Jump:
        margin = static_cast<double>(h) - f.b; // h hundredths of a metre are h centimetres
        break;
    case Discipline::Throw:
        margin = static_cast<double>(h) / 100.0 - f.b;
        break;
    }
    if (margin <= 0) return 0;
    return static_cast<int>(std::floor(f.a * std::pow(margin, f.c)));
}

struct Row {
    double performance;
    int points;
};

// The rows of one table, best performance first.
std::vector<Row> tableRows(const Formula& f) {
    const long step = f.stepHundredths;
    // Every performance on the step grid, from the best that can be thought of to the worst that still
    // scores; points fall steadily along it (track: more seconds; field: fewer hundredths).
    std::vector<long> grid;
    if (f.discipline == Discipline::Track) {
        for (long h = 0; points(f, h) >= 1; h += step)
            grid.push_back(h);
    } else {
        long h = 0;
        while (points(f, h) < topPoints)
            h += step;
        for (; h > 0 && points(f, h) >= 1; h -= step)
            grid.push_back(h);
    }
    std::vector<Row> rows;
    for (long h : grid) {
        const int p = points(f, h);
        if (p >= topPoints) {
            // Only the weakest performance worth the top points starts the table.
            rows.clear();
        }
        rows.push_back({static_cast<double>(h) / 100.0, p});
    }
    return rows;
}

bool exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK) return true;
    std::cerr << "kestrune_makeqn: " << (message ? message : "failed") << "\n";
    sqlite3_free(message);
    return false;
}

bool writeTables(sqlite3* db) {
    if (!exec(db, "BEGIN")) return false;
    for (int n = 1; n <= qn::tableCount; ++n) {
        const std::string table = qn::tableNamesUtf8[n - 1];
        const std::string column = qn::isMetresTable(n) ? "米数" : "秒数";
        if (!exec(db, "CREATE TABLE \"" + table + "\" (\"" + column + "\" REAL, \"评分\" INTEGER)"))
            return false;
        sqlite3_stmt* insert = nullptr;
        const std::string sql = "INSERT INTO \"" + table + "\" VALUES (?, ?)";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &insert, nullptr) != SQLITE_OK) return false;
        bool ok = true;
        for (const Row& row : tableRows(formulas[n - 1])) {
            sqlite3_bind_double(insert, 1, row.performance);
            sqlite3_bind_int(insert, 2, row.points);
            ok = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
            if (!ok) break;
        }
        sqlite3_finalize(insert);
        if (!ok) {
            std::cerr << "kestrune_makeqn: " << table << ": " << sqlite3_errmsg(db) << "\n";
            return false;
        }
    }
    return exec(db, "COMMIT");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kestrune_makeqn <database>\n";
        return 2;
    }
    const fs::path target = argv[1];
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::error_code ec;
    fs::create_directories(folder, ec);
    const fs::path temp = folder / (target.filename().string() + ".tmp-" + std::to_string(getpid()));
    fs::remove(temp, ec);

    sqlite3* db = nullptr;
    bool ok =
        sqlite3_open_v2(temp.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    ok = ok && writeTables(db);
    if (!ok && db) std::cerr << "kestrune_makeqn: " << sqlite3_errmsg(db) << "\n";
    ok = (sqlite3_close(db) == SQLITE_OK) && ok;
    if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
        std::perror("kestrune_makeqn");
        ok = false;
    }
    fs::remove(temp, ec);
    return ok ? 0 : 1;
}
