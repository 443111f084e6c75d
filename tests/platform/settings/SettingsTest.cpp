/*
 * Checks the settings store: texts kept under a section and a key, and the typed helpers for the
 * output folder, PDF printing and the net entry that sit on top of it. The store lies in the
 * configuration folder in force at the moment of the call, which the fixture's TempProgramFolder
 * makes a fresh one for each test. What one test saves is therefore not seen by the next, and
 * missing values show their defaults.
 */
#include "platform/settings/Settings.h"
#include "platform/vb/Error.h"

#include "support/TempProgramFolder.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class Settings : public ::testing::Test {
protected:
    testsupport::TempProgramFolder folder;
};

TEST_F(Settings, AreWrittenInsideTheConfigurationFolderOfTheMoment) {
    settings::saveSetting(u"Sections"_s, u"Xiangs"_s, u"12"_s);
    const QString file = settings::storeFile();
    // The added slash keeps a sibling folder whose name merely begins the same way from passing.
    EXPECT_TRUE(file.startsWith(folder.path() + u'/')) << file.toStdString();
    EXPECT_TRUE(QFileInfo::exists(file));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Reads the bytes instead of asking getSetting, so the section and key=value layout on disk is
    // itself held fixed.
    const QByteArray content = f.readAll();
    EXPECT_TRUE(content.contains("[Sections]"));
    EXPECT_TRUE(content.contains("Xiangs=12"));
}

TEST_F(Settings, AnotherConfigurationFolderStartsEmpty) {
    settings::saveSetting(u"Sections"_s, u"Zus"_s, u"7"_s);
    ASSERT_EQ(settings::getSetting(u"Sections"_s, u"Zus"_s, u"1"_s), u"7"_s);
    {
        // While this inner folder lives it is the configuration folder, and its end brings the
        // outer one back. The value read goes 7, 1 (the default), 3 and then 7 again, so nothing
        // is cached across the change.
        testsupport::TempProgramFolder other;
        EXPECT_EQ(settings::getSetting(u"Sections"_s, u"Zus"_s, u"1"_s), u"1"_s);
        settings::saveSetting(u"Sections"_s, u"Zus"_s, u"3"_s);
        EXPECT_EQ(settings::getSetting(u"Sections"_s, u"Zus"_s, u"1"_s), u"3"_s);
    }
    EXPECT_EQ(settings::getSetting(u"Sections"_s, u"Zus"_s, u"1"_s), u"7"_s);
}

TEST_F(Settings, AValueReadsBackAndAMissingOneGivesTheDefault) {
    EXPECT_EQ(settings::getSetting(u"Misc"_s, u"Name"_s, u"默认"_s), u"默认"_s);
    settings::saveSetting(u"Misc"_s, u"Name"_s, u"第一届运动会"_s);
    EXPECT_EQ(settings::getSetting(u"Misc"_s, u"Name"_s, u"默认"_s), u"第一届运动会"_s);
    // An empty value that was saved counts as present, so the default must not take its place.
    settings::saveSetting(u"Misc"_s, u"Name"_s, u""_s);
    EXPECT_EQ(settings::getSetting(u"Misc"_s, u"Name"_s, u"默认"_s), u""_s);
}

TEST_F(Settings, OutputFolderAndPdfPrintingDefaultToOff) {
    EXPECT_EQ(settings::outputFolderSetting(), u""_s);
    EXPECT_FALSE(settings::printToPdf());
    settings::saveOutputFolderSetting(u"/tmp/成绩"_s);
    settings::savePrintToPdf(true);
    EXPECT_EQ(settings::outputFolderSetting(), u"/tmp/成绩"_s);
    EXPECT_TRUE(settings::printToPdf());
    // The helper and the plain call share one entry, so renaming this section or key would lose
    // folders already saved.
    EXPECT_EQ(settings::getSetting(u"Output"_s, u"Folder"_s, u""_s), u"/tmp/成绩"_s);
}

TEST_F(Settings, NetEntryHasPlaceholdersAndKeepsWhatWasSaved) {
    const settings::NetEntry defaults = settings::netEntry();
    EXPECT_EQ(defaults.host, u"127.0.0.1"_s);
    EXPECT_EQ(defaults.user, u"kestrune"_s);
    EXPECT_EQ(defaults.password, u""_s);
    EXPECT_EQ(defaults.nameEncoding, u"GBK"_s);

    // The password holds a semicolon and an equals sign, which have a meaning in key=value files
    // and must come back unchanged.
    settings::saveNetEntry({u"ftp.example.org:2121"_s, u"一中"_s, u"p@ss;word="_s, u"UTF-8"_s, QString()});
    const settings::NetEntry saved = settings::netEntry();
    EXPECT_EQ(saved.host, u"ftp.example.org:2121"_s);
    EXPECT_EQ(saved.user, u"一中"_s);
    EXPECT_EQ(saved.password, u"p@ss;word="_s);
    EXPECT_EQ(saved.nameEncoding, u"UTF-8"_s);

    // Written past the helper to plant an encoding name that netEntry does not accept: reading
    // falls back to GBK.
    settings::saveSetting(u"NetEntry"_s, u"nameEncoding"_s, u"Big5"_s);
    EXPECT_EQ(settings::netEntry().nameEncoding, u"GBK"_s);
}

TEST_F(Settings, TheWebServiceIsOnTheEntryServersHostAtItsOwnPort) {
    settings::NetEntry entry;
    EXPECT_EQ(entry.webHost(), u"127.0.0.1"_s);
    entry.host = u"ftp.example.org:2121"_s;
    // The entry server's own port is cut off: with no web port set the bare host is left, and with
    // 8080 set that port is added in place of 2121.
    EXPECT_EQ(entry.webHost(), u"ftp.example.org"_s);
    entry.webPort = u"8080"_s;
    settings::saveNetEntry(entry);
    EXPECT_EQ(settings::netEntry().webHost(), u"ftp.example.org:8080"_s);
}

TEST_F(Settings, AStoreThatCannotBeWrittenIsReported) {
    // A plain file where the settings folder should be makes the store unwritable.
    QFile blocker(folder.file(u"config/Kestrune"_s));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    try {
        // The failure has to surface from the save itself, as a vb::Error, and not be lost until a
        // later read.
        settings::saveSetting(u"Sections"_s, u"Xiangs"_s, u"3"_s);
        ADD_FAILURE() << "no error";
    } catch (const vb::Error& e) {
        EXPECT_EQ(e.number(), vb::err::FileAccess);
        EXPECT_TRUE(e.description().startsWith(u"无法保存设置："_s));
    }
}

} // namespace
