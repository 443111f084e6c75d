#include "platform/excel/WorkbookReader.h"
#include "platform/excel/FreeXlRecords.h"
#include "platform/excel/XlsReader.h"
#include "platform/excel/XlsxReader.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/WorkbookDialogs.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <bit>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <span>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

using namespace Qt::StringLiterals;
using excel::ReadBook;
using Kind = vb::Variant::Kind;

namespace {

QString fixture(const QString& name) {
    return QStringLiteral(KESTRUNE_TEST_SOURCE_DIR "/tests/platform/excel/fixtures/") + name;
}

QByteArray fileBytes(const QString& path) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// FreeXL's reading and the program's taking of its records without the reading program between them.
ReadBook readXlsInThisProcess(const QString& path) {
    return excel::bookFromXlsRecords(
        path, QByteArray::fromStdString(excel::freeXlRecords(QFile::encodeName(path).constData())));
}

struct Expected {
    int row;
    int column;
    Kind kind;
    QString text;
};

void expectCells(const ReadBook::Sheet& sheet, const std::vector<Expected>& cells) {
    for (const Expected& e : cells) {
        const vb::Variant& v = sheet.value(e.row, e.column);
        EXPECT_EQ(v.kind(), e.kind) << sheet.name().toStdString() << " (" << e.row << ", " << e.column << ")";
        EXPECT_EQ(sheet.text(e.row, e.column), e.text)
            << sheet.name().toStdString() << " (" << e.row << ", " << e.column << ")";
    }
}

// An .xlsx package written part by part, for the shapes other writers give their files.
using Parts = std::map<std::string, std::string>;

void writePackage(const QString& path, const Parts& parts) {
    int error = 0;
    zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(z, nullptr);
    for (const auto& [name, content] : parts) {
        zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
        ASSERT_NE(src, nullptr);
        ASSERT_GE(zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

const char* const MainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const RelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string rel(const std::string& id, const std::string& type, const std::string& target) {
    return "<Relationship Id=\"" + id + "\" Type=\"" + RelNs + "/" + type + "\" Target=\"" + target + "\"/>";
}

// One worksheet "Data" at an unusual part name, shared strings as given, the workbook view as given.
Parts onePackage(const std::string& sheetData, const std::string& sharedStrings = {},
                 const std::string& bookViews = {}) {
    Parts p;
    p["_rels/.rels"] =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
        rel("r1", "officeDocument", "book/main.xml") + "</Relationships>";
    p["book/main.xml"] = std::string("<workbook xmlns=\"") + MainNs + "\" xmlns:r=\"" + RelNs + "\">" +
                         bookViews +
                         "<sheets><sheet name=\"Data\" sheetId=\"1\" r:id=\"s1\"/></sheets></workbook>";
    p["book/_rels/main.xml.rels"] =
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
        rel("s1", "worksheet", "../cells/daten.xml") + rel("ss", "sharedStrings", "strings.xml") +
        "</Relationships>";
    p["cells/daten.xml"] = std::string("<worksheet xmlns=\"") + MainNs + "\"><sheetData>" + sheetData +
                           "</sheetData></worksheet>";
    p["book/strings.xml"] = std::string("<sst xmlns=\"") + MainNs + "\">" + sharedStrings + "</sst>";
    return p;
}

class ReaderFiles : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
    QString path(const QString& name) const { return m_dir.filePath(name); }
    ReadBook readPackage(const Parts& parts) {
        const QString file = path(u"package.xlsx"_s);
        writePackage(file, parts);
        return excel::openWorkbook(file);
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

// The same workbook as openpyxl wrote it and as a spreadsheet program saved it again.
class XlsxFixture : public ::testing::TestWithParam<const char*> {
protected:
    ReadBook read() const { return excel::readXlsx(fixture(QString::fromUtf8(GetParam()))); }
};

INSTANTIATE_TEST_SUITE_P(Writers, XlsxFixture, ::testing::Values("reader.xlsx", "reader-libreoffice.xlsx"));

TEST_P(XlsxFixture, ReadsSheetsInTabOrderWithHiddenStateAndTheSavedActiveSheet) {
    const ReadBook book = read();
    ASSERT_EQ(book.sheetCount(), 3);
    EXPECT_EQ(book.sheet(0).name(), u"名单"_s);
    EXPECT_EQ(book.sheet(1).name(), u"隐藏表"_s);
    EXPECT_EQ(book.sheet(2).name(), u"Results"_s);
    EXPECT_EQ(book.sheet(0).visibility(), ReadBook::Visibility::Visible);
    EXPECT_EQ(book.sheet(1).visibility(), ReadBook::Visibility::Hidden);
    EXPECT_EQ(book.activeIndex(), 2);
    EXPECT_EQ(book.activeSheet().name(), u"Results"_s);
    EXPECT_EQ(book.sheetByName(u"results"_s), &book.sheet(2));
    EXPECT_EQ(book.sheetByName(u"名单"_s), &book.sheet(0));
    EXPECT_EQ(book.sheetByName(u"Sheet1"_s), nullptr);
    EXPECT_THROW(book.sheet(3), vb::Error);
}

TEST_P(XlsxFixture, GivesEachCellTheValueTheSpreadsheetHandsOut) {
    const ReadBook book = read();
    expectCells(book.sheet(0), {
                                   {1, 1, Kind::Text, u"单位"_s},
                                   {2, 1, Kind::Text, u"初一(1)班"_s},
                                   {3, 1, Kind::Text, u"0101"_s}, // a code keeps its zero
                                   {3, 2, Kind::Number, u"12.5"_s},
                                   {3, 3, Kind::Number, u"7"_s},
                                   {3, 4, Kind::Bool, u"True"_s},
                                   {3, 5, Kind::Number, u"25"_s},   // formula: its computed value
                                   {3, 6, Kind::Text, u" 空格 "_s}, // blanks kept as stored
                                   {3, 7, Kind::Text, u"行内"_s},   // inline string
                                   {4, 1, Kind::Empty, QString()},  // an empty row
                                   {5, 1, Kind::Text, u"合并"_s},   // merged: the top-left cell
                                   {5, 2, Kind::Empty, QString()},
                                   {6, 2, Kind::Text, u"张三"_s}, // one shared string, two cells
                                   {3, 99, Kind::Empty, QString()},
                               });
    EXPECT_EQ(book.sheet(0).usedRows(), 6);
    EXPECT_EQ(book.sheet(0).usedColumns(), 7);
    expectCells(book.sheet(1), {{1, 1, Kind::Text, u"看不见"_s}});
    expectCells(book.sheet(2), {{2, 2, Kind::Text, u"100M"_s}, {5000, 1, Kind::Text, u"last"_s}});
    EXPECT_EQ(book.sheet(2).usedRows(), 5000);
}

TEST(XlsReader, ReadsSheetsTextsAndNumbersWithTheFirstSheetActive) {
    const ReadBook book = excel::readXls(fixture(u"reader.xls"_s));
    ASSERT_EQ(book.sheetCount(), 2);
    EXPECT_EQ(book.sheet(0).name(), u"单位名单"_s);
    EXPECT_EQ(book.sheet(1).name(), u"Sheet2"_s);
    EXPECT_EQ(book.activeIndex(), 0);
    EXPECT_TRUE(book.sheet(1).isVisible());
    expectCells(book.sheet(0), {
                                   {1, 1, Kind::Text, u"编码"_s},
                                   {2, 1, Kind::Text, u"0101"_s},
                                   {2, 2, Kind::Text, u"李四"_s},
                                   {2, 3, Kind::Number, u"12.5"_s},
                                   {3, 1, Kind::Text, u"0102"_s},
                                   {3, 3, Kind::Number, u"7"_s},
                                   {4, 1, Kind::Empty, QString()},
                                   {5, 1, Kind::Text, u"空行之后"_s},
                               });
    expectCells(book.sheet(1), {{1, 1, Kind::Text, u"第二张"_s}});
}

TEST_F(ReaderFiles, TellsTheFormatByContentNotByName) {
    const QString xlsxNamedXls = path(u"book.xls"_s);
    const QString xlsNamedXlsx = path(u"book.xlsx"_s);
    ASSERT_TRUE(QFile::copy(fixture(u"reader.xlsx"_s), xlsxNamedXls));
    ASSERT_TRUE(QFile::copy(fixture(u"reader.xls"_s), xlsNamedXlsx));
    EXPECT_EQ(excel::openWorkbook(xlsxNamedXls).sheet(0).name(), u"名单"_s);
    EXPECT_EQ(excel::openWorkbook(xlsNamedXlsx).sheet(0).name(), u"单位名单"_s);
}

TEST_F(ReaderFiles, CountsPositionsOfRowsAndCellsWithoutReferences) {
    const ReadBook book =
        readPackage(onePackage("<row><c t=\"s\"><v>0</v></c><c/><c><v>3</v></c></row>"
                               "<row r=\"4\"><c><v>1</v></c><c r=\"D4\"><v>2</v></c><c><v>5</v></c></row>"
                               "<row><c r=\"B5\"><v>6</v></c></row>",
                               "<si><t>首</t></si>"));
    expectCells(book.sheet(0), {
                                   {1, 1, Kind::Text, u"首"_s},
                                   {1, 2, Kind::Empty, QString()},
                                   {1, 3, Kind::Number, u"3"_s},
                                   {4, 1, Kind::Number, u"1"_s},
                                   {4, 4, Kind::Number, u"2"_s},
                                   {4, 5, Kind::Number, u"5"_s},
                                   {5, 2, Kind::Number, u"6"_s},
                               });
}

TEST_F(ReaderFiles, ReadsTextsAsStoredAndOtherKindsAsTheirValues) {
    const ReadBook book = readPackage(onePackage(
        "<row r=\"1\">"
        "<c r=\"A1\" t=\"s\"><v>0</v></c>"
        "<c r=\"B1\" t=\"s\"><v>1</v></c>"
        "<c r=\"C1\" t=\"s\"><v>2</v></c>"
        "<c r=\"D1\" t=\"inlineStr\"><is><r><t>行</t></r><r><t xml:space=\"preserve\"> 内</t></r></is></c>"
        "<c r=\"E1\" t=\"s\"><v>3</v></c>"
        "</row><row r=\"2\">"
        "<c r=\"A2\" t=\"e\"><v>#DIV/0!</v></c>"
        "<c r=\"B2\" t=\"str\"><f>A1&amp;\"\"</f><v>0530</v></c>"
        "<c r=\"C2\"><f>1+1</f></c>"
        "<c r=\"D2\" s=\"3\"/>"
        "<c r=\"E2\" t=\"b\"><v>0</v></c>"
        "<c r=\"F2\" t=\"n\"><v>1.5E-3</v></c>"
        "<c r=\"G2\" s=\"7\"><v>43831</v></c>"
        "<c r=\"H2\"><v>-3</v></c>"
        "</row>",
        "<si><r><t>张</t></r><r><rPr><b/></rPr><t>三</t></r><rPh sb=\"0\" eb=\"1\"><t>zhang</t></rPh></si>"
        "<si><t>A_x000D__x000A_B</t></si>"
        "<si><t>_x005F_x0041_</t></si>"
        "<si><t xml:space=\"preserve\"> </t></si>"));
    expectCells(book.sheet(0), {
                                   {1, 1, Kind::Text, u"张三"_s},    // runs joined, phonetic guide left out
                                   {1, 2, Kind::Text, u"A\r\nB"_s},  // escaped control characters
                                   {1, 3, Kind::Text, u"_x0041_"_s}, // an escaped underscore
                                   {1, 4, Kind::Text, u"行 内"_s},
                                   {1, 5, Kind::Text, u" "_s},     // a blank is a value
                                   {2, 1, Kind::Text, QString()},  // an error value reads ""
                                   {2, 2, Kind::Text, u"0530"_s},  // a text formula result
                                   {2, 3, Kind::Empty, QString()}, // never computed
                                   {2, 4, Kind::Empty, QString()}, // formatted but empty
                                   {2, 5, Kind::Bool, u"False"_s},
                                   {2, 6, Kind::Number, u"0.0015"_s},
                                   {2, 7, Kind::Number, u"43831"_s}, // a date stays its serial number
                                   {2, 8, Kind::Number, u"-3"_s},
                               });
}

// The row reading hands out every cell the model holds, in the model's order, with the model's value and
// text, and nothing besides.
void expectSameAsModel(const excel::CellBook& cells, const ReadBook& model, const std::string& what) {
    ASSERT_EQ(cells.sheetCount(), model.sheetCount()) << what;
    EXPECT_EQ(cells.activeIndex(), model.activeIndex()) << what;
    for (int s = 0; s < model.sheetCount(); ++s) {
        const ReadBook::Sheet& sheet = model.sheet(s);
        EXPECT_EQ(cells.sheetName(s), sheet.name()) << what;
        EXPECT_EQ(cells.isVisible(s), sheet.isVisible()) << what;
        std::vector<std::tuple<int, int, vb::Variant, QString>> walked, held;
        cells.forEachRow(s, [&](int row, std::span<const excel::CellBook::Cell> rowCells) {
            for (const excel::CellBook::Cell& cell : rowCells) {
                EXPECT_EQ(cell.row, row) << what;
                walked.emplace_back(row, cell.column, cells.value(cell), cells.text(cell));
            }
            return true;
        });
        for (const auto& [row, rowCells] : sheet.rows())
            for (const ReadBook::Sheet::Cell& cell : rowCells)
                held.emplace_back(row, cell.column, cell.value, sheet.text(row, cell.column));
        ASSERT_EQ(walked.size(), held.size()) << what << ", sheet " << s;
        for (size_t i = 0; i < held.size(); ++i)
            EXPECT_EQ(walked[i], held[i])
                << what << ", sheet " << s << ", cell (" << std::get<0>(held[i]) << ", "
                << std::get<1>(held[i]) << "): " << std::get<3>(walked[i]).toStdString() << " / "
                << std::get<3>(held[i]).toStdString();
    }
}

// A number's text is taken as the file writes it only where that is the text the spreadsheet shows; every
// other cell reads as the model reads it, whatever its kind, order or position.
TEST_F(ReaderFiles, TheRowReadingGivesEveryCellTheModelsValueAndText) {
    struct Case {
        const char* what;
        std::string cell; // the attributes and content of a cell of column B
        QString text;
    };
    const std::vector<Case> cases = {
        {"a plain decimal", "><v>12.5</v>", u"12.5"_s},
        {"a trailing zero", "><v>12.50</v>", u"12.5"_s},
        {"a point without decimals", "><v>7.</v>", u"7"_s},
        {"no digit before the point", "><v>.5</v>", u"0.5"_s},
        {"a leading zero", "><v>007</v>", u"7"_s},
        {"a point and an exponent", "><v>.5e1</v>", u"5"_s},
        {"minus zero", "><v>-0</v>", u"0"_s},
        {"minus zero with decimals", "><v>-0.0</v>", u"0"_s},
        {"a negative decimal", "><v>-0.25</v>", u"-0.25"_s},
        {"an exponent", "><v>1e-3</v>", u"0.001"_s},
        {"an exponent in capitals", " t=\"n\"><v>1.5E+2</v>", u"150"_s},
        {"a binary fraction written to 17 digits", "><v>0.30000000000000004</v>", u"0.3"_s},
        {"a binary fraction written to 16 digits", "><v>0.1000000000000001</v>", u"0.1"_s},
        {"15 significant digits", "><v>0.123456789012345</v>", u"0.123456789012345"_s},
        {"16 significant digits", "><v>1234567890.123456</v>", u"1234567890.12346"_s},
        {"the largest whole number shown plainly", "><v>999999999999999</v>", u"999999999999999"_s},
        {"10^15", "><v>1000000000000000</v>", u"1E+15"_s},
        {"the smallest fraction shown plainly", "><v>0.0001</v>", u"0.0001"_s},
        {"below 0.0001", "><v>0.00005</v>", u"5E-05"_s},
        {"blanks around it", "><v> 8 </v>", u"8"_s},
        {"a date", " s=\"1\"><v>45123</v>", u"45123"_s},
        {"a date and time", " s=\"2\"><v>45123.520833333336</v>", u"45123.5208333333"_s},
        {"a time", " s=\"3\"><v>0.75</v>", u"0.75"_s},
        {"a shared string", " t=\"s\"><v>0</v>", u"张三"_s},
        {"a rich-text shared string", " t=\"s\"><v>1</v>", u"12.50"_s},
        {"an escaped shared string", " t=\"s\"><v>2</v>", u"A\r\nB"_s},
        {"an inline string", " t=\"inlineStr\"><is><t>1e3</t></is>", u"1e3"_s},
        {"rich inline runs",
         " t=\"inlineStr\"><is><r><t>行</t></r><r><t xml:space=\"preserve\"> 内</t></r></is>", u"行 内"_s},
        {"a text formula", " t=\"str\"><f>A1</f><v>0530</v>", u"0530"_s},
        {"a boolean", " t=\"b\"><v>1</v>", u"True"_s},
        {"an error", " t=\"e\"><v>#N/A</v>", QString()},
        {"a formula never computed", "><f>1+1</f>", QString()},
        {"a styled blank", " s=\"4\">", QString()},
    };
    std::string rows;
    for (size_t i = 0; i < cases.size(); ++i) {
        const std::string r = std::to_string(i + 1);
        rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"inlineStr\"><is><t>" + cases[i].what +
                "</t></is></c><c r=\"B" + r + "\"" + cases[i].cell + "</c></row>";
    }
    // Cells out of order, without positions, given twice (the later counts), and a merged range.
    rows += "<row r=\"60\"><c r=\"D60\"><v>4</v></c><c r=\"B60\"><v>2.0</v></c><c><v>3</v></c>"
            "<c r=\"B60\"><v>9</v></c></row><row><c><v>1</v></c><c><v>2</v></c></row>"
            "<row r=\"40\"><c r=\"C40\" t=\"s\"><v>0</v></c></row>";
    Parts p = onePackage(rows, "<si><t>张三</t></si><si><r><t>12.</t></r><r><rPr><b/></rPr><t>50</t></r></si>"
                               "<si><t>A_x000D__x000A_B</t></si>");
    p["cells/daten.xml"].insert(p["cells/daten.xml"].find("</worksheet>"),
                                "<mergeCells count=\"1\"><mergeCell ref=\"B61:D61\"/></mergeCells>");
    const QString file = path(u"package.xlsx"_s);
    writePackage(file, p);
    const ReadBook model = excel::openWorkbook(file);
    const excel::CellBook cells = excel::openWorkbookCells(file);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(model.sheet(0).text(int(i) + 1, 2), cases[i].text) << cases[i].what;
    expectSameAsModel(cells, model, "the awkward cells");
    expectCells(model.sheet(0), {{60, 2, Kind::Number, u"9"_s},
                                 {60, 3, Kind::Number, u"3"_s},
                                 {60, 4, Kind::Number, u"4"_s},
                                 {61, 1, Kind::Number, u"1"_s},
                                 {61, 2, Kind::Number, u"2"_s}});

    // The fixtures of two writers, and an .xls read through the reading program.
    for (const char* name : {"reader.xlsx", "reader-libreoffice.xlsx", "reader.xls"}) {
        const QString fixturePath = fixture(QString::fromUtf8(name));
        expectSameAsModel(excel::openWorkbookCells(fixturePath), excel::openWorkbook(fixturePath), name);
    }
}

// A number's written text is kept exactly when it is the text the number shows, and its value is then the
// one the text reads as: over every kind of text a writer gives, and ten thousand made at random.
TEST(CellBook, ANumberKeepsItsWrittenTextExactlyWhenThatIsTheTextItShows) {
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "0.0",
                                      "7",
                                      "7.",
                                      "07",
                                      "12.5",
                                      "12.50",
                                      "-12.5",
                                      ".5",
                                      "0.0001",
                                      "0.00001",
                                      "1e3",
                                      "1E-3",
                                      "0.1",
                                      "0.30000000000000004",
                                      "123456789012345",
                                      "999999999999999",
                                      "1000000000000000",
                                      "1234567890.12345",
                                      "1234567890.123456",
                                      "0.000123456789012345",
                                      "0.0001234567890123456"};
    std::mt19937 random(52);
    for (int n = 0; n < 10000; ++n) {
        std::string t = random() % 4 == 0 ? "-" : "";
        const int whole = int(random() % 17), decimals = int(random() % 20);
        for (int k = 0; k < whole; ++k)
            t += char('0' + (k == 0 && random() % 2 ? 0 : random() % 10));
        if (whole == 0) t += '0';
        if (decimals > 0) {
            t += '.';
            for (int k = 0; k < decimals; ++k)
                t += char('0' + (k < 3 && random() % 2 ? 0 : random() % 10));
        }
        if (random() % 8 == 0) t += "e" + std::to_string(int(random() % 40) - 20);
        texts.push_back(t);
    }
    for (const std::string& text : texts) {
        double read = 0;
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), read);
        ASSERT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
        double value = -1;
        const bool kept = excel::readShownNumber(text, value);
        EXPECT_EQ(kept, vb::cstr(read) == QString::fromStdString(text)) << text;
        if (kept) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(value), std::bit_cast<std::uint64_t>(read)) << text;
        }
    }
}

