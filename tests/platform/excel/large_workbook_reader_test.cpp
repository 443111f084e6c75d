// Workbooks made to exhaust a reader, a few KB each: every one is read or refused within a second and a few
// hundred MB, and a refusal names the file and the reason as for any workbook that cannot be read.

#include "platform/excel/WorkbookReader.h"
#include "platform/vb/Error.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zip.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

const std::string MainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
// Besides being the r: prefix's namespace, this is the stem of the relationship types: RelNs +
// "/worksheet" marks a sheet, RelNs + "/sharedStrings" the string table.
const std::string RelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string PackageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";

// A part given as a head, a piece repeated many times and a tail, handed to the archive as it is compressed:
// a part of half a gigabyte never sits in the test's memory.
struct RepeatedPart {
    std::string head;
    std::string piece;
    zip_uint64_t times = 0;
    std::string tail;

    // Worked out, not measured on built text: 30,000,000 pieces of the 17 bytes <si><t>a</t></si>
    // make 510,000,000 bytes, plus head and tail.
    zip_uint64_t size() const { return head.size() + piece.size() * times + tail.size(); }
    // Copies up to length bytes from offset on; gives how many.
    zip_uint64_t copy(zip_uint64_t offset, char* out, zip_uint64_t length) const {
        zip_uint64_t done = 0;
        // Each turn copies from one stretch: the head, a single piece or the tail. With a head of
        // 10 bytes and pieces of 4, offset 17 is byte 3 of the second piece, so that turn gives
        // one byte and the next starts a new piece.
        while (done < length && offset < size()) {
            const std::string* from = &tail;
            // Right for the tail alone. Before the tail this unsigned difference wraps round, and
            // one of the branches below replaces it.
            zip_uint64_t at = offset - head.size() - piece.size() * times;
            if (offset < head.size()) {
                from = &head;
                at = offset;
            } else if (offset < head.size() + piece.size() * times) {
                from = &piece;
                // An empty piece cannot bring a division by zero here: its stretch has no length,
                // so the condition above fails.
                at = (offset - head.size()) % piece.size();
            }
            // At least 1, since at lies inside the chosen string and the loop runs while bytes are
            // still wanted; so every turn moves on.
            const zip_uint64_t n = std::min<zip_uint64_t>(length - done, from->size() - at);
            std::memcpy(out + done, from->data() + at, n);
            done += n;
            offset += n;
        }
        return done;
    }
};

// What libzip hands back to the callback at each call: the part and how far it has been read. One
// is made on the heap for each part and deleted by ZIP_SOURCE_FREE.
struct PartSource {
    RepeatedPart part;
    zip_uint64_t offset = 0;
};

zip_int64_t sourceCallback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t cmd) {
    auto* source = static_cast<PartSource*>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        // Opening rewinds, so a source opened again gives the part from its first byte.
        source->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // At the end of the part copy gives 0, which libzip takes as the end of the data.
        const zip_uint64_t n = source->part.copy(source->offset, static_cast<char*>(data), length);
        source->offset += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = source->part.size();
        // libzip heeds only the fields flagged in valid; without the flag the size would count as
        // unknown.
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_FREE:
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The list ends at -1. Seeking is not offered, so libzip has to read the part from front
        // to back.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return 0;
    }
}

using Parts = std::map<std::string, RepeatedPart>;

// An ordinary part: all of it is the head, with no repeats and an empty tail.
RepeatedPart text(std::string s) {
    return {std::move(s), {}, 0, {}};
}

