// kestrune-xls FILE: reads an .xls workbook through FreeXL and writes its records (XlsRecords.h) to the
// standard output. The program starts it for every .xls it reads, so that whatever a damaged file does to
// FreeXL ends this process only, never the program.
#include "platform/excel/FreeXlRecords.h"

#include <cerrno>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string records = excel::freeXlRecords(argv[1]);
    const char* p = records.data();
    std::size_t left = records.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return 1;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return 0;
}