TEST_F(ReaderFiles, MatchesElementsWhateverTheirNamespacePrefix) {
    Parts p = onePackage({});
    p["book/main.xml"] =
        std::string("<x:workbook xmlns:x=\"") + MainNs + "\" xmlns:rel=\"" + RelNs +
        "\"><x:sheets><x:sheet name=\"Data\" sheetId=\"1\" rel:id=\"s1\"/></x:sheets></x:workbook>";
    p["cells/daten.xml"] =
        std::string("<x:worksheet xmlns:x=\"") + MainNs +
        "\"><x:sheetData><x:row r=\"2\"><x:c r=\"B2\" t=\"inlineStr\"><x:is><x:t>前缀</x:t></x:is>"
        "</x:c></x:row></x:sheetData></x:worksheet>";
    expectCells(readPackage(p).sheet(0), {{2, 2, Kind::Text, u"前缀"_s}});
}

TEST_F(ReaderFiles, TakesTheActiveSheetFromTheWorkbookView) {
    struct Case {
        const char* name;
        std::string bookViews;
        int active;
    };
    const std::vector<Case> cases = {
        {"no view", "", 0},
        {"second tab", "<bookViews><workbookView activeTab=\"1\"/></bookViews>", 1},
        {"a hidden tab gives the next visible one", "<bookViews><workbookView activeTab=\"2\"/></bookViews>",
         3},
        {"past the last tab", "<bookViews><workbookView activeTab=\"9\"/></bookViews>", 0},
    };
    for (const Case& c : cases) {
        Parts p = onePackage({});
        p["book/main.xml"] = std::string("<workbook xmlns=\"") + MainNs + "\" xmlns:r=\"" + RelNs + "\">" +
                             c.bookViews +
                             "<sheets><sheet name=\"A\" sheetId=\"1\" r:id=\"s1\"/>"
                             "<sheet name=\"B\" sheetId=\"2\" r:id=\"s1\"/>"
                             "<sheet name=\"C\" sheetId=\"3\" state=\"veryHidden\" r:id=\"s1\"/>"
                             "<sheet name=\"Chart\" sheetId=\"4\" r:id=\"c1\"/></sheets></workbook>";
        p["book/_rels/main.xml.rels"] =
            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" +
            rel("s1", "worksheet", "/cells/daten.xml") + rel("c1", "chartsheet", "charts/c.xml") +
            "</Relationships>";
        const ReadBook book = readPackage(p);
        ASSERT_EQ(book.sheetCount(), 4) << c.name;
        EXPECT_EQ(book.sheet(2).visibility(), ReadBook::Visibility::VeryHidden) << c.name;
        EXPECT_EQ(book.activeIndex(), c.active) << c.name;
    }
}

