// Workbooks made to exhaust a reader, a few KB each: every one is read or refused within a few hundred MB,
// and a refusal names the file and the reason as for any workbook that cannot be read. How fast each is
// read is a figure of the benchmark (bench/workbook_reader_bench.cpp), not of these tests.

#include "platform/excel/WorkbookReader.h"
#include "platform/excel/XlsReader.h"
#include "platform/vb/Error.h"
#include "support/HostileWorkbooks.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

struct Outcome {
    bool exited = false;
    QString result; // "read N tabs" or the refusal's description
    double seconds = 0;
    long peakMb = 0;
    long readingProgramPeakKb = 0; // of the .xls reading program the reading started, 0 when none
};

// Reads the workbook in a process of its own, so that its peak memory can be measured apart from the tests',
// and the peak of the reading program it starts apart from every other child of the tests. An .xls is read
// with the given reading when there is one.
Outcome readInChild(const QString& path, const excel::XlsReading* xls = nullptr) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        QByteArray report;
        try {
            const int tabs =
                xls ? excel::readXls(path, *xls).sheetCount() : excel::openWorkbook(path).sheetCount();
            report = "read " + QByteArray::number(tabs) + " tabs";
        } catch (const vb::Error& e) {
            report = e.description().toUtf8();
        } catch (const std::exception& e) {
            report = QByteArray("escaped: ") + e.what();
        }
        rusage programs{};
        ::getrusage(RUSAGE_CHILDREN, &programs);
        report.prepend(QByteArray::number(programs.ru_maxrss) + '\n');
        const ssize_t written = ::write(fds[1], report.constData(), static_cast<size_t>(report.size()));
        ::_exit(written == report.size() ? 0 : 1);
    }
    ::close(fds[1]);
    QByteArray report;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        report.append(buffer, n);
    }
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    Outcome out;
    // The reader's own processor time: a busy machine stretches the wall clock of a read that does no more
    // work.
    const auto secondsOf = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    out.seconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
    out.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const qsizetype firstLine = report.indexOf('\n');
    out.readingProgramPeakKb = report.left(firstLine).toLong();
    out.result = QString::fromUtf8(report.mid(firstLine + 1));
    out.peakMb = usage.ru_maxrss / 1024;
    return out;
}

// Only a runaway crosses this: the original fault took 65 s and 8 GB on one of these files, while every read
// takes well under a second alone and a few seconds on a loaded two-core machine, sanitizers included.
constexpr double RunawaySeconds = 30;
#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's shadow memory is part of the figure.
constexpr long MemoryBoundMb = 1200;
#else
constexpr long MemoryBoundMb = 300;
#endif

} // namespace

TEST(HostileWorkbook, IsReadOrRefusedInBoundedMemoryWithoutRunningAway) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const testsupport::HostileWorkbook& c : testsupport::hostileWorkbooks()) {
        const QString path = dir.filePath(u"hostile.xlsx"_s);
        ASSERT_EQ(testsupport::writeWorkbookPackage(path, c.parts), QString()) << c.what;
        const Outcome o = readInChild(path);
        EXPECT_TRUE(o.exited) << c.what;
        EXPECT_TRUE(o.result.contains(QString::fromUtf8(c.outcome)))
            << c.what << ": " << o.result.toStdString();
        if (!o.result.startsWith(u"read"_s)) {
            EXPECT_TRUE(o.result.startsWith(u"无法读取工作簿 "_s + path + u"：工作簿过大"_s)) << c.what;
        }
        EXPECT_LT(o.seconds, RunawaySeconds) << c.what;
        EXPECT_LT(o.peakMb, MemoryBoundMb) << c.what;
        std::printf("[ figures  ] %s: %lld KB file, %.3f s of processor time, %ld MB peak\n", c.what,
                    static_cast<long long>(QFileInfo(path).size() / 1024), o.seconds, o.peakMb);
    }
}

// FreeXL allocates every cell a sheet declares: two sheets declaring the whole grid of the format, a file of
// 5.6 KB, take about 527 MB. The reading program takes no more than its limit, and the file is told too
// large, not damaged. (AddressSanitizer reserves terabytes of address space, so its build has no limit.)
TEST(HostileWorkbook, AnXlsNeedingMoreMemoryThanTheReadingMayTakeIsToldTooLargeWithinTheLimit) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the reading program runs without a memory limit under AddressSanitizer";
#endif
    const QString path =
        QStringLiteral(KESTRUNE_TEST_SOURCE_DIR "/tests/platform/excel/fixtures/declares-2-full-sheets.xls");
    const excel::XlsReading reading{.memoryLimit = quint64(256) << 20};
    const Outcome o = readInChild(path, &reading);
    EXPECT_TRUE(o.exited);
    EXPECT_EQ(o.result, u"无法读取工作簿 "_s + path + u"：工作簿过大，读取它所需的内存超过 256 MB"_s);
    ASSERT_GT(o.readingProgramPeakKb, 0) << "the reading program was reaped";
    EXPECT_LT(o.readingProgramPeakKb, 256 * 1024);
    std::printf("[ figures  ] declares-2-full-sheets.xls under 256 MB: the reading program's peak %ld KB\n",
                o.readingProgramPeakKb);
}
