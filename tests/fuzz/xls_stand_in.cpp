// Plays the .xls reading program for fuzz_xls: the file it is handed is not a workbook but the reading's
// whole answer. Its first byte says how the reading ends, the rest is what it writes on its output:
//   bits 0-1: 0 ends well, 1 ends with a failing status, 2 dies by SIGSEGV, 3 by SIGKILL
//   bit 2:    the rest is written again and again, past fuzz_xls's limit of 1 MB
//   bit 3:    the failing status is 3, a reading that ran out of memory (XlsRecords.h)
// Plain C++ without the sanitizers: it has nothing to find, and starts at once.
#include <cerrno>
#include <csignal>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace {

bool writeAll(const std::string& bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

// Called as the reading program is: the file, then the memory limit, which it has no use for.
int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) return 2;
    std::ifstream file(argv[1], std::ios::binary);
    const std::string input((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (input.empty()) return 0;
    const auto how = static_cast<unsigned char>(input[0]);
    const std::string answer = input.substr(1);
    std::size_t written = 0;
    do {
        if (!writeAll(answer)) return 1;
        written += answer.size();
    } while ((how & 4) && !answer.empty() && written <= (std::size_t(2) << 20));
    switch (how & 3) {
    case 1:
        return (how & 8) ? 3 : 1;
    case 2:
        std::signal(SIGSEGV, SIG_DFL);
        std::raise(SIGSEGV);
        return 1;
    case 3:
        std::raise(SIGKILL);
        return 1;
    default:
        return 0;
    }
}