TEST_F(ReaderFiles, RefusesAFileItCannotReadWithItsReason) {
    const QByteArray xlsx = fileBytes(fixture(u"reader.xlsx"_s));
    // Damage the compressed cells of the first sheet, leaving the archive's directory intact.
    QByteArray damaged = xlsx;
    const qsizetype at = damaged.indexOf("xl/worksheets/sheet1.xml") + 40;
    for (qsizetype i = at; i < at + 16; ++i)
        damaged[i] = static_cast<char>(damaged[i] ^ 0x5a);
    // A cell record of the .xls whose declared length runs over the records behind it.
    QByteArray damagedXls = fileBytes(fixture(u"reader.xls"_s));
    ASSERT_EQ(damagedXls.mid(3684, 4), QByteArray("\xFD\x00\x0A\x00", 4));
    damagedXls[3686] = '\x6F';
    Parts noWorkbook;
    noWorkbook["readme.txt"] = "hello";
    Parts badXml = onePackage("<row><c><v>1</v></row>");
    Parts missingSheet = onePackage({});
    missingSheet.erase("cells/daten.xml");
    Parts badIndex = onePackage("<row><c t=\"s\"><v>7</v></c></row>", "<si><t>一</t></si>");
    Parts badReference = onePackage("<row><c r=\"1A\"><v>7</v></c></row>");

    struct Case {
        const char* name;
        QByteArray bytes;
        Parts parts;
    };
    const std::vector<Case> cases = {
        {"a text file", "单位,姓名\n初一,张三\n", {}},
        {"an empty file", {}, {}},
        {"a truncated workbook", xlsx.left(xlsx.size() * 2 / 3), {}},
        {"a damaged sheet", damaged, {}},
        {"an old-format header with nothing behind it",
         QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, 'x'),
         {}},
        {"an .xls with a damaged record", damagedXls, {}},
        {"a zip that is no workbook", {}, noWorkbook},
        {"broken XML", {}, badXml},
        {"a sheet part missing", {}, missingSheet},
        {"a shared string that does not exist", {}, badIndex},
        {"a bad cell reference", {}, badReference},
    };
    for (const Case& c : cases) {
        const QString file = path(u"broken.xlsx"_s);
        if (c.parts.empty())
            writeBytes(file, c.bytes);
        else
            writePackage(file, c.parts);
        QString refusal;
        try {
            excel::openWorkbook(file);
            ADD_FAILURE() << c.name << ": read without complaint";
        } catch (const vb::Error& e) {
            EXPECT_TRUE(e.description().contains(file)) << c.name << ": " << e.what();
            refusal = e.description();
        }
        try {
            excel::openWorkbookCells(file);
            ADD_FAILURE() << c.name << ": read row by row without complaint";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.description(), refusal) << c.name << ": the row reading refuses it alike";
        }
    }
}

