#include "resultsdesk/KeptPanel.h"

#include "platform/ado/Recordset.h"
#include "support/QStringPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using resultsdesk::HeatPanel;

class KeptPanelFileTest : public testing::Test {
protected:
    QTemporaryDir m_dir;
    const QString m_file = resultsdesk::keptPanelFile(m_dir.filePath(u"dbchair.db"_s));
    // No table yet: every typed result is one the table does not hold.
    const ado::Recordset m_noTable;

    static QByteArray bytesOf(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(KeptPanelFileTest, AKeptPanelReadsBackEveryBoxExactlyAsTyped) {
    HeatPanel panel;
    panel.heatNumber = u" 0\"3 "_s;
    panel.event = u"100米"_s;
    panel.group = u"甲组\\男子"_s;
    panel.round = u"决赛"_s;
    panel.name = {u"王五"_s, u"line\nbreak"_s, u"\t tab"_s, u"😀"_s, u"{\"lanes\":[]}"_s};
    panel.result = {u"12.9"_s, u"1:02.35"_s, u""_s, u"  "_s, u"12.5\r"_s};
    panel.unit[7] = u"八中"_s;
    panel.code[0] = u"0101"_s;
    panel.place = {u""_s, u"1"_s, u" 2"_s};
    resultsdesk::keepPanel(m_file, m_noTable, panel);
    EXPECT_EQ(m_file, m_dir.filePath(u"dbchair.db.panel"_s));

    const std::optional<HeatPanel> read = resultsdesk::readKeptPanel(m_file).panel;
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, panel);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{u"dbchair.db.panel"_s})
        << "no temporary file is left beside it";
}

TEST_F(KeptPanelFileTest, APanelWithoutResultsLeavesNoKeptFile) {
    HeatPanel typed;
    typed.heatNumber = u"3"_s;
    typed.result[0] = u"12.9"_s;
    resultsdesk::keepPanel(m_file, m_noTable, typed);
    ASSERT_TRUE(QFileInfo::exists(m_file));

    // Names and places only, or results of blanks: nothing typed that the table would lose.
    HeatPanel namesOnly;
    namesOnly.heatNumber = u"4"_s;
    namesOnly.name[0] = u"张三"_s;
    namesOnly.place[0] = u"1"_s;
    namesOnly.result[1] = u"   "_s;
    resultsdesk::keepPanel(m_file, m_noTable, namesOnly);
    EXPECT_FALSE(QFileInfo::exists(m_file)) << "an earlier kept panel goes too";
    EXPECT_EQ(resultsdesk::readKeptPanel(m_file).panel, std::nullopt);
    EXPECT_EQ(resultsdesk::readKeptPanel(m_file).problem, QString()) << "no file is no problem";
}

TEST_F(KeptPanelFileTest, ALinkInTheKeptPanelsPlaceIsReplacedAndWhatItNamesStaysAsItWas) {
    const QString target = m_dir.filePath(u"notes.txt"_s);
    {
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's own notes\n");
    }
    ASSERT_TRUE(QFile::link(target, m_file));
    HeatPanel panel;
    panel.result[0] = u"12.9"_s;
    resultsdesk::keepPanel(m_file, m_noTable, panel);

    EXPECT_EQ(bytesOf(target), QByteArray("the user's own notes\n"));
    EXPECT_FALSE(QFileInfo(m_file).isSymLink());
    ASSERT_TRUE(resultsdesk::readKeptPanel(m_file).panel.has_value());
    EXPECT_EQ(resultsdesk::readKeptPanel(m_file).panel->result[0], u"12.9"_s);
}

// What stands in the kept panel's place and is no kept panel is the user's: letting the panel go leaves it,
// while a kept panel and a link go.
TEST_F(KeptPanelFileTest, LettingThePanelGoRemovesOnlyAKeptPanelOrALink) {
    HeatPanel panel;
    panel.result[0] = u"12.9"_s;
    resultsdesk::keepPanel(m_file, m_noTable, panel);
    resultsdesk::forgetKeptPanel(m_file);
    EXPECT_FALSE(QFileInfo::exists(m_file));

    ASSERT_TRUE(QFile::link(m_dir.filePath(u"nowhere"_s), m_file));
    resultsdesk::forgetKeptPanel(m_file);
    EXPECT_FALSE(QFileInfo(m_file).isSymLink());

    {
        QFile f(m_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"kestrune\": \"heat panel\", \"version\": 1, \"lanes\": [");
    }
    resultsdesk::forgetKeptPanel(m_file);
    EXPECT_EQ(bytesOf(m_file), QByteArray("{\"kestrune\": \"heat panel\", \"version\": 1, \"lanes\": ["));
    EXPECT_EQ(resultsdesk::readKeptPanel(m_file).problem, u"文件已损坏或不完整"_s);
}

// A kill while the panel was being kept leaves the new file it was writing beside the kept one; the next
// start takes it away and reads the kept panel, whole, as before.
TEST_F(KeptPanelFileTest, TheStartRemovesTheNewFileOfAWriteCutShortAndNothingElse) {
    HeatPanel panel;
    panel.result[0] = u"12.9"_s;
    resultsdesk::keepPanel(m_file, m_noTable, panel);
    const auto write = [this](const QString& name) {
        QFile f(m_dir.filePath(name));
        return f.open(QIODevice::WriteOnly) && f.write("{\"kestrune\": \"heat pa") > 0;
    };
    ASSERT_TRUE(write(u"dbchair.db.panel.aB3xY9"_s));
    ASSERT_TRUE(write(u"dbchair.db.panel.notes"_s));
    ASSERT_TRUE(write(u"dbchair.db.panel.unreadable-20261214-101010"_s));
    ASSERT_TRUE(write(u"dbchair.db.aB3xY9"_s));
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"dbchair.db.panel.Q1w2E3"_s));
    ASSERT_TRUE(QFile::link(m_dir.filePath(u"dbchair.db.panel.notes"_s),
                            m_dir.filePath(u"dbchair.db.panel.Zz9Zz9"_s)));

    const resultsdesk::KeptPanelAtStart start = resultsdesk::keptPanelToRestore(m_file, m_noTable);
    ASSERT_TRUE(start.panel.has_value());
    EXPECT_EQ(start.panel->result[0], u"12.9"_s);
    EXPECT_EQ(start.message, QString());
    QStringList left = QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    left.sort();
    EXPECT_EQ(left, (QStringList{u"dbchair.db.aB3xY9"_s, u"dbchair.db.panel"_s, u"dbchair.db.panel.Q1w2E3"_s,
                                 u"dbchair.db.panel.Zz9Zz9"_s, u"dbchair.db.panel.notes"_s,
                                 u"dbchair.db.panel.unreadable-20261214-101010"_s}));
}

} // namespace
