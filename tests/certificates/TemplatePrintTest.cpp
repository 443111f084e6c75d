/*
 * Checks how a certificate template gets from its design to paper. The first three tests hand
 * boxes, a paper and the size of the design area to printTemplate and read the page, positions,
 * colours and font sizes back from a recording printer. Two more write rows to the database, open
 * them in the designer window and print with its button. The last one works without the recorder
 * and reads the texts out of a real PDF.
 */
#include "certificates/TemplatePrint.h"
#include "certificates/FrmtoAward.h"
#include "certificates/TemplateDesign.h"
#include "db/TableCertificateBoxes.h"
#include "db/TableCertificateTemplates.h"
#include "platform/printer/Printer.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextBox.h"
#include "support/Deadlines.h"
#include "support/MeetRows.h"
#include "support/ProgramTest.h"
#include "support/RecordingPrinter.h"

#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QProcess>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using certificates::PrintBox;
using printer::Printer;

namespace {

// Tests print through p and read the result from m_printer, so the recorder has to be the current
// printer by the time p is bound. Members are initialised in declaration order, so m_printer must
// stay declared above p.
class TemplatePrintTest : public testsupport::ProgramTest {
protected:
    testsupport::RecordingPrinter m_printer;
    Printer& p = Printer::current();
};

TEST_F(TemplatePrintTest, PaperAndOrientationAreSetWhenKnown) {
    const struct {
        QString paper, orientation;
        int paperCode, orientationCode;
    } cases[] = {
        {u"A3"_s, u"横向"_s, printer::paper::A3, printer::Landscape},
        {u"A4"_s, u"纵向"_s, printer::paper::A4, printer::Portrait},
        {u"A5"_s, u"横向"_s, printer::paper::A5, printer::Landscape},
        // Unknown texts leave the printer as it was (A5 landscape from the case before).
        {u"B5"_s, u"斜放"_s, printer::paper::A5, printer::Landscape},
    };
    for (const auto& c : cases) {
        certificates::printTemplate(p, c.paper, c.orientation, 8130, 6600,
                                    {{u"奖状"_s, 0, 0, 735, 0, u"宋体"_s, 9}});
        const auto& page = m_printer.documents().back().pages.front();
        EXPECT_EQ(page.paperSize, c.paperCode) << c.paper.toStdString();
        EXPECT_EQ(page.orientation, c.orientationCode) << c.orientation.toStdString();
        EXPECT_TRUE(m_printer.documents().back().ended);
    }
}

TEST_F(TemplatePrintTest, BoxesLandWhereTheyStandInThePreview) {
    // The design area gets the proportions of a portrait A4 sheet, 210 by 297: for a height of
    // 6600 the width is about 4666.7. Positions are scaled from this area to the page, so the box
    // at (2333.3, 3300) must land in the middle of the printer's scale.
    const double w = 6600 * 210.0 / 297;
    certificates::printTemplate(p, u"A4"_s, u"纵向"_s, w, 6600,
                                {{u"左上"_s, 0, 0, 735, 0, u"宋体"_s, 9},
                                 {u"中间"_s, w / 2, 3300, 735, 0x80000008, u"宋体"_s, 9},
                                 {QString(), 100, 100, 735, 0, u"宋体"_s, 9}});
    const QList<testsupport::RecordingPrinter::Text> texts = m_printer.allTexts();
    ASSERT_EQ(texts.size(), 2) << "an empty box prints nothing";
    EXPECT_NEAR(texts[0].x, 0, 0.01);
    EXPECT_NEAR(texts[0].y, 0, 0.01);
    EXPECT_NEAR(texts[1].x, p.scaleWidth() / 2, 0.1);
    EXPECT_NEAR(texts[1].y, p.scaleHeight() / 2, 0.1);
    // The window-text code prints as the desktop's text colour.
    EXPECT_EQ(texts[1].colour, ui::colorToOle(QGuiApplication::palette().color(QPalette::Text)));
}

// The design size is rounded, a half going to the even neighbour, and the first size tried is one
// above it. Sizes then rise by one until the text is at least as wide as the scaled box, or 400 is
// reached. At ten units per point 10.5 becomes 10; 11 and 12 give 110 and 120, short of 130, and
// 13 reaches it. 11.5 becomes 12, so 13 is tried first and is already wide enough for 50.
TEST_F(TemplatePrintTest, TheFontGrowsUntilTheTextFillsTheScaledBox) {
    const auto tenPerPoint = [](int size) { return size * 10.0; };
    const struct {
        const char* what;
        float size;
        double scaledWidth;
        std::function<double(int)> widthAt;
        int printed;
    } cases[] = {
        {"10.5 starts at 10 and grows to the width", 10.5f, 130, tenPerPoint, 13},
        {"halves go to the even neighbour", 11.5f, 50, tenPerPoint, 13},
        {"a text already wider at the first step prints there", 9, 50, tenPerPoint, 10},
        {"a text that never reaches the box stops at the largest size", 9, 1e9, tenPerPoint, 400},
        {"an empty text never grows past the largest size", 9, 735, [](int) { return 0.0; }, 400},
    };
    for (const auto& c : cases)
        EXPECT_EQ(certificates::grownFontSize(c.size, c.scaledWidth, c.widthAt), c.printed) << c.what;

    // On the printer: 10.5 prints at 11 or more, and the text then reaches the scaled width.
    certificates::printTemplate(p, u"A4"_s, u"纵向"_s, p.scaleWidth(), p.scaleHeight(),
                                {{u"特颁此状"_s, 0, 0, 2000, 0, u"宋体"_s, 10.5f}});
    // The design area passed above is the printer's own scale, so the box keeps its size and 2000
    // is also the width the text must reach.
    const auto text = m_printer.allTexts().front();
    EXPECT_GE(text.fontSize, 11);
    p.setFontName(u"宋体"_s);
    p.setFontSize(text.fontSize);
    EXPECT_GE(p.textWidth(u"特颁此状"_s), 2000);
    // One size smaller must fall short, which shows that growth stopped at the first size that
    // fits.
    p.setFontSize(text.fontSize - 1);
    EXPECT_LT(p.textWidth(u"特颁此状"_s), 2000);
}

TEST_F(TemplatePrintTest, TheDesignerPrintsOnlyShownBoxesAndTheSamePageTwice) {
    testsupport::MeetRows rows(m_folder.mainDatabase());
    rows.certificateTemplate({{db::certtemplates::col::templateName, u"校运会"_s},
                              {db::certtemplates::col::paperSize, u"A4"_s},
                              {db::certtemplates::col::orientation, u"纵向"_s}});
    for (const QString& text : {u"奖 状"_s, u"张三同学："_s, u"特颁此状"_s})
        rows.certificateBox({{db::certboxes::col::templateName, u"校运会"_s},
                             {db::certboxes::col::text, text},
                             {db::certboxes::col::left, 300},
                             {db::certboxes::col::top, 600 * (text.size())},
                             {db::certboxes::col::width, 1500},
                             {db::certboxes::col::height, 300},
                             {db::certboxes::col::fontSize, 12},
                             {db::certboxes::col::colour, 255}});
    rows.write();
    FrmtoAward& w = ui::form<FrmtoAward>();
    m_dialogs.expectMessage(testsupport::contains(u"模版大样已打开"_s));
    w.CmdOpen->click();
    // Box 2 is the one CmdDelText then removes: its text must be missing from the page and, after
    // printing, from the table too.
    w.Text1_Click(2);
    w.CmdDelText->click();
    w.CmdPrint->click();
    w.CmdPrint->click();

    ASSERT_EQ(m_printer.documents().size(), 2u);
    const QStringList pages = m_printer.dump().split(u"document "_s, Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 2);
    // Only the first character of each piece, right after the word "document ", may differ between
    // the two prints. As the rest is equal, the checks below need to look at one page only.
    EXPECT_EQ(pages[0].mid(1), pages[1].mid(1));
    EXPECT_FALSE(pages[0].contains(u"张三"_s));
    EXPECT_TRUE(pages[0].contains(u"特颁此状"_s));
    EXPECT_EQ(column(db::certboxes::table, db::certboxes::col::text),
              (QStringList{u"奖 状"_s, u"特颁此状"_s}))
        << "printing stored the sample first";
}

// Without a printer the designer's print becomes a PDF: the window says where it is.
TEST_F(TemplatePrintTest, WithoutAPrinterTheDesignersPrintEndsByNamingItsPdf) {
    testsupport::MeetRows rows(m_folder.mainDatabase());
    rows.certificateTemplate({{db::certtemplates::col::templateName, u"校运会"_s},
                              {db::certtemplates::col::paperSize, u"A4"_s},
                              {db::certtemplates::col::orientation, u"纵向"_s}});
    rows.certificateBox({{db::certboxes::col::templateName, u"校运会"_s},
                         {db::certboxes::col::text, u"迪丽热巴·艾买提同学："_s},
                         {db::certboxes::col::left, 300},
                         {db::certboxes::col::top, 600},
                         {db::certboxes::col::width, 1500},
                         {db::certboxes::col::height, 300},
                         {db::certboxes::col::fontSize, 12},
                         {db::certboxes::col::colour, 0}});
    rows.write();
    const QString pdf = m_folder.file(u"output/奖状.pdf"_s);
    // Makes the recorder answer the print with this path, so it has to be set before CmdPrint is
    // clicked.
    m_printer.answerPdf(pdf);
    FrmtoAward& w = ui::form<FrmtoAward>();
    m_dialogs.expectMessage(testsupport::contains(u"模版大样已打开"_s));
    w.CmdOpen->click();
    m_dialogs.expectMessage(u"没有可用的打印机，打印内容已保存为 PDF 文件：\n"_s +
                            QDir::toNativeSeparators(pdf));
    w.CmdPrint->click();
    m_dialogs.verify();
    ASSERT_EQ(m_printer.documents().size(), 1u);
    EXPECT_EQ(m_printer.allTexts().front().text, u"迪丽热巴·艾买提同学："_s) << "the name whole";
}

TEST(TemplatePdfTest, APrintedTemplateIsAPdfHoldingTheBoxTexts) {
    testsupport::TempProgramFolder folder;
    testsupport::RecordingDesktop desktop;
    // The setting and the install(nullptr) come before current(), so that p is the printer that
    // writes the PDF.
    settings::savePrintToPdf(true);
    Printer::install(nullptr);
    Printer& p = Printer::current();
    p.setDocumentName(u"奖状"_s);
    certificates::printTemplate(p, u"A4"_s, u"横向"_s, 8130, 5748,
                                {{u"荣誉证书"_s, 3000, 300, 2000, 0, u"Noto Sans CJK SC"_s, 20},
                                 {u"校运动会组委会"_s, 5000, 4800, 2000, 0, u"Noto Sans CJK SC"_s, 10}});
    ASSERT_EQ(desktop.openedFiles().size(), 1);
    QProcess proc;
    proc.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, desktop.openedFiles().front(), u"-"_s});
    // This is also false when pdftotext could not be started, so the test needs that program on
    // the machine.
    ASSERT_TRUE(proc.waitForFinished(testsupport::HangMs));
    // A PDF may map a glyph back to a compatibility form of its character, such as a radical that
    // looks the same. KC normalisation folds these into the ordinary characters searched for
    // below.
    const QString text =
        QString::fromUtf8(proc.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(text.contains(u"荣誉证书"_s)) << text.toStdString();
    EXPECT_TRUE(text.contains(u"校运动会组委会"_s)) << text.toStdString();
    Printer::install(nullptr);
}

} // namespace
