// The real device, printing to a PDF in the output folder as it does where no printer is set up.

#include "platform/printer/Printer.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Files.h"
#include "platform/ui/PrintoutMessage.h"
#include "support/RecordingDesktop.h"
#include "support/RunTool.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using printer::Printer;

namespace {

class PdfPrintoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings::savePrintToPdf(true);
        Printer::install(nullptr); // the real device, fresh settings
    }
    void TearDown() override { Printer::install(nullptr); }

    QStringList outputFiles() const {
        return QDir(shell::outputFolder()).entryList(QDir::Files | QDir::NoDotAndDotDot);
    }

    testsupport::TempProgramFolder folder;
    testsupport::RecordingDesktop desktop;
    Printer& p = Printer::current();
};

TEST_F(PdfPrintoutTest, PrintedChineseTextIsInThePdfThatIsOpenedForTheUser) {
    p.setPaperSize(printer::paper::A4);
    p.setOrientation(printer::Portrait);
    p.setDocumentName(u"检录表"_s);
    p.setCurrentX(1440);
    p.setCurrentY(1440);
    p.print(u"男子100米 第1组"_s, true);
    p.line(0, 3000, p.scaleWidth(), 3000, 0);
    const printer::Printout printout = p.endDoc();

    ASSERT_EQ(desktop.openedFiles().size(), 1);
    const QString pdf = desktop.openedFiles().front();
    EXPECT_EQ(printout.pdfFile, pdf) << "the ended document names its file for the window to tell";
    EXPECT_TRUE(printout.opened);
    EXPECT_EQ(QFileInfo(pdf).absolutePath(), QFileInfo(shell::outputFolder()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(pdf).fileName().startsWith(u"检录表"_s)) << pdf.toStdString();
    EXPECT_TRUE(pdf.endsWith(u".pdf"_s));
    EXPECT_EQ(outputFiles(), QStringList{QFileInfo(pdf).fileName()}) << "no temporary file stays behind";

    // The CJK font maps a few characters (子, 米) to the same glyph as their Kangxi radicals; a text
    // extractor may give either, which compatibility normalisation folds together.
    const QString text = testsupport::runTool(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    EXPECT_TRUE(text.normalized(QString::NormalizationForm_KC).contains(u"男子100米 第1组"_s))
        << text.toStdString();

    // The text's top-left corner is where CurrentX and CurrentY put it, an inch right of and below the
    // printable area's corner, and the printed word is as wide as the printer measures it.
    const QString boxes = testsupport::runTool(u"pdftotext"_s, {u"-bbox"_s, pdf, u"-"_s});
    const QRegularExpressionMatch word =
        QRegularExpression(uR"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)")re"_s).match(boxes);
    ASSERT_TRUE(word.hasMatch()) << boxes.toStdString();
    const double margin = (p.height() - p.scaleHeight()) / 2 / 20; // points
    const double left = word.captured(1).toDouble();
    EXPECT_NEAR(left, margin + 72, 1);
    EXPECT_NEAR(word.captured(2).toDouble(), margin + 72, 1);
    EXPECT_NEAR(word.captured(3).toDouble() - left, p.textWidth(u"男子100米"_s) / 20, 1);
}

TEST_F(PdfPrintoutTest, PaperAndOrientationReachThePdfPages) {
    p.setPaperSize(printer::paper::A5);
    p.setOrientation(printer::Landscape);
    p.print(u"第一页"_s);
    p.newPage();
    p.print(u"第二页"_s);
    p.endDoc();

    ASSERT_EQ(desktop.openedFiles().size(), 1);
    const QString info = testsupport::runTool(u"pdfinfo"_s, {desktop.openedFiles().front()});
    EXPECT_TRUE(info.contains(QRegularExpression(u"Pages:\\s+2\\n"_s))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(u"Page size:\\s+595[\\d.]* x 4(19|20)[\\d.]* pts"_s)))
        << info.toStdString();
}

TEST_F(PdfPrintoutTest, EndDocWithNothingPrintedWritesNoPdf) {
    const printer::Printout printout = p.endDoc();
    EXPECT_TRUE(outputFiles().isEmpty());
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
    EXPECT_TRUE(printout.pdfFile.isEmpty());
    testsupport::ScriptedDialogs dialogs;
    ui::showPrintout(printout);
    EXPECT_TRUE(dialogs.prompts().empty()) << "nothing printed, nothing said";
}

// The window says where the PDF is, and that no viewer showed it when none did.
TEST_F(PdfPrintoutTest, TheWindowNamesThePdfAndWhetherAViewerOpenedIt) {
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "opened" : "no viewer");
        desktop.setOpenSucceeds(opens);
        p.print(u"检录表"_s);
        const printer::Printout printout = p.endDoc();
        EXPECT_EQ(printout.opened, opens);
        testsupport::ScriptedDialogs dialogs;
        dialogs.expectMessage(u"没有可用的打印机，打印内容已保存为 PDF 文件：\n"_s +
                              QDir::toNativeSeparators(printout.pdfFile) +
                              (opens ? QString() : u"\n但没有能打开它的阅读程序。"_s));
        ui::showPrintout(printout);
        dialogs.verify();
        EXPECT_TRUE(QFileInfo(printout.pdfFile)
                        .absoluteFilePath()
                        .startsWith(QFileInfo(shell::outputFolder()).absoluteFilePath() + u'/'))
            << printout.pdfFile.toStdString();
    }
}

} // namespace
