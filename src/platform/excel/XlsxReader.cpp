#include "platform/excel/XlsxReader.h"

#include "platform/excel/ReadFailure.h"
#include "platform/shell/Files.h"
#include "platform/shell/LoadedLibrary.h"

#include <QByteArray>
#include <QUrl>

#include <pugixml.hpp>
#include <zip.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace excel {

namespace {

// Bounds of the whole reading. A name list or a results sheet stays far below them; a damaged or hostile
// file beyond them is refused before it can take more than about a second or a few hundred MB.
// The file itself, and all the parts that are read, unpacked:
constexpr qint64 MaxFileSize = 64ll << 20;
constexpr zip_uint64_t MaxBookBytes = 48ull << 20;
// The parsed tree of one XML part: a few bytes of markup can take sixty bytes of tree.
constexpr size_t MaxTreeBytes = 128ull << 20;
// Cells of all sheets together, and tabs.
constexpr size_t MaxCells = 1'000'000;
constexpr int MaxSheets = 10'000;
constexpr int MaxRow = 1048576;
constexpr int MaxColumn = 16384;

QString partText(const std::string& name) {
    return QString::fromStdString(name);
}

[[noreturn]] void tooLarge(const QString& path, const QString& what) {
    failToRead(path, u"工作簿过大，"_s + what);
}

// libzip is loaded by the first workbook read, not with the program: it brings libcrypto and more, which a
// start that never reads a workbook need not load.
struct Zip {
    decltype(&zip_open) open = nullptr;
    decltype(&zip_discard) discard = nullptr;
    decltype(&zip_name_locate) name_locate = nullptr;
    decltype(&zip_stat_init) stat_init = nullptr;
    decltype(&zip_stat_index) stat_index = nullptr;
    decltype(&zip_fopen_index) fopen_index = nullptr;
    decltype(&zip_fread) fread = nullptr;
    decltype(&zip_fclose) fclose = nullptr;
    decltype(&zip_get_error) get_error = nullptr;
    decltype(&zip_file_get_error) file_get_error = nullptr;
    decltype(&zip_error_strerror) error_strerror = nullptr;
    decltype(&zip_error_init_with_code) error_init_with_code = nullptr;
    decltype(&zip_error_fini) error_fini = nullptr;
    QString problem; // why it cannot serve, for the user; empty when loaded
};

Zip loadZip() {
    Zip zip;
    shell::LoadedLibrary library("libzip.so.4");
    const bool complete =
        library.resolve("zip_open", zip.open) && library.resolve("zip_discard", zip.discard) &&
        library.resolve("zip_name_locate", zip.name_locate) &&
        library.resolve("zip_stat_init", zip.stat_init) &&
        library.resolve("zip_stat_index", zip.stat_index) &&
        library.resolve("zip_fopen_index", zip.fopen_index) && library.resolve("zip_fread", zip.fread) &&
        library.resolve("zip_fclose", zip.fclose) && library.resolve("zip_get_error", zip.get_error) &&
        library.resolve("zip_file_get_error", zip.file_get_error) &&
        library.resolve("zip_error_strerror", zip.error_strerror) &&
        library.resolve("zip_error_init_with_code", zip.error_init_with_code) &&
        library.resolve("zip_error_fini", zip.error_fini);
    if (!complete) zip.problem = library.problem(u"读取工作簿的组件"_s, u"libzip4"_s);
    return zip;
}

// The library, loaded on first use; raises, naming the file being read, when it cannot serve.
const Zip& zipLibrary(const QString& path) {
    static const Zip zip = loadZip();
    if (!zip.problem.isEmpty()) failToRead(path, zip.problem);
    return zip;
}

// The zip package of an .xlsx, read-only; part names are found regardless of letter case, as the package
// format wants.
class Archive {
public:
    explicit Archive(const QString& path) : m_path(path), m_api(zipLibrary(path)) {
        const QByteArray local = shell::localFileName(path);
        struct stat st {};
        if (::stat(local.constData(), &st) == 0 && st.st_size > MaxFileSize)
            tooLarge(path, u"文件超过 %1 MB"_s.arg(MaxFileSize >> 20));
        int code = ZIP_ER_OK;
        m_zip = m_api.open(local.constData(), ZIP_RDONLY, &code);
        if (m_zip) return;
        switch (code) {
        case ZIP_ER_NOENT:
            failToRead(path, u"文件不存在"_s, vb::err::FileNotFound);
        case ZIP_ER_OPEN:
        case ZIP_ER_READ:
        case ZIP_ER_SEEK:
            failToRead(path, u"无法打开文件（"_s + zipMessage(code) + u"）"_s, vb::err::FileAccess);
        case ZIP_ER_NOZIP:
            failToRead(path, u"不是 .xlsx 格式的文件，或者文件已损坏"_s);
        default:
            failToRead(path, u"文件已损坏（"_s + zipMessage(code) + u"）"_s);
        }
    }
    ~Archive() { m_api.discard(m_zip); }
    Archive(const Archive&) = delete;
    Archive& operator=(const Archive&) = delete;

