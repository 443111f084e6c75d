// kestrune-xls FILE [MEMORY-LIMIT]: reads an .xls workbook through FreeXL and writes its records
// (XlsRecords.h) to the standard output. The program starts it for every .xls it reads, so that whatever a
// damaged file does to FreeXL ends this process only, never the program. It takes no more address space than
// the limit (bytes; XlsRecords.h's default when none is given): a file that needs more ends it with
// OutOfMemoryStatus.
#include "platform/excel/FreeXlRecords.h"
#include "platform/excel/XlsRecords.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <new>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KESTRUNE_XLS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KESTRUNE_XLS_ASAN 1
#endif

namespace {

#ifndef KESTRUNE_XLS_ASAN
// Set when an allocation is refused. FreeXL does not always say so: refused the cells of a sheet, it answers
// its open with success and no workbook, which reads as a damaged file, or goes on to fault.
volatile sig_atomic_t allocationRefused = 0;
#endif

// FreeXL allocates every cell a sheet declares, so a file of a few KB can ask for gigabytes: the limit is set
// before a byte of the file is read. AddressSanitizer reserves terabytes of address space for itself at
// start, so a build with it runs without the limit.
bool limitMemory(std::uint64_t bytes) {
#ifdef KESTRUNE_XLS_ASAN
    (void)bytes;
    return true;
#else
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0) return false;
    const rlim_t wanted = bytes < limit.rlim_max ? rlim_t(bytes) : limit.rlim_max;
    limit.rlim_cur = wanted;
    limit.rlim_max = wanted;
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
#endif
}

#ifndef KESTRUNE_XLS_ASAN
// A fault after a refused allocation is the file's size, not its damage.
void faulted(int signal) {
    if (allocationRefused) ::_exit(excel::xlsrecords::OutOfMemoryStatus);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
#endif

} // namespace

#ifndef KESTRUNE_XLS_ASAN
// The C library's allocator itself, under names of its own, so that every allocation of the process, FreeXL's
// included, goes through these and a refusal is seen. Those names (__libc_malloc and its kin) are glibc's:
// the reading program is built for glibc only.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);

void* malloc(std::size_t size) noexcept {
    void* p = __libc_malloc(size);
    if (!p) allocationRefused = 1;
    return p;
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    void* p = __libc_calloc(count, size);
    if (!p && count != 0 && size != 0) allocationRefused = 1;
    return p;
}

void* realloc(void* old, std::size_t size) noexcept {
    void* p = __libc_realloc(old, size);
    if (!p && size != 0) allocationRefused = 1;
    return p;
}
}
#endif

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) return 2;
    std::uint64_t limit = excel::xlsrecords::DefaultMemoryLimit;
    if (argc == 3) {
        char* end = nullptr;
        errno = 0;
        limit = std::strtoull(argv[2], &end, 10);
        if (errno != 0 || end == argv[2] || *end != '\0' || limit == 0) return 2;
    }
    if (!limitMemory(limit)) return 2;
#ifndef KESTRUNE_XLS_ASAN
    for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
        std::signal(signal, faulted);
#endif
    std::string records;
    try {
        records = excel::freeXlRecords(argv[1]);
    } catch (const std::bad_alloc&) {
        return excel::xlsrecords::OutOfMemoryStatus;
    }
#ifndef KESTRUNE_XLS_ASAN
    // Whatever FreeXL made of the file after a refusal is not the file.
    if (allocationRefused) return excel::xlsrecords::OutOfMemoryStatus;
#endif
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