// A workbook of one or more tabs over the parts given; tabs may name the same sheet part.
Parts workbook(int tabs, const RepeatedPart& sheet, const RepeatedPart& sharedStrings = text("<sst/>")) {
    Parts p;
    p["_rels/.rels"] = text("<Relationships xmlns=\"" + PackageRelNs + "\"><Relationship Id=\"r1\" Type=\"" +
                            RelNs + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    // Every tab carries the id s1, which the relationships below resolve to the one sheet part. A
    // thousand tabs over 250 rows of 20 cells thus ask for 5,000,000 cells from a part that holds
    // 5,000.
    p["xl/workbook.xml"] = {"<workbook xmlns=\"" + MainNs + "\" xmlns:r=\"" + RelNs + "\"><sheets>",
                            "<sheet name=\"S\" r:id=\"s1\"/>", static_cast<zip_uint64_t>(tabs),
                            "</sheets></workbook>"};
    p["xl/_rels/workbook.xml.rels"] =
        text("<Relationships xmlns=\"" + PackageRelNs + "\"><Relationship Id=\"s1\" Type=\"" + RelNs +
             "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"ss\" Type=\"" + RelNs +
             "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
    p["xl/worksheets/sheet1.xml"] = sheet;
    p["xl/sharedStrings.xml"] = sharedStrings;
    return p;
}

// rows counts the repeats of rowPiece, not the row elements in it: one piece may hold many rows,
// and 0 gives an empty sheet.
RepeatedPart sheetData(std::string rowPiece, zip_uint64_t rows) {
    return {"<worksheet xmlns=\"" + MainNs + "\"><sheetData>", std::move(rowPiece), rows,
            "</sheetData></worksheet>"};
}

void writePackage(const QString& path, const Parts& parts) {
    int error = 0;
    // Truncating lets the test write each case over the one before at the same path.
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, part] : parts) {
        zip_source_t* src = zip_source_function(z, sourceCallback, new PartSource{part, 0});
        ASSERT_NE(src, nullptr);
        // Once added, the source belongs to the archive, which frees it through the callback.
        const zip_int64_t index = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
        ASSERT_GE(index, 0);
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    }
    // The parts are read and compressed here, not when they are added, so each source keeps its
    // own copy of the part until now.
    ASSERT_EQ(zip_close(z), 0) << zip_strerror(z);
}

struct Outcome {
    // True only when the child ended by itself with its whole report written; a crash or a kill by
    // signal leaves it false.
    bool exited = false;
    QString result; // "read N tabs" or the refusal's description
    double seconds = 0;
    long peakMb = 0;
};

// Reads the workbook in a process of its own, so that its peak memory can be measured apart from the tests'.
Outcome readInChild(const QString& path) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        QByteArray report;
        try {
            report = "read " + QByteArray::number(excel::openWorkbook(path).sheetCount()) + " tabs";
        } catch (const vb::Error& e) {
            report = e.description().toUtf8();
        } catch (const std::exception& e) {
            // This prefix fits neither a read nor a refusal, so a stray exception fails the test
            // whatever its text says.
            report = QByteArray("escaped: ") + e.what();
        }
        // The child leaves by _exit, so it neither runs the test program's exit handlers nor
        // flushes output buffers copied from the parent.
        const ssize_t written = ::write(fds[1], report.constData(), static_cast<size_t>(report.size()));
        ::_exit(written == report.size() ? 0 : 1);
    }
    ::close(fds[1]);
    QByteArray report;
    char buffer[4096];
    // Reading comes before waiting: a child blocked on a full pipe would never end. The 0 that
    // stops the loop comes once the child's end is closed too, as the parent has closed its own.
    for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        report.append(buffer, n);
    }
    ::close(fds[0]);
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, where getrusage for children would mix in the
    // earlier cases.
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    Outcome out;
    // The reader's own processor time: the tests run side by side, and a loaded machine must not make a
    // quick read look slow.
    const auto secondsOf = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    out.seconds = secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
    out.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    out.result = QString::fromUtf8(report);
    // Linux gives ru_maxrss in KB.
    out.peakMb = usage.ru_maxrss / 1024;
    return out;
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's shadow memory and checks are part of every figure.
constexpr double TimeBound = 10;
constexpr long MemoryBoundMb = 1200;
#else
constexpr double TimeBound = 1;
constexpr long MemoryBoundMb = 300;
#endif

} // namespace