// Files that make FreeXL itself fault: its process ends, or FreeXL gives up with a reason of its own; either
// way the file is reported as unreadable and the program goes on.
TEST(XlsReader, ReportsAFileThatBreaksFreeXlAsUnreadable) {
    for (const char* name : {"iconv-overread.xls", "iconv-stack-underflow.xls", "memcpy-overflow.xls",
                             "segv-in-open.xls", "huge-allocation.xls"}) {
        const QString file = fixture(u"freexl-faults/"_s + QString::fromUtf8(name));
        try {
            excel::readXls(file);
            ADD_FAILURE() << name << ": read without complaint";
        } catch (const vb::Error& e) {
            EXPECT_TRUE(e.description().startsWith(u"无法读取工作簿 "_s + file + u"："_s))
                << name << ": " << e.what();
        }
    }
}

// A damaged sheet can declare billions of rows or tens of thousands of columns; walking them would take
// minutes.
TEST(XlsReader, RefusesASheetLargerThanTheFormatHolds) {
    for (const char* name : {"billions-of-rows.xls", "columns-beyond-the-format.xls"}) {
        const QString file =
            QStringLiteral(KESTRUNE_TEST_SOURCE_DIR "/tests/fuzz/fuzz_xls_child/") + QString::fromUtf8(name);
        for (const auto read : {&excel::readXls, &readXlsInThisProcess}) {
            try {
                read(file);
                ADD_FAILURE() << name << ": read without complaint";
            } catch (const vb::Error& e) {
                EXPECT_EQ(e.description(), u"无法读取工作簿 "_s + file +
                                               u"：工作表的行数或列数超出 .xls 格式的上限，文件已损坏"_s)
                    << name;
            }
        }
    }
}

