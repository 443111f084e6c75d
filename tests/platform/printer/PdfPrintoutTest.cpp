// The real device, printing to a PDF in the output folder as it does where no printer is set up.

#include "platform/printer/Printer.h"
#include "platform/settings/Settings.h"
#include "platform/shell/Files.h"
#include "support/RecordingDesktop.h"
#include "support/RunTool.h"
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
    p.endDoc();

    ASSERT_EQ(desktop.openedFiles().size(), 1);
    const QString pdf = desktop.openedFiles().front();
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
    p.endDoc();
    EXPECT_TRUE(outputFiles().isEmpty());
    EXPECT_TRUE(desktop.openedFiles().isEmpty());
}

} // namespace
