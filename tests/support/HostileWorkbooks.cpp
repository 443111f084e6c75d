/*
 * Describes workbooks as a few short strings and repeat counts, and writes them out as zip
 * packages. hostileWorkbooks() puts each case together from the small builders workbook(),
 * sheetData() and text(). writeWorkbookPackage() then registers one callback source per part, and
 * libzip pulls the bytes through sourceCallback() and RepeatedPart::copy() while it closes the
 * archive. Only the repeated piece is held in memory, whatever the unpacked size of the part.
 */
#include "support/HostileWorkbooks.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace testsupport {

namespace {

const std::string MainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string RelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const std::string PackageRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";

// What libzip hands back to the callback on every call: its own copy of the part and how far it
// has been read.
struct PartSource {
    RepeatedPart part;
    zip_uint64_t offset = 0;
};

zip_int64_t sourceCallback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t cmd) {
    auto* source = static_cast<PartSource*>(state);
    switch (cmd) {
    case ZIP_SOURCE_OPEN:
        // Each open starts again from the first byte, so the part can be read more than once.
        source->offset = 0;
        return 0;
    case ZIP_SOURCE_READ: {
        // At the end of the part copy() gives 0, which libzip takes as the end of the data.
        const zip_uint64_t n = source->part.copy(source->offset, static_cast<char*>(data), length);
        source->offset += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(data);
        zip_stat_init(st);
        st->size = source->part.size();
        st->valid |= ZIP_STAT_SIZE;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_FREE:
        // libzip sends this when it lets go of the source; it ends the life of the PartSource made
        // in writeWorkbookPackage().
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // Seeking is not offered, so libzip reads the part straight through.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        return 0;
    }
}

RepeatedPart text(std::string s) {
    return {std::move(s), {}, 0, {}};
}

// A workbook of one or more tabs over the parts given; tabs may name the same sheet part.
WorkbookParts workbook(int tabs, const RepeatedPart& sheet,
                       const RepeatedPart& sharedStrings = text("<sst/>")) {
    WorkbookParts p;
    p["_rels/.rels"] = text("<Relationships xmlns=\"" + PackageRelNs + "\"><Relationship Id=\"r1\" Type=\"" +
                            RelNs + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    // Every repeated tab carries the same relationship id s1, so all of them lead to the one sheet
    // part.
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

RepeatedPart sheetData(std::string rowPiece, zip_uint64_t rows) {
    return {"<worksheet xmlns=\"" + MainNs + "\"><sheetData>", std::move(rowPiece), rows,
            "</sheetData></worksheet>"};
}

} // namespace

// Fills the buffer run by run, each run staying inside the head, one copy of the piece, or the
// tail. With a head of 5 bytes and a piece of 3 repeated 4 times, offset 12 falls at (12 - 5) % 3
// = 1 in the piece, so at most 2 bytes are copied before the next round starts a fresh piece at
// offset 14.
zip_uint64_t RepeatedPart::copy(zip_uint64_t offset, char* out, zip_uint64_t length) const {
    zip_uint64_t done = 0;
    while (done < length && offset < size()) {
        const std::string* from = &tail;
        // Right for the tail only. For a smaller offset the unsigned subtraction wraps round, and
        // one of the branches below replaces it. An empty piece or a count of 0 never reaches the
        // modulo.
        zip_uint64_t at = offset - head.size() - piece.size() * times;
        if (offset < head.size()) {
            from = &head;
            at = offset;
        } else if (offset < head.size() + piece.size() * times) {
            from = &piece;
            at = (offset - head.size()) % piece.size();
        }
        const zip_uint64_t n = std::min<zip_uint64_t>(length - done, from->size() - at);
        std::memcpy(out + done, from->data() + at, n);
        done += n;
        offset += n;
    }
    return done;
}

std::vector<HostileWorkbook> hostileWorkbooks() {
    const std::string numberCell = "<c><v>1</v></c>";
    std::string wideRow;
    for (int i = 0; i < 20; ++i)
        wideRow += numberCell;
    std::string rowsToTheLastColumn;
    for (int r = 1; r <= 20'000; ++r)
        rowsToTheLastColumn += "<row r=\"" + std::to_string(r) + "\"><c r=\"XFD" + std::to_string(r) +
                               "\"><v>" + std::to_string(r) + "</v></c></row>";
    std::vector<HostileWorkbook> cases;
    // 250 rows of 20 cells are 5,000 cells in the part, but 5,000,000 once a thousand tabs each
    // read it.
    cases.push_back({"one sheet part named by a thousand tabs",
                     workbook(1000, sheetData("<row>" + wideRow + "</row>", 250)), "单元格超过"});
    // The piece is 17 bytes, so 30,000,000 of them unpack to 510,000,000 bytes.
    cases.push_back({"a shared-strings part that unpacks to half a gigabyte",
                     workbook(1, sheetData("<row><c t=\"s\"><v>0</v></c></row>", 1),
                              {"<sst xmlns=\"" + MainNs + "\">", "<si><t>a</t></si>", 30'000'000, "</sst>"}),
                     "解压后的内容超过"});
    // The same piece gives only 42,500,000 bytes here, but 2,500,000 separate entries.
    cases.push_back({"shared strings whose tree would outgrow their text",
                     workbook(1, sheetData("<row><c t=\"s\"><v>0</v></c></row>", 1),
                              {"<sst xmlns=\"" + MainNs + "\">", "<si><t>a</t></si>", 2'500'000, "</sst>"}),
                     "中的内容过多"});
    // One cell per row, but in column 16,384: a full grid would have 327,680,000 places for 20,000
    // values.
    cases.push_back({"twenty thousand rows reaching the last column",
                     workbook(1, sheetData(rowsToTheLastColumn, 1)), "read 1 tabs"});
    // 60,000 rows of 20 cells make 1,200,000.
    cases.push_back({"a sheet of more than a million tiny cells",
                     workbook(1, sheetData("<row>" + wideRow + "</row>", 60'000)), "中的内容过多"});
    cases.push_back({"a hundred thousand tabs", workbook(100'000, sheetData("", 0)), "工作表超过"});
    cases.push_back({"an ordinary list of a hundred thousand rows",
                     workbook(1,
                              sheetData("<row><c t=\"s\"><v>0</v></c><c><v>12.5</v></c>"
                                        "<c t=\"inlineStr\"><is><t>张三</t></is></c></row>",
                                        100'000),
                              text("<sst><si><t>初一(1)班</t></si></sst>")),
                     "read 1 tabs"});
    return cases;
}

QString writeWorkbookPackage(const QString& path, const WorkbookParts& parts) {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) return QStringLiteral("zip_open failed: %1").arg(error);
    for (const auto& [name, part] : parts) {
        zip_source_t* src = zip_source_function(z, sourceCallback, new PartSource{part, 0});
        const zip_int64_t index = src ? zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // A source belongs to the caller until zip_file_add succeeds, and to the archive from
            // then on.
            if (src) zip_source_free(src);
            // The text is copied first, because it belongs to the archive that is about to be
            // discarded.
            const QString reason = QString::fromUtf8(zip_strerror(z));
            zip_discard(z);
            return reason;
        }
        zip_set_file_compression(z, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
    }
    // The parts are read and compressed here, so most write errors show up only now. A failed
    // close leaves the archive open, and it still has to be discarded.
    if (zip_close(z) != 0) {
        const QString reason = QString::fromUtf8(zip_strerror(z));
        zip_discard(z);
        return reason;
    }
    return {};
}

} // namespace testsupport