namespace {

// Gone, or a zombie left for the system to reap.
bool hasEnded(pid_t pid) {
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    return !stat.open(QIODevice::ReadOnly) || stat.readAll().contains(") Z ");
}

// A stand-in for the .xls reading program: a shell script in a folder of its own, beside the records the
// reading program writes for reader.xls.
class ReadingProgramStandIn : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        writeBytes(file(u"records"_s), QByteArray::fromStdString(excel::freeXlRecords(
                                           QFile::encodeName(fixture(u"reader.xls"_s)).constData())));
    }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    QString standIn(const QString& body) const {
        const QString program = file(u"stand-in"_s);
        writeBytes(program,
                   "#!/bin/sh\ncd '" + QFile::encodeName(m_dir.path()) + "'\n" + body.toUtf8() + "\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return program;
    }
    // The refusal readXls raised, or "" when it read the workbook.
    QString refusal(const excel::XlsReading& reading) const {
        try {
            excel::readXls(fixture(u"reader.xls"_s), reading);
            return {};
        } catch (const vb::Error& e) {
            return e.description();
        }
    }
    static QString unreadable(const QString& reason) {
        return u"无法读取工作簿 "_s + fixture(u"reader.xls"_s) + u"："_s + reason;
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST(XlsReader, ReadsThroughTheReadingProgramBesideTheExecutable) {
    EXPECT_TRUE(QFileInfo(excel::xlsReaderProgram()).isExecutable())
        << excel::xlsReaderProgram().toStdString();
    EXPECT_EQ(excel::openWorkbook(fixture(u"reader.xls"_s)).sheet(0).text(2, 2), u"李四"_s);
}

// However the reading program ends, only its whole records and a good end make a workbook: anything else
// reads as a damaged file, and nothing of what it wrote is taken.
TEST_F(ReadingProgramStandIn, TellsEveryBadEndOfTheReadingProgramAsAnUnreadableFile) {
    const QString damaged = unreadable(u"文件已损坏，无法读取"_s);
    struct Case {
        const char* name;
        QString script;
        QString refusal; // "" when the workbook is read
        qsizetype maxBytes = qsizetype(256) << 20;
    };
    const Case cases[] = {
        {"whole records and a good end", u"cat records"_s, {}},
        {"killed by a signal before writing", u"kill -SEGV $$"_s, damaged},
        {"killed by a signal after whole records", u"cat records; kill -KILL $$"_s, damaged},
        {"a failing status after whole records, as a sanitizer's report ends it", u"cat records; exit 1"_s,
         damaged},
        {"records cut short", u"head -c 100 records"_s, damaged},
        {"bytes after the last record", u"cat records; printf x"_s, damaged},
        {"the output of another program", u"echo hello"_s, damaged},
        {"nothing at all", u"true"_s, damaged},
        {"more output than any workbook holds", u"head -c 2097152 /dev/zero"_s,
         unreadable(u"工作簿过大，内容超过 1 MB"_s), qsizetype(1) << 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(refusal({.program = standIn(c.script), .maxBytes = c.maxBytes}), c.refusal) << c.name;
}

// A reading program that never ends is stopped at the limit, whatever the machine's speed: it sleeps.
TEST_F(ReadingProgramStandIn, StopsAReadingProgramThatHangsAndTellsTheFileUnreadable) {
    struct Case {
        const char* name;
        QString script;
    };
    const Case cases[] = {
        {"holding its output open", u"echo $$ > pid; exec sleep 600"_s},
        {"after closing its output", u"echo $$ > pid; exec >&-; exec sleep 600"_s},
    };
    for (const Case& c : cases) {
        QFile::remove(file(u"pid"_s));
        EXPECT_EQ(refusal({.program = standIn(c.script), .timeoutMs = 300}),
                  unreadable(u"读取超时，文件可能已损坏"_s))
            << c.name;
        QFile pid(file(u"pid"_s));
        if (pid.open(QIODevice::ReadOnly)) {
            const pid_t reader = pid.readAll().trimmed().toInt();
            ASSERT_GT(reader, 0) << c.name;
            EXPECT_NE(::kill(reader, 0), 0) << c.name << ": the reading program is still running";
        }
    }
}

// Whatever the reading program starts ends with the reading, however the reading ends: a descendant left
// holding its output neither holds the reading up to its limit nor outlives it.
TEST_F(ReadingProgramStandIn, EndsWhatTheReadingProgramLeftBehindWithTheReading) {
    const QString leaveOne = u"(exec sleep 600) & echo $! > descendant; "_s;
    struct Case {
        const char* name;
        QString script;
        int timeoutMs;
        QString refusal; // "" when the workbook is read
    };
    const Case cases[] = {
        // Told within the minute it may take: a reading that waited for the descendant would run out of it.
        {"whole records and a good end", leaveOne + u"cat records"_s, 60000, {}},
        {"a failing end", leaveOne + u"cat records; exit 1"_s, 60000, unreadable(u"文件已损坏，无法读取"_s)},
        {"no end before the limit", leaveOne + u"exec sleep 600"_s, 300,
         unreadable(u"读取超时，文件可能已损坏"_s)},
    };
    for (const Case& c : cases) {
        QFile::remove(file(u"descendant"_s));
        EXPECT_EQ(refusal({.program = standIn(c.script), .timeoutMs = c.timeoutMs}), c.refusal) << c.name;
        const pid_t descendant = fileBytes(file(u"descendant"_s)).trimmed().toInt();
        ASSERT_GT(descendant, 0) << c.name;
        // Ended with the reading; the signal's delivery may take a moment on a busy machine.
        const QDeadlineTimer patience(30000);
        while (!hasEnded(descendant) && !patience.hasExpired())
            QThread::msleep(20);
        EXPECT_TRUE(hasEnded(descendant)) << c.name << ": the descendant still runs";
    }
}

TEST_F(ReadingProgramStandIn, TellsAReadingProgramThatCannotStart) {
    const QString missing = file(u"kestrune-xls"_s);
    EXPECT_TRUE(refusal({.program = missing}).startsWith(unreadable(u"无法启动读取程序 "_s + missing)));
}

TEST_F(ReaderFiles, RefusesAMissingFileAsNotFound) {
    for (const QString& name : {u"nothing.xlsx"_s, u"nothing.xls"_s}) {
        try {
            excel::openWorkbook(path(name));
            ADD_FAILURE() << "read a missing file";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.number(), vb::err::FileNotFound);
        }
    }
    EXPECT_THROW(excel::readXlsx(path(u"nothing.xlsx"_s)), vb::Error);
    EXPECT_THROW(excel::readXls(path(u"nothing.xls"_s)), vb::Error);
}

// A named pipe would hold the reading until another program wrote into it, a device might never end: only a
// regular file is opened, and anything else is refused by what it is, by both readings.
TEST_F(ReaderFiles, RefusesAPipeAFolderOrADeviceByWhatItIs) {
    const QString pipe = path(u"管道.xls"_s);
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = path(u"文件夹.xlsx"_s);
    ASSERT_TRUE(QDir().mkdir(folder));
    // Should a reading wait on the pipe after all, a writer that comes and goes ends the wait, so that the
    // test fails instead of hanging.
    std::atomic<bool> done = false;
    std::thread unblock([&] {
        const QDeadlineTimer patience(60000);
        while (!done && !patience.hasExpired())
            QThread::msleep(20);
        while (!done) {
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) ::close(fd);
            QThread::msleep(20);
        }
    });
    const struct {
        QString file;
        QString reason;
    } cases[] = {
        {pipe, u"这是一个命名管道，不是文件"_s},
        {folder, u"这是一个文件夹"_s},
        {u"/dev/null"_s, u"这是一个设备或特殊文件，不是普通文件"_s},
    };
    for (const auto& c : cases) {
        const QString told = u"无法读取工作簿 "_s + c.file + u"："_s + c.reason;
        try {
            excel::openWorkbook(c.file);
            ADD_FAILURE() << c.file.toStdString() << ": read without complaint";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.description(), told);
        }
        try {
            excel::openWorkbookCells(c.file);
            ADD_FAILURE() << c.file.toStdString() << ": read row by row without complaint";
        } catch (const vb::Error& e) {
            EXPECT_EQ(e.description(), told);
        }
    }
    done = true;
    unblock.join();
}

// A file named on another system, its name's bytes no UTF-8, comes from the open dialog as the text those
// bytes read as, which writes back to other bytes: the file is found all the same, in a folder so named too.
TEST_F(ReaderFiles, FindsAWorkbookWhoseNameIsNoUtf8AsTheOpenDialogGivesIt) {
    const QByteArray folder = QFile::encodeName(path(u"x"_s)).chopped(1) + "\xB1\xA8\xC3\xFB";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    for (const QString& name : {u"reader.xlsx"_s, u"reader.xls"_s}) {
        const QByteArray local = folder + "/caf\xE9-" + QFile::encodeName(name);
        const QByteArray bytes = fileBytes(fixture(name));
        FILE* out = std::fopen(local.constData(), "wb");
        ASSERT_TRUE(out);
        EXPECT_EQ(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out), size_t(bytes.size()));
        std::fclose(out);
        const QString chosen = QFile::decodeName(local);
        ASSERT_FALSE(QFileInfo::exists(chosen)) << "the dialog's text names the file by other bytes";

        const ReadBook expected = excel::openWorkbook(fixture(name));
        const ReadBook book = excel::openWorkbook(chosen);
        EXPECT_EQ(book.sheet(0).name(), expected.sheet(0).name()) << name.toStdString();
        EXPECT_EQ(book.sheet(0).text(2, 2), expected.sheet(0).text(2, 2)) << name.toStdString();
        EXPECT_EQ(excel::openWorkbookCells(chosen).sheetName(0), expected.sheet(0).name())
            << name.toStdString();
        // The temporary folder's own clean-up reaches names by their text too.
        ::unlink(local.constData());
    }
    ::rmdir(folder.constData());
}