    const QString& path() const noexcept { return m_path; }
    bool contains(const std::string& name) const { return locate(name) >= 0; }

    // The part's place in the package, the same however its name is spelled; -1 when it is missing.
    zip_int64_t locate(const std::string& name) const {
        return m_api.name_locate(m_zip, name.c_str(), ZIP_FL_NOCASE);
    }

    // A part's bytes as inflated; a part read short is refused, so its buffer is not cleared first.
    struct Bytes {
        std::unique_ptr<char[]> data;
        size_t size = 0;
    };
    // The part's bytes; a missing or damaged part raises, and so does a part beyond what is left of the
    // bounds of the reading.
    Bytes read(const std::string& name) {
        const zip_int64_t index = locate(name);
        if (index < 0) failToRead(m_path, u"缺少组成部分 "_s + partText(name));
        const auto at = static_cast<zip_uint64_t>(index);
        zip_stat_t st;
        m_api.stat_init(&st);
        if (m_api.stat_index(m_zip, at, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
            damaged(name, QString::fromUtf8(m_api.error_strerror(m_api.get_error(m_zip))));
        if (st.size > MaxBookBytes - m_bytesRead)
            tooLarge(m_path, u"解压后的内容超过 %1 MB"_s.arg(MaxBookBytes >> 20));
        m_bytesRead += st.size;
        zip_file_t* file = m_api.fopen_index(m_zip, at, 0);
        if (!file) damaged(name, QString::fromUtf8(m_api.error_strerror(m_api.get_error(m_zip))));
        Bytes data{std::make_unique_for_overwrite<char[]>(static_cast<size_t>(st.size)),
                   static_cast<size_t>(st.size)};
        zip_uint64_t done = 0;
        while (done < st.size) {
            const zip_int64_t n = m_api.fread(file, data.data.get() + done, st.size - done);
            if (n <= 0) break;
            done += static_cast<zip_uint64_t>(n);
        }
        // One more read reaches the end of the entry, where the checksum is verified.
        char extra = 0;
        const zip_int64_t tail = done == st.size ? m_api.fread(file, &extra, 1) : -1;
        QString reason;
        if (tail < 0)
            reason = QString::fromUtf8(m_api.error_strerror(m_api.file_get_error(file)));
        else if (tail > 0)
            reason = u"长度不符"_s;
        m_api.fclose(file);
        if (done != st.size || tail != 0) damaged(name, reason);
        return data;
    }

private:
    [[noreturn]] void damaged(const std::string& name, const QString& reason) const {
        failToRead(m_path, u"文件已损坏（"_s + partText(name) +
                               (reason.isEmpty() ? QString() : u"："_s + reason) + u"）"_s);
    }

    QString zipMessage(int code) const {
        zip_error_t error;
        m_api.error_init_with_code(&error, code);
        const QString text = QString::fromUtf8(m_api.error_strerror(&error));
        m_api.error_fini(&error);
        return text;
    }

    QString m_path;
    const Zip& m_api;
    zip_t* m_zip = nullptr;
    zip_uint64_t m_bytesRead = 0;
};

// pugixml builds a part's whole tree at once, however large; what it allocates while a part is parsed is
// counted, and past the bound the parsing stops as out of memory.
constexpr size_t Unlimited = SIZE_MAX;
thread_local size_t t_treeBudget = Unlimited;

void* countedAllocate(size_t size) {
    if (t_treeBudget != Unlimited) {
        if (size > t_treeBudget) return nullptr;
        t_treeBudget -= size;
    }
    return std::malloc(size);
}

// One XML part, parsed in place: the document points into the buffer it owns.
class XmlPart {
public:
    XmlPart(Archive& archive, const std::string& name) : m_bytes(archive.read(name)) {
        static const bool counted = (pugi::set_memory_management_functions(countedAllocate, std::free), true);
        Q_UNUSED(counted);
        // Keep a text that is nothing but blanks ("<t> </t>"): a blank cell text is a value.
        t_treeBudget = MaxTreeBytes;
        const pugi::xml_parse_result result = m_doc.load_buffer_inplace(
            m_bytes.data.get(), m_bytes.size, pugi::parse_default | pugi::parse_ws_pcdata_single);
        t_treeBudget = Unlimited;
        if (result.status == pugi::status_out_of_memory)
            tooLarge(archive.path(), partText(name) + u" 中的内容过多"_s);
        if (!result)
            failToRead(archive.path(), partText(name) + u" 不是有效的 XML（"_s +
                                           QString::fromUtf8(result.description()) + u"）"_s);
    }
    pugi::xml_node root() const { return m_doc.document_element(); }
    size_t size() const noexcept { return m_bytes.size; }

private:
    Archive::Bytes m_bytes;
    pugi::xml_document m_doc;
};

// Writers differ in namespace prefixes ("x:row"); elements are matched by their local name.
const char* localName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// Whether two names are the same, compared in line: the names tried are a few letters, met once a cell.
bool sameName(const char* a, const char* b) {
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

bool isNamed(pugi::xml_node node, const char* local) {
    if (node.type() != pugi::node_element) return false;
    // Most writers give no prefix: the whole name is tried first.
    const char* name = node.name();
    return sameName(name, local) || sameName(localName(name), local);
}

pugi::xml_node child(pugi::xml_node parent, const char* local) {
    for (pugi::xml_node n = parent.first_child(); n; n = n.next_sibling()) {
        if (isNamed(n, local)) return n;
    }
    return {};
}

bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

struct Relationship {
    std::string id;
    std::string type;
    std::string target;
    bool external = false;
};

std::string folderOf(const std::string& part) {
    const size_t slash = part.rfind('/');
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relationship target is relative to the folder of the part that names it, or absolute from the root.
std::string resolveTarget(const std::string& sourcePart, std::string target) {
    for (char& ch : target) {
        if (ch == '\\') ch = '/';
    }
    const std::string joined =
        !target.empty() && target[0] == '/' ? target.substr(1) : folderOf(sourcePart) + target;
    const std::string decoded = QUrl::fromPercentEncoding(QByteArray::fromStdString(joined)).toStdString();
    std::vector<std::string> segments;
    size_t start = 0;
    while (start <= decoded.size()) {
        size_t end = decoded.find('/', start);
        if (end == std::string::npos) end = decoded.size();
        const std::string segment = decoded.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty()) segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string out;
    for (const std::string& segment : segments) {
        if (!out.empty()) out += '/';
        out += segment;
    }
    return out;
}

// The relationships of a part ("" for the package itself); none when the part has no relationship file.
std::vector<Relationship> readRelationships(Archive& archive, const std::string& part) {
    const size_t slash = part.rfind('/');
    const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    const std::string relsName = folderOf(part) + "_rels/" + file + ".rels";
    std::vector<Relationship> out;
    if (!archive.contains(relsName)) return out;
    const XmlPart xml(archive, relsName);
    for (pugi::xml_node n = xml.root().first_child(); n; n = n.next_sibling()) {
        if (!isNamed(n, "Relationship")) continue;
        Relationship rel;
        rel.id = n.attribute("Id").value();
        rel.type = n.attribute("Type").value();
        rel.external = std::strcmp(n.attribute("TargetMode").value(), "External") == 0;
        rel.target = rel.external ? std::string(n.attribute("Target").value())
                                  : resolveTarget(part, n.attribute("Target").value());
        out.push_back(std::move(rel));
    }
    return out;
}

int hexDigit(QChar ch) {
    const char16_t u = ch.unicode();
    if (u >= u'0' && u <= u'9') return u - u'0';
    if (u >= u'a' && u <= u'f') return u - u'a' + 10;
    if (u >= u'A' && u <= u'F') return u - u'A' + 10;
    return -1;
}

// Cell texts carry characters XML cannot hold (a carriage return, say) as "_xHHHH_"; a literal "_x" that
// looks like one is stored as "_x005F_x…".
QString decodeEscapes(QString s) {
    QString out;
    out.reserve(s.size());
    qsizetype i = 0;
    while (i < s.size()) {
        if (s[i] == u'_' && i + 6 < s.size() && s[i + 1] == u'x' && s[i + 6] == u'_') {
            int code = 0;
            bool ok = true;
            for (qsizetype k = i + 2; k < i + 6 && ok; ++k) {
                const int d = hexDigit(s[k]);
                ok = d >= 0;
                code = code * 16 + d;
            }
            if (ok) {
                out += QChar(static_cast<char16_t>(code));
                i += 7;
                continue;
            }
        }
        out += s[i];
        ++i;
    }
    return out;
}

QString elementText(pugi::xml_node node) {
    const char* text = node.text().get();
    QString out = QString::fromUtf8(text);
    return std::strstr(text, "_x") ? decodeEscapes(std::move(out)) : out;
}

// A shared or inline string: plain text, or rich-text runs joined; phonetic guides are not part of the value.
QString stringItem(pugi::xml_node item) {
    QString out;
    for (pugi::xml_node n = item.first_child(); n; n = n.next_sibling()) {
        if (isNamed(n, "t")) {
            out += elementText(n);
        } else if (isNamed(n, "r")) {
            for (pugi::xml_node t = n.first_child(); t; t = t.next_sibling()) {
                if (isNamed(t, "t")) out += elementText(t);
            }
        }
    }
    return out;
}

// The shared strings become the book's first texts, each at its index; answers how many there are.
std::uint32_t readSharedStrings(Archive& archive, const std::string& part, CellBook& book) {
    std::uint32_t count = 0;
    const XmlPart xml(archive, part);
    for (pugi::xml_node si = xml.root().first_child(); si; si = si.next_sibling()) {
        if (!isNamed(si, "si")) continue;
        book.addText(stringItem(si));
        ++count;
    }
    return count;
}

// "AB12" → column 28, row 12.
bool parseReference(const char* ref, int& row, int& column) {
    int c = 0;
    const char* p = ref;
    while ((*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z')) {
        c = c * 26 + ((*p | 0x20) - 'a' + 1);
        if (c > MaxColumn) return false;
        ++p;
    }
    int r = 0;
    while (*p >= '0' && *p <= '9') {
        r = r * 10 + (*p - '0');
        if (r > MaxRow) return false;
        ++p;
    }
    if (*p != '\0' || c == 0 || r == 0) return false;
    row = r;
    column = c;
    return true;
}

std::string_view trimmed(const char* s) {
    std::string_view v(s);
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t' || v.front() == '\n' || v.front() == '\r'))
        v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t' || v.back() == '\n' || v.back() == '\r'))
        v.remove_suffix(1);
    return v;
}

bool parseNumber(std::string_view v, double& out) {
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    return ec == std::errc() && end == v.data() + v.size() && std::isfinite(out);
}

// The cells of each worksheet part, walked once: each cell placed, its kind told and its value checked as the
// model will hold it, texts and numbers kept as the file writes them.
class SheetReader {
public:
    SheetReader(Archive& archive, CellBook& book, std::uint32_t sharedCount)
        : m_archive(archive), m_book(book), m_sharedCount(sharedCount) {}

    // The sheet of a part, in the order of rows and columns; a part that several tabs name is read once and
    // its cells counted again for each further tab, as each tab holds them.
    int read(const std::string& part) {
        const zip_int64_t at = m_archive.locate(part);
        if (const auto it = m_readParts.find(at); it != m_readParts.end()) {
            count(it->second.second);
            return it->second.first;
        }
        CellBook::Cells cells = readCells(part);
        // A file that gives its cells in another order is put in order first, and of two values for one
        // cell the later one counts.
        const auto before = [](const CellBook::Cell& a, const CellBook::Cell& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        };
        if (!std::is_sorted(cells.begin(), cells.end(), before))
            std::stable_sort(cells.begin(), cells.end(), before);
        size_t kept = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            if (i + 1 < cells.size() && cells[i + 1].row == cells[i].row &&
                cells[i + 1].column == cells[i].column)
                continue;
            cells[kept++] = cells[i];
        }
        cells.resize(kept);
        const size_t cellCount = cells.size();
        const int sheet = m_book.addSheet(std::move(cells));
        m_readParts.emplace(at, std::make_pair(sheet, cellCount));
        return sheet;
    }

private:
    CellBook::Cells readCells(const std::string& part) {
        m_part = part;
        CellBook::Cells cells;
        const XmlPart xml(m_archive, part);
        // A cell takes some forty bytes of markup or more: room for them at once, within the bound.
        cells.reserve(std::min(xml.size() / 40, MaxCells));
        const pugi::xml_node data = child(xml.root(), "sheetData");
        int rowNumber = 0;
        for (pugi::xml_node row = data.first_child(); row; row = row.next_sibling()) {
            if (!isNamed(row, "row")) continue;
            // Rows and cells may leave out their positions: they then follow the previous one.
            const pugi::xml_attribute r = row.attribute("r");
            const int next = r ? r.as_int(-1) : rowNumber + 1;
            if (next < 1 || next > MaxRow) malformed(u"行号 "_s + QString::fromUtf8(r.value()));
            rowNumber = next;
            int column = 0;
            for (pugi::xml_node c = row.first_child(); c; c = c.next_sibling()) {
                if (!isNamed(c, "c")) continue;
                // Its position and its type, each the first of its name, in one pass over its attributes.
                const char* ref = nullptr;
                const char* type = nullptr;
                for (pugi::xml_attribute a = c.first_attribute(); a; a = a.next_attribute()) {
                    const char* name = a.name();
                    if (name[0] == 'r' && name[1] == '\0' && !ref)
                        ref = a.value();
                    else if (name[0] == 't' && name[1] == '\0' && !type)
                        type = a.value();
                }
                int cellRow = rowNumber;
                if (ref) {
                    if (!parseReference(ref, cellRow, column))
                        malformed(u"单元格地址 "_s + QString::fromUtf8(ref));
                } else if (++column > MaxColumn) {
                    malformed(u"列数超过上限"_s);
                }
                if (!readCell(c, type ? type : "", cellRow, column, cells)) continue;
                count(1);
            }
        }
        return cells;
    }

    void count(size_t cells) {
        m_cells += cells;
        if (m_cells > MaxCells) tooLarge(m_archive.path(), u"单元格超过 %1 个"_s.arg(MaxCells));
    }

    // Adds the cell unless it holds nothing: a styled blank, or a formula the writer never computed.
    bool readCell(pugi::xml_node c, const char* type, int row, int column, CellBook::Cells& cells) {
        // Only an inline string looks past its value for its text.
        const bool inlineString = sameName(type, "inlineStr");
        pugi::xml_node v, is;
        for (pugi::xml_node n = c.first_child(); n && (inlineString || !v); n = n.next_sibling()) {
            if (n.type() != pugi::node_element) continue;
            const char* name = n.name();
            if (!sameName(name, "v") && !sameName(name, "is")) name = localName(name);
            if (!v && sameName(name, "v"))
                v = n;
            else if (!is && sameName(name, "is"))
                is = n;
        }
        if (inlineString) {
            if (is) return add(cells, CellBook::textCell(row, column, m_book.addText(stringItem(is))));
            if (!v) return false;
            return add(cells, CellBook::textCell(row, column, m_book.addText(elementText(v))));
        }
        if (!v) return false;
        if (sameName(type, "s")) {
            // The shared strings are the book's first texts, in their order.
            return add(cells, CellBook::textCell(row, column, sharedIndex(v.text().get())));
        }
        if (sameName(type, "str") || sameName(type, "d"))
            return add(cells, CellBook::textCell(row, column, m_book.addText(elementText(v))));
        if (sameName(type, "b")) {
            const std::string_view b = trimmed(v.text().get());
            return add(cells, CellBook::boolCell(row, column, b == "1" || b == "true"));
        }
        // An error value (#N/A, #DIV/0!) reads as an empty text.
        if (sameName(type, "e")) return add(cells, CellBook::textCell(row, column, m_book.addText({})));
        const std::string_view raw = trimmed(v.text().get());
        if (raw.empty()) return false;
        double number = 0;
        if (readShownNumber(raw, number)) return add(cells, m_book.numberCell(row, column, number, raw));
        if (!parseNumber(raw, number))
            malformed(u"数值 "_s + QString::fromUtf8(raw.data(), static_cast<qsizetype>(raw.size())));
        return add(cells, m_book.numberCell(row, column, number, {}));
    }

    // A shared string's index: its digits, or any text that reads as a whole number within the table.
    std::uint32_t sharedIndex(const char* text) const {
        const std::string_view digits = trimmed(text);
        std::uint64_t index = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        if (ec == std::errc() && end == digits.data() + digits.size() && index < m_sharedCount)
            return static_cast<std::uint32_t>(index);
        double number = -1;
        if (!parseNumber(digits, number) || number < 0 || number >= static_cast<double>(m_sharedCount) ||
            number != std::floor(number))
            malformed(u"共享字符串编号 "_s + QString::fromUtf8(text));
        return static_cast<std::uint32_t>(number);
    }

    static bool add(CellBook::Cells& cells, const CellBook::Cell& cell) {
        cells.push_back(cell);
        return true;
    }

    [[noreturn]] void malformed(const QString& what) const {
        failToRead(m_archive.path(), partText(m_part) + u" 中的"_s + what + u" 无效"_s);
    }

    Archive& m_archive;
    CellBook& m_book;
    std::uint32_t m_sharedCount;
    std::string m_part;
    size_t m_cells = 0;
    // The parts read so far, by their place in the package: their sheet in the book and its cells.
    std::unordered_map<zip_int64_t, std::pair<int, size_t>> m_readParts;
};

const Relationship* findRelationship(const std::vector<Relationship>& rels, const char* typeSuffix) {
    for (const Relationship& rel : rels) {
        if (!rel.external && endsWith(rel.type, typeSuffix)) return &rel;
    }
    return nullptr;
}

// The sheet element names its part by a prefixed "id" attribute (r:id, whatever the prefix).
std::string relationshipId(pugi::xml_node sheet) {
    for (pugi::xml_attribute a = sheet.first_attribute(); a; a = a.next_attribute()) {
        if (std::strchr(a.name(), ':') && std::strcmp(localName(a.name()), "id") == 0) return a.value();
    }
    return {};
}

ReadBook::Visibility visibilityOf(const char* state) {
    if (std::strcmp(state, "hidden") == 0) return ReadBook::Visibility::Hidden;
    if (std::strcmp(state, "veryHidden") == 0) return ReadBook::Visibility::VeryHidden;
    return ReadBook::Visibility::Visible;
}

} // namespace

namespace {

struct SheetEntry {
    QString name;
    ReadBook::Visibility visibility;
    const Relationship* rel;
};

CellBook readPackage(const QString& path) {
    Archive archive(path);

    std::string workbookPart = "xl/workbook.xml";
    const std::vector<Relationship> packageRels = readRelationships(archive, {});
    if (const Relationship* main = findRelationship(packageRels, "/officeDocument"))
        workbookPart = main->target;
    if (!archive.contains(workbookPart)) failToRead(path, u"文件中没有工作簿内容，不是 Excel 工作簿"_s);
    const std::vector<Relationship> rels = readRelationships(archive, workbookPart);
    std::unordered_map<std::string, const Relationship*> relsById;
    for (const Relationship& rel : rels) {
        if (!rel.external) relsById[rel.id] = &rel;
    }

    // The tabs are taken out of the workbook part, whose tree is let go before the sheets are read.
    std::vector<SheetEntry> entries;
    int activeTab = 0;
    {
        const XmlPart workbook(archive, workbookPart);
        if (!isNamed(workbook.root(), "workbook"))
            failToRead(path, partText(workbookPart) + u" 不是工作簿"_s);
        for (pugi::xml_node s = child(workbook.root(), "sheets").first_child(); s; s = s.next_sibling()) {
            if (!isNamed(s, "sheet")) continue;
            if (entries.size() >= static_cast<size_t>(MaxSheets))
                tooLarge(path, u"工作表超过 %1 张"_s.arg(MaxSheets));
            const QString name = QString::fromUtf8(s.attribute("name").value());
            const auto rel = relsById.find(relationshipId(s));
            if (rel == relsById.end()) failToRead(path, u"找不到工作表“"_s + name + u"”的内容"_s);
            entries.push_back({name, visibilityOf(s.attribute("state").value()), rel->second});
        }
        const pugi::xml_node view = child(child(workbook.root(), "bookViews"), "workbookView");
        activeTab = view.attribute("activeTab").as_int(0);
    }
    if (entries.empty()) failToRead(path, u"工作簿中没有工作表"_s);

    CellBook book;
    std::uint32_t sharedCount = 0;
    if (const Relationship* sst = findRelationship(rels, "/sharedStrings");
        sst && archive.contains(sst->target))
        sharedCount = readSharedStrings(archive, sst->target, book);

    SheetReader sheetReader(archive, book, sharedCount);
    for (const SheetEntry& entry : entries) {
        // Chart and dialog sheets take a tab but hold no cells.
        const int sheet = endsWith(entry.rel->type, "/worksheet") ? sheetReader.read(entry.rel->target) : -1;
        book.addTab(entry.name, entry.visibility, sheet);
    }
    book.setActiveIndex(activeTab);
    return book;
}

} // namespace

CellBook readXlsxCells(const QString& path) {
    try {
        return readPackage(path);
    } catch (const std::bad_alloc&) {
        failToRead(path, u"内存不足"_s);
    }
}

ReadBook readXlsx(const QString& path) {
    CellBook cells = readXlsxCells(path);
    try {
        return std::move(cells).toModel();
    } catch (const std::bad_alloc&) {
        failToRead(path, u"内存不足"_s);
    }
}

} // namespace excel