TEST(HostileWorkbook, IsReadOrRefusedWithinASecondAndAFewHundredMegabytes) {
    // No r attribute: such a cell's place follows from its order in the row.
    const std::string numberCell = "<c><v>1</v></c>";
    std::string wideRow;
    for (int i = 0; i < 20; ++i)
        wideRow += numberCell;
    // XFD is column 16,384. A reader that kept the full rectangle would need 20,000 x 16,384 =
    // 327,680,000 places for 20,000 values, over the 300 MB bound even at one byte each.
    std::string rowsToTheLastColumn;
    for (int r = 1; r <= 20'000; ++r)
        rowsToTheLastColumn += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" + std::to_string(r) +
                               "\"><v>" + std::to_string(r) + "</v></c></row>";
    struct Case {
        const char* what;
        Parts parts;
        const char* outcome; // "read N tabs", or what the refusal says
    };
    // The two shared-strings cases differ just in their repeats: 510 MB must be stopped for its
    // unpacked size, 42.5 MB for its content. The sheet of tiny cells has 60,000 x 20 = 1,200,000
    // of them.
    const Case cases[] = {
        {"one sheet part named by a thousand tabs",
         workbook(1000, sheetData("<row>" + wideRow + "</row>", 250)), "单元格超过"},
        {"a shared-strings part that unpacks to half a gigabyte",
         workbook(1, sheetData("<row><c t=\"s\"><v>0</v></c></row>", 1),
                  {"<sst xmlns=\"" + MainNs + "\">", "<si><t>a</t></si>", 30'000'000, "</sst>"}),
         "解压后的内容超过"},
        {"shared strings whose tree would outgrow their text",
         workbook(1, sheetData("<row><c t=\"s\"><v>0</v></c></row>", 1),
                  {"<sst xmlns=\"" + MainNs + "\">", "<si><t>a</t></si>", 2'500'000, "</sst>"}),
         "中的内容过多"},
        {"twenty thousand rows reaching the last column", workbook(1, sheetData(rowsToTheLastColumn, 1)),
         "read 1 tabs"},
        {"a sheet of more than a million tiny cells",
         workbook(1, sheetData("<row>" + wideRow + "</row>", 60'000)), "中的内容过多"},
        {"a hundred thousand tabs", workbook(100'000, sheetData("", 0)), "工作表超过"},
        {"an ordinary list of a hundred thousand rows",
         workbook(1,
                  sheetData("<row><c t=\"s\"><v>0</v></c><c><v>12.5</v></c>"
                            "<c t=\"inlineStr\"><is><t>张三</t></is></c></row>",
                            100'000),
                  text("<sst><si><t>初一(1)班</t></si></sst>")),
         "read 1 tabs"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        const QString path = dir.filePath(u"hostile.xlsx"_s);
        writePackage(path, c.parts);
        const Outcome o = readInChild(path);
        EXPECT_TRUE(o.exited) << c.what;
        EXPECT_TRUE(o.result.contains(QString::fromUtf8(c.outcome)))
            << c.what << ": " << o.result.toStdString();
        // What is not a read must be a refusal that opens with the path and says the workbook is
        // too large; the case's own words are looked for anywhere in the text.
        if (!o.result.startsWith(u"read"_s)) {
            EXPECT_TRUE(o.result.startsWith(u"无法读取工作簿 "_s + path + u"：工作簿过大"_s)) << c.what;
        }
        EXPECT_LT(o.seconds, TimeBound) << c.what;
        EXPECT_LT(o.peakMb, MemoryBoundMb) << c.what;
        std::printf("[ figures  ] %s: %lld KB file, %.3f s of processor time, %ld MB peak\n", c.what,
                    static_cast<long long>(QFileInfo(path).size() / 1024), o.seconds, o.peakMb);
    }
}
