// kestrune_makedb [--replace] <schema.sql> <database>
//
// Makes an empty meet database from schema.sql. Without --replace an existing database is kept as it is:
// it holds a meet, and a rebuild must never replace it. The new file is written under a temporary name in
// the same folder and then put in place, so a failure never leaves a half-made database.

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool readWhole(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return static_cast<bool>(in) || in.eof();
}

bool createFromSchema(const fs::path& file, const std::string& schema, std::string& reason) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
        reason = db ? sqlite3_errmsg(db) : "cannot open";
        sqlite3_close(db);
        return false;
    }
    const std::string script = "BEGIN;\n" + schema + "\nCOMMIT;";
    char* message = nullptr;
    const bool ok = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    if (!ok) {
        reason = message ? message : "schema failed";
        sqlite3_free(message);
    }
    if (sqlite3_close(db) != SQLITE_OK && ok) {
        reason = "cannot close";
        return false;
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    bool replace = false;
    int first = 1;
    if (argc > 1 && std::strcmp(argv[1], "--replace") == 0) {
        replace = true;
        first = 2;
    }
    if (argc - first != 2) {
        std::cerr << "usage: kestrune_makedb [--replace] <schema.sql> <database>\n";
        return 2;
    }
    const fs::path schemaPath = argv[first];
    const fs::path target = argv[first + 1];

    std::error_code ec;
    if (!replace && fs::exists(target, ec)) return 0;

    std::string schema;
    if (!readWhole(schemaPath, schema)) {
        std::cerr << "kestrune_makedb: cannot read " << schemaPath << "\n";
        return 1;
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    fs::create_directories(folder, ec);

    const fs::path temp = folder / (target.filename().string() + ".tmp-" + std::to_string(getpid()));
    fs::remove(temp, ec);
    std::string reason;
    if (!createFromSchema(temp, schema, reason)) {
        fs::remove(temp, ec);
        std::cerr << "kestrune_makedb: " << target << ": " << reason << "\n";
        return 1;
    }

    int status = 0;
    if (replace) {
        if (std::rename(temp.c_str(), target.c_str()) != 0) {
            std::cerr << "kestrune_makedb: " << target << ": " << std::strerror(errno) << "\n";
            status = 1;
        }
    } else if (link(temp.c_str(), target.c_str()) == 0) {
        std::cout << "kestrune_makedb: created " << target.string() << "\n";
    } else if (errno != EEXIST) {
        // A link never replaces; where the file system has no links, a rename after a last look is the
        // closest we get. If a database appeared meanwhile, it is the one that stays.
        if (fs::exists(target, ec) || std::rename(temp.c_str(), target.c_str()) != 0) {
            std::cerr << "kestrune_makedb: " << target << ": " << std::strerror(errno) << "\n";
            status = 1;
        }
    }
    fs::remove(temp, ec);
    return status;
}