TEST_F(ReaderFiles, ACancelReadsNothingAndAnUnreadableChoiceIsHandedToTheRefusal) {
    QStringList refusals;
    const auto refused = [&](const vb::Error& e) { refusals << e.description(); };
    EXPECT_FALSE(excel::readChosenWorkbook(QString(), refused));
    EXPECT_TRUE(refusals.isEmpty()) << "a cancel is no refusal";
    EXPECT_FALSE(excel::readChosenWorkbook(path(u"nothing.xlsx"_s), refused));
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_TRUE(refusals[0].contains(path(u"nothing.xlsx"_s))) << refusals[0].toStdString();
}

namespace {

// Answers the open dialog with a scripted path and remembers how it was asked.
class OpenDialogOnly : public ui::Dialogs {
public:
    explicit OpenDialogOnly(QString answer) : m_answer(std::move(answer)) {}
    int msgBox(const QString&, ui::MsgButtons, const QString&) override { return unexpected(); }
    QString inputBox(const QString&, const QString&, const QString&, std::optional<int>) override {
        unexpected();
        return {};
    }
    QString openFile(const QString& title, const QString& filter, const QString&) override {
        m_title = title;
        m_filter = filter;
        return m_answer;
    }
    QString saveFile(const QString&, const QString&, const QString&) override {
        unexpected();
        return {};
    }
    std::optional<uint32_t> pickColour(uint32_t) override {
        unexpected();
        return std::nullopt;
    }
    int pickItem(const QString&, const QStringList&, int, const QString&) override { return unexpected(); }

    QString m_title;
    QString m_filter;

private:
    static int unexpected() {
        ADD_FAILURE() << "unexpected dialog";
        return 0;
    }
    QString m_answer;
};

} // namespace

TEST(WorkbookOpenDialog, AsksForAnExcelFileAndGivesNothingOnCancel) {
    for (const QString& answer : {u"/tmp/名单.xlsx"_s, QString()}) {
        OpenDialogOnly dialogs(answer);
        ui::Dialogs* previous = ui::Dialogs::install(&dialogs);
        EXPECT_EQ(ui::askWorkbookPath(), answer);
        ui::Dialogs::install(previous);
        EXPECT_EQ(dialogs.m_title, u"打开"_s);
        EXPECT_EQ(ui::qtFilter(dialogs.m_filter), u"Excel 文件 (*.xlsx *.xls)"_s);
    }
}
