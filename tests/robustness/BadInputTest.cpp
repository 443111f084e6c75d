// Bad input through every window that takes input from outside the desk: a cut frame, a file that is no
// workbook, a GBK file cut inside a character, ten megabytes pasted, a unit name of 200 characters, a field
// holding a NUL, a name outside the Basic Multilingual Plane. Each case shows the window's own message,
// leaves every table of the meet byte for byte as it was and brings nothing down; what a window rightly
// takes in (a name outside the plane, into the entries batch or the heat panel) arrives whole. Texts reach
// the receive box as the user gives them, through the clipboard.

#include "app/FrmChair.h"
#include "app/Program.h"
#include "exchange/FrmDaoRu.h"
#include "exchange/FrmNetS.h"
#include "exchange/MeetOptions.h"
#include "meet/MeetData.h"
#include "platform/ado/Recordset.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/settings/Settings.h"
#include "platform/textcodec/TextCodec.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/TextBox.h"
#include "setup/FrmINname.h"
#include "support/LoopbackServers.h"
#include "support/MeetBuilder.h"
#include "support/ProgramTest.h"
#include "support/PythonReader.h"
#include "support/SqliteFile.h"

#include <QDir>
#include <QFile>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;
using testsupport::contains;
using testsupport::TextMatch;

namespace {

using Digests = std::map<QString, QByteArray>;

// The tables whose rows differ, byte for byte, between two looks at the meet database.
QStringList changedTables(const Digests& before, const Digests& after) {
    QStringList changed;
    for (const auto& [table, digest] : after) {
        const auto it = before.find(table);
        if (it == before.end() || it->second != digest) changed << table;
    }
    for (const auto& [table, digest] : before)
        if (!after.count(table)) changed << table;
    return changed;
}

// The bad texts.
const QString longUnit = QString(u"第一实验中学附属小学"_s).repeated(20); // 200 characters
const QString withNul = u"一"_s + QChar(0) + u"中"_s;
const QString outsidePlane = u"𪚥"_s; // U+2A6A5, two UTF-16 units

QByteArray utf8WithMark(const QString& text) {
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

// Ten megabytes of text: a frame of every line, as a desk's whole log pasted at once.
QString tenMegabytes(const QString& line) {
    const qsizetype bytesPerLine = line.toUtf8().size() + 1;
    return (line + u'\n').repeated(10 * 1024 * 1024 / bytesPerLine + 1);
}

class BadInputTest : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        m_meet.write(m_folder.mainDatabase());
        sql(u"insert into 名单 (单位, 姓名, 性别) values ('实验中学', '陶喆', '男'), ('𠮷安中学', '𠮷祥云', '女')"_s);
        ASSERT_TRUE(program::Main());
        m_before = digests();
        ASSERT_GT(m_before.size(), 10u);
    }

    Digests digests() const { return SqliteFile(m_folder.mainDatabase()).tableDigests(); }

    // After every case: the tables as they were and nothing waiting in the entries batch.
    void expectUntouched(const std::string& name) {
        EXPECT_EQ(changedTables(m_before, digests()), QStringList()) << name;
        EXPECT_EQ(takenNames(), QStringList()) << name;
    }

    // The names of the entries an import took (an ID of 新… or none), as the file holds them: an import is
    // stored when it ends, nothing of it left waiting in the batch. They are removed again, so that the next
    // case starts from the meet as it was.
    QStringList takenNames() {
        meet::MeetData& meet = meet::MeetData::current();
        EXPECT_FALSE(meet.hasPendingEntries());
        meet.entries().cancelBatch();
        const QString taken = u" from 运动员 where ID like '新%' or ID is null"_s;
        const QStringList names =
            SqliteFile(m_folder.mainDatabase()).rows(u"select 姓名"_s + taken + u" order by rowid"_s);
        sql(u"delete"_s + taken);
        meet.entries().requery();
        return names;
    }

    // 加入报名表 of the network window: the records collected in its box are stored in the entries (exactly
    // `taken`), or, with no unit's mark in the box, the window says it shows no entries; the other tables
    // untouched.
    void addCollected(FrmNetS& w, const char* name, const QStringList& taken) {
        const QString collected = w.Text1->toPlainText();
        if (collected.contains(u'[') || collected.contains(u']')) {
            m_dialogs.expectMessage(u"已将  "_s + QString::number(taken.size()) +
                                    u"名选手的报名资料加入到报名表中（ID以‘新’字开头）。"_s);
            // The meet's own entries of a unit the file holds a section of, which the file does not hold,
            // are named, and left where they are.
            m_dialogs.expectMessage(contains(u"条报名项仍在报名表中，但其单位最新提交的报名中已没有"_s))
                .optional();
        } else
            m_dialogs.expectMessage(contains(u"下表未正确显示各单位报名数据！"_s));
        w.CmdAddBM->click();
        m_dialogs.verify();
        EXPECT_EQ(takenNames(), taken) << name;
        expectUntouched(name);
    }

    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = m_folder.file(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << name.toStdString();
        file.write(bytes);
        return path;
    }

    QString workbook(const QString& name, const std::vector<QStringList>& rows) {
        const QString path = m_folder.file(name);
        excel::Workbook book;
        excel::Worksheet& sheet = book.Worksheets(1);
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                if (!rows[r][c].isEmpty()) sheet.Cells(int(r) + 1, c + 1).setValue(rows[r][c]);
        excel::writeXlsx(book, path);
        return path;
    }

    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    // A workbook whose text "NUL" became other bytes inside its shared strings: "_x0000_", as a spreadsheet
    // program stores a NUL in a cell, or a raw NUL byte, as a damaged file holds it.
    QString workbookWithNul(const QString& name, const std::vector<QStringList>& rows, bool rawByte = false) {
        const QString path = workbook(name, rows);
        const QString script = uR"(import sys, zipfile
path, nul = sys.argv[1].split("|")
with zipfile.ZipFile(path) as z:
    parts = [(i, z.read(i.filename)) for i in z.infolist()]
with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
    for info, data in parts:
        z.writestr(info, data.replace(b"NUL", b"\x00" if nul == "raw" else b"_x0000_"))
print("ok")
)"_s;
        EXPECT_EQ(testsupport::runPython(script, path + (rawByte ? u"|raw"_s : u"|escaped"_s)).trimmed(),
                  u"ok"_s);
        return path;
    }

    // The workbooks no reader can take: a text, a workbook cut in half, one with a raw NUL byte in its
    // shared strings, an old-format file of noise, old-format files that make FreeXL fault.
    std::vector<std::pair<const char*, QString>> unreadableWorkbooks() {
        const QByteArray whole =
            bytesOf(workbook(u"whole.xlsx"_s, {{u"单位"_s, u"姓名"_s}, {u"实验中学"_s}}));
        QByteArray noise("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
        for (int i = 0; i < 4096; ++i)
            noise.append(char((i * 131 + 7) % 251));
        return {
            {"a text named .xlsx", write(u"text.xlsx"_s, textcodec::toGbk(u"这不是工作簿，是一段文字。"_s))},
            {"a workbook cut in half", write(u"cut.xlsx"_s, whole.left(whole.size() / 2))},
            {"a workbook with a raw NUL byte", workbookWithNul(u"raw.xlsx"_s, {{u"实验NUL中学"_s}}, true)},
            {"an old-format file of noise", write(u"noise.xls"_s, noise)},
            {"an old-format file that breaks FreeXL's reading", freexlFault(u"iconv-overread.xls"_s)},
            {"an old-format file that ends FreeXL's process", freexlFault(u"segv-in-open.xls"_s)},
            {"an old-format file on which FreeXL reads below a buffer",
             freexlFault(u"iconv-stack-underflow.xls"_s)},
        };
    }

    // An unreadable workbook as every import tells it: the window's own first sentence, then the reading's
    // reason, which names the file.
    static TextMatch toldUnreadable(const QString& sentence, const QString& path) {
        return contains(sentence + u"\n无法读取工作簿 "_s + path + u"："_s);
    }

    static QString freexlFault(const QString& name) {
        return QStringLiteral(KESTRUNE_TEST_SOURCE_DIR "/tests/platform/excel/fixtures/freexl-faults/") +
               name;
    }

    testsupport::MeetBuilder m_meet{{.entries = 40, .units = 4, .events = 4, .groups = 2, .seed = 3}};
    Digests m_before;
};

// ---- the results desk's receive box ----

TEST_F(BadInputTest, TheReceiveBoxRefusesOrReadsEveryBadSelectionWithoutTouchingTheTables) {
    FrmChair& chair = *ui::loadedForm<FrmChair>();
    const QString frame = u"Z,7,100米,甲组男子,决赛,0101,0102,,,,,,,12.5,11.9,,,,,,,E"_s;
    struct Case {
        const char* name;
        QString selection;
        QString refusal;                           // "" when the frame is read into the panel
        std::function<void(FrmChair&)> check = {}; // what the panel shows then
    };
    const Case cases[] = {
        {"a frame cut before its eighth code", u"Z,7,100米,甲组男子,决赛,0101,0102,E"_s,
         u"成绩单格式不完整，不能接收！"_s},
        {"a frame cut before its end mark", frame.chopped(2), u"选中成绩单内容须以E结尾！"_s},
        {"ten megabytes of frames pasted at once", tenMegabytes(frame).chopped(1),
         u"所选小组数据字符串只能包含一个Z！"_s},
        {"ten megabytes of other text", tenMegabytes(u"今天天气很好，比赛照常进行。"_s),
         u"选中成绩单内容须以Z开头！"_s},
        {"one line of ten megabytes", u"Z"_s + QString(10 * 1024 * 1024, u'9') + u"E"_s,
         u"成绩单格式不完整，不能接收！"_s},
        {"a code holding a NUL",
         QString(frame).replace(u"0102"_s, u"01"_s + QChar(0) + u"02"_s),
         {},
         [](FrmChair& w) {
             EXPECT_EQ(w.TexNumb[1]->text(), u"01"_s + QChar(0) + u"02"_s);
             EXPECT_EQ(w.TexName[1]->text(), QString()) << "no athlete has that code";
         }},
        {"a group of 200 characters",
         QString(frame).replace(u"甲组男子"_s, longUnit),
         {},
         [](FrmChair& w) { EXPECT_EQ(w.TexZu->text(), longUnit); }},
        // No event of the meet: whether it is won by the smaller or the larger result is unknown.
        {"an event outside the plane and the meet",
         QString(frame).replace(u"100米"_s, outsidePlane + u"100米"_s),
         u"项目 "_s + outsidePlane +
             u"100米 不在项目表中，不知该项目按成绩小者还是大者排名次，请在项目表中改正。"_s},
    };
    for (const Case& c : cases) {
        chair.Command6->click(); // the panel emptied
        clipboard::setText(c.selection);
        chair.TexAccept->clear();
        chair.TexAccept->paste();
        chair.TexAccept->selectAll();
        m_dialogs.expectMessage(contains(u"检录处"_s)).answer(ui::msg::Yes);
        if (!c.refusal.isEmpty()) m_dialogs.expectMessage(c.refusal);
        chair.CmdPas->click();
        m_dialogs.verify();
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(chair.TexXz->text(), u"7"_s) << c.name;
            c.check(chair);
        } else {
            EXPECT_EQ(chair.TexXz->text(), QString()) << c.name << ": no box is filled from a refused frame";
        }
        expectUntouched(c.name);
    }
}

// ---- the venue sheet import of the results table ----

TEST_F(BadInputTest, TheVenueSheetImportRefusesEveryBadWorkbookAndAddsNoHeat) {
    FrmChair& chair = *ui::loadedForm<FrmChair>();
    const QStringList heading{u"小组序号"_s, u"项目码"_s, u"组码"_s, u"属性"_s, u"姓名1"_s};
    const auto sheetWith = [&](const QString& event, const QString& group) {
        return std::vector<QStringList>{heading, {u"1"_s, event, group, u"预赛"_s, u"陶喆"_s}};
    };
    struct Case {
        std::string name;
        QString path;
        TextMatch refusal;
        bool readable = true; // the sheet list is offered
    };
    std::vector<Case> cases;
    for (const auto& [name, path] : unreadableWorkbooks())
        cases.push_back({name, path, toldUnreadable(u"场地成绩表无法读取，未导入任何内容："_s, path), false});
    cases.push_back({"a group of 200 characters", workbook(u"long.xlsx"_s, sheetWith(u"100米"_s, longUnit)),
                     longUnit + u"不属于规定的组码，不能导入。"_s});
    cases.push_back({"an event holding a NUL",
                     workbookWithNul(u"nul.xlsx"_s, sheetWith(u"100NUL米"_s, u"甲组男子"_s)),
                     contains(u"不属于规定的项目码，不能导入。"_s)});
    cases.push_back({"an event outside the plane",
                     workbook(u"plane.xlsx"_s, sheetWith(outsidePlane, u"甲组男子"_s)),
                     outsidePlane + u"不属于规定的项目码，不能导入。"_s});
    for (const Case& c : cases) {
        m_dialogs.expectMessage(contains(u"导入EXCEL成绩表则点“否”"_s)).answer(ui::msg::No);
        m_dialogs.expectOpenFile().answer(c.path);
        if (c.readable) {
            m_dialogs.expectPickItem();
            m_dialogs.expectMessage(contains(u"您选的是"_s)).answer(ui::msg::Yes);
        }
        m_dialogs.expectMessage(c.refusal);
        chair.CmdaDD->click();
        m_dialogs.verify();
        expectUntouched(c.name);
    }
}

// What a venue sheet rightly carries in its lanes, a name outside the plane, a name holding a NUL, a unit of
// 200 characters, is stored byte for byte in a new heat, and nothing else of the meet changes.
TEST_F(BadInputTest, TheVenueSheetImportStoresOddLaneTextsWhole) {
    FrmChair& chair = *ui::loadedForm<FrmChair>();
    QStringList heat(21);
    heat[0] = u"1"_s;
    heat[1] = u"100米"_s;
    heat[2] = u"甲组男子"_s;
    heat[3] = u"决赛"_s;
    heat[4] = outsidePlane + u"明"_s; // 姓名1
    heat[5] = u"张NUL三"_s;           // 姓名2
    heat[20] = longUnit;              // 单位1
    const QString path = workbookWithNul(u"lanes.xlsx"_s, {QStringList{u"小组序号"_s}, heat});
    const QStringList heatsBefore =
        SqliteFile(m_folder.mainDatabase()).rows(u"select * from 比赛进程 order by rowid"_s);
    m_dialogs.expectMessage(contains(u"导入EXCEL成绩表则点“否”"_s)).answer(ui::msg::No);
    m_dialogs.expectOpenFile().answer(path);
    m_dialogs.expectPickItem();
    m_dialogs.expectMessage(contains(u"您选的是"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"已添加  1个记录，注意新加的记录小组号是否需要自己另行编号!"_s);
    chair.CmdaDD->click();
    m_dialogs.verify();

    EXPECT_EQ(changedTables(m_before, digests()), QStringList{u"比赛进程"_s});
    const SqliteFile db(m_folder.mainDatabase());
    EXPECT_EQ(db.rows(u"select * from 比赛进程 where 小组序号 <> '新1' order by rowid"_s), heatsBefore)
        << "the stored heats as they were";
    const auto hexOf = [](const QString& text) {
        return QString::fromLatin1(text.toUtf8().toHex().toUpper());
    };
    EXPECT_EQ(
        db.value(
            u"select hex(姓名1) || '|' || hex(姓名2) || '|' || hex(单位1) from 比赛进程 where 小组序号 = '新1'"_s),
        QStringList({hexOf(outsidePlane + u"明"_s), hexOf(u"张"_s + QChar(0) + u"三"_s), hexOf(longUnit)})
            .join(u'|'));
}

// ---- the name list import ----

TEST_F(BadInputTest, TheNameListImportRefusesEveryBadWorkbookAndTakesNoPupil) {
    FrmINname& w = ui::form<FrmINname>();
    const auto listWith = [](const QString& unit, const QString& name) {
        return std::vector<QStringList>{{u"单位"_s, u"姓名"_s, u"性别"_s}, {unit, name, u"男"_s}};
    };
    struct Case {
        std::string name;
        QString path;
        bool readable = true;
    };
    std::vector<Case> cases;
    for (const auto& [name, path] : unreadableWorkbooks())
        cases.push_back({name, path, false});
    cases.push_back({"a unit of 200 characters", workbook(u"long.xlsx"_s, listWith(longUnit, u"张三"_s))});
    cases.push_back(
        {"a unit holding a NUL", workbookWithNul(u"nul.xlsx"_s, listWith(u"实验NUL中学"_s, u"张三"_s))});
    cases.push_back(
        {"a unit outside the plane", workbook(u"plane.xlsx"_s, listWith(outsidePlane, u"张三"_s))});
    for (const Case& c : cases) {
        m_dialogs.expectOpenFile().answer(c.path);
        if (c.readable) {
            m_dialogs.expectMessage(contains(u"接下来按EXCEL名单文件的内容进行导入"_s)).answer(ui::msg::Yes);
            m_dialogs.expectMessage(u"接下来进行数据检查，可能需要较长时间等待 请耐心。"_s);
            m_dialogs.expectMessage(contains(u"当前系统单位表中没有找到第  2 行的单位："_s));
        } else {
            m_dialogs.expectMessage(toldUnreadable(u"名单文件无法读取，未导入任何内容："_s, c.path));
        }
        w.CMDIN->click();
        m_dialogs.verify();
        expectUntouched(c.name);
    }
}

// ---- the units' Excel entry forms ----

TEST_F(BadInputTest, TheExcelEntryFormRefusesEveryBadWorkbookAndTakesANameOutsideThePlaneWhole) {
    const auto formWith = [](const QString& name, const QString& unit) {
        return std::vector<QStringList>{{u"序"_s, u"姓名"_s, u"性别"_s, u"单位"_s, u"分组"_s, u"项目"_s},
                                        {u"1"_s, name, u"男"_s, unit, u"甲组男子"_s, u"100米"_s}};
    };
    struct Case {
        std::string name;
        QString path;
        std::optional<TextMatch> refusal; // none when the form passes
        bool readable = true;             // the checks run
    };
    std::vector<Case> cases;
    for (const auto& [name, path] : unreadableWorkbooks())
        cases.push_back(
            {name, path,
             toldUnreadable(
                 u"打开你选定的文件出错，可能不是Excel格式，或者你的系统没有按装正确的Excel程序。"_s, path),
             false});
    const QString unitRefusal =
        u"单位名称超出规定的范围！请对照单位表改正 4列 2行内容！请修改存盘后再导入。"_s;
    cases.push_back(
        {"a unit of 200 characters", workbook(u"long.xlsx"_s, formWith(u"张三"_s, longUnit)), unitRefusal});
    cases.push_back({"a unit holding a NUL",
                     workbookWithNul(u"nul.xlsx"_s, formWith(u"张三"_s, u"实验NUL中学"_s)), unitRefusal});
    cases.push_back({"a name outside the plane",
                     workbook(u"plane.xlsx"_s, formWith(outsidePlane + u"明"_s, u"𠮷安中学"_s)),
                     {}});
    for (const Case& c : cases) {
        FrmDaoRu& w = ui::form<FrmDaoRu>();
        m_dialogs.expectOpenFile().answer(c.path);
        if (c.readable) {
            m_dialogs.expectMessage(contains(u"接下来对报名文件的内容进行检查"_s)).answer(ui::msg::Yes);
            m_dialogs.expectMessage(u"拟报表中有运动员：  1  人次。"_s);
            m_dialogs.expectMessage(contains(u"接下来检查和装入数据"_s));
        }
        if (c.refusal) {
            m_dialogs.expectMessage(*c.refusal);
            w.CmdDaoRu->click();
            m_dialogs.verify();
            expectUntouched(c.name);
            continue;
        }
        m_dialogs.expectMessage(contains(u"祝贺你已通过报名文件的检查"_s)).answer(ui::msg::Yes);
        w.CmdDaoRu->click();
        m_dialogs.verify();
        EXPECT_EQ(takenNames(), QStringList{outsidePlane + u"明"_s}) << c.name;
        expectUntouched(c.name);
    }
}

// ---- the units' text entry forms ----

TEST_F(BadInputTest, TheTextEntryFormRefusesEveryBadFileAndTakesANameOutsideThePlaneWhole) {
    const QString header = u"   姓名|性别|   单位|       100米|"_s;
    const auto form = [&](const QString& line) { return QStringList{header, line, u"结束"_s}; };
    QByteArray cut = textcodec::gbkLines({header, u"张三|男|实验中学|有|"_s});
    cut.chop(7); // ends in the first byte of 学
    ASSERT_EQ(textcodec::toGbk(u"学"_s).at(0), cut.at(cut.size() - 1));
    // Where the file is refused: at the preview, before the import's questions, or after them.
    enum class Refused { AtPreview, BeforeQuestions, AfterQuestions };
    struct Case {
        const char* name;
        QByteArray bytes;
        Refused where;
        QString last; // the last message
        QStringList taken = {};
    };
    const QString unitRefusal =
        u"单位名称超出规定的范围！请对照单位表改正 4列 3行内容！请修改存盘后再导入。"_s;
    const QString noEndLine = u"报名文件缺少“结束”行，可能不完整！请检查并补全报名文件后再导入。"_s;
    const QString notGbk =
        u" 不是GBK编码的文本（可能是UTF-8或BIG5编码），不能接收！请用记事本另存为ANSI编码后再打开。"_s;
    const Case cases[] = {
        {"a GBK file cut inside a character", cut, Refused::BeforeQuestions, noEndLine},
        {"a workbook instead of a text", bytesOf(workbook(u"form.xlsx"_s, {{u"姓名"_s}})), Refused::AtPreview,
         notGbk},
        {"ten megabytes of text", textcodec::toGbk(tenMegabytes(u"今天天气很好，比赛照常进行。"_s)),
         Refused::BeforeQuestions, noEndLine},
        {"one line of ten megabytes", QByteArray(10 * 1024 * 1024, '9'), Refused::BeforeQuestions, noEndLine},
        {"a unit of 200 characters", textcodec::gbkLines(form(u"张三|男|"_s + longUnit + u"|有|"_s)),
         Refused::AfterQuestions, unitRefusal},
        {"a unit holding a NUL", textcodec::gbkLines(form(u"张三|男|"_s + withNul + u"|有|"_s)),
         Refused::AfterQuestions, unitRefusal},
        {"a name outside the plane, in UTF-8",
         utf8WithMark(form(outsidePlane + u"明|男|𠮷安中学|有|"_s).join(u"\r\n"_s) + u"\r\n"_s),
         Refused::AfterQuestions,
         u"共计已完成  1 条报名项的导入!"_s,
         {outsidePlane + u"明"_s}},
    };
    FrmDaoRu& w = ui::form<FrmDaoRu>();
    for (const Case& c : cases) {
        w.Text1->setText(QString());
        const QString path = write(u"form.txt"_s, c.bytes);
        m_dialogs.expectOpenFile(contains(u"请指定文本文件路径和文件名"_s)).answer(path);
        if (c.where == Refused::AtPreview) {
            m_dialogs.expectMessage(u"文件 "_s + QDir::toNativeSeparators(path) + c.last);
            w.COMMAND3->click();
            m_dialogs.verify();
            EXPECT_EQ(w.Text1->text(), QString()) << c.name;
            expectUntouched(c.name);
            continue;
        }
        m_dialogs.expectMessage(u"已打开预览，预览后请点击【导入】将此报名内容输入到报名表！"_s);
        w.COMMAND3->click();
        if (c.where == Refused::AfterQuestions) {
            m_dialogs.expectInput(contains(u"男生"_s)).answer(u"1"_s);
            m_dialogs.expectInput(contains(u"女生"_s)).answer(u"2"_s);
            m_dialogs.expectMessage(contains(u"所选的男生和女生分组为"_s)).answer(ui::msg::Yes);
        }
        m_dialogs.expectMessage(c.last);
        w.Command4->click();
        m_dialogs.verify();
        EXPECT_EQ(takenNames(), c.taken) << c.name;
        expectUntouched(c.name);
    }
}

// ---- the network entry window's local files ----

TEST_F(BadInputTest, TheNetworkWindowsLocalFilesAddNoBadRecordAndTakeANameOutsideThePlaneWhole) {
    QByteArray cut = textcodec::toGbk(u"[实验中学]100米,张三,甲组男子;100米,李四,甲组男子;"_s);
    cut.chop(4); // ends in the first byte of 男
    ASSERT_EQ(textcodec::toGbk(u"男"_s).at(0), cut.at(cut.size() - 1));
    struct Case {
        const char* name;
        QByteArray bytes;
        QStringList taken = {};
        bool notGbk = false; // refused at once, naming the file
    };
    const Case cases[] = {
        {"a GBK file cut inside a character", cut, {u"张三"_s}},
        {"a workbook instead of a text", bytesOf(workbook(u"form.xlsx"_s, {{u"姓名"_s}})), {}, true},
        {"ten megabytes of text", textcodec::toGbk(tenMegabytes(u"今天天气很好，比赛照常进行。"_s))},
        {"one line of ten megabytes", QByteArray(10 * 1024 * 1024, '9')},
        {"a unit of 200 characters", textcodec::toGbk(u"["_s + longUnit + u"]100米,张三,甲组男子;"_s)},
        {"a unit holding a NUL", textcodec::toGbk(u"["_s + withNul + u"]100米,张三,甲组男子;"_s)},
        {"a name outside the plane, in UTF-8",
         utf8WithMark(u"[𠮷安中学]100米,"_s + outsidePlane + u"明,甲组男子;"_s),
         {outsidePlane + u"明"_s}},
    };
    FrmNetS& w = ui::form<FrmNetS>();
    for (const Case& c : cases) {
        w.Text1->setPlainText(QString());
        const QString path = write(u"local.txt"_s, c.bytes);
        m_dialogs.expectOpenFile(contains(u"本地报名文件"_s)).answer(path);
        if (c.notGbk)
            m_dialogs.expectMessage(u"文件 "_s + QDir::toNativeSeparators(path) +
                                    u" 不是GBK编码的文本（可能是UTF-8或BIG5编码），不能接收！"
                                    u"请用记事本另存为ANSI编码后再打开。"_s);
        else
            m_dialogs.expectMessage(u"已完成添加，请自行检查框内是否有重复单位报名，如有请进行处理！"_s);
        w.CmdaDD->click();
        m_dialogs.verify();
        addCollected(w, c.name, c.taken);
    }
}

// ---- the network entry window's answers from the entry server ----

TEST_F(BadInputTest, TheServersBadAnswersAddNoBadRecordAndShowNoBadOptions) {
    testsupport::LoopbackHttpServer server;
    ASSERT_TRUE(server.isListening());
    settings::NetEntry entry;
    entry.webPort = QString::number(server.port());
    settings::saveNetEntry(entry);
    const QString school = u"示范中学"_s;
    const auto path = [&](const QString& file) {
        return "/Games/" + textcodec::toGbk(school).toPercentEncoding() + '/' +
               textcodec::toGbk(file).toPercentEncoding();
    };
    QByteArray cut = textcodec::toGbk(u"[实验中学]100米,张三,甲组男子;100米,李四,甲组男子;"_s);
    cut.chop(4); // ends in the first byte of 男
    const QByteArray tenMegabyteLine(10 * 1024 * 1024, '9');
    struct Case {
        const char* name;
        QByteArray answer;
        QStringList taken = {};
    };
    const Case cases[] = {
        {"a GBK answer cut inside a character", cut, {u"张三"_s}},
        {"ten megabytes of one line after the unit's mark",
         "[" + textcodec::toGbk(u"实验中学"_s) + "]" + tenMegabyteLine},
        {"a unit of 200 characters", textcodec::toGbk(u"["_s + longUnit + u"]100米,张三,甲组男子;"_s)},
        // Submitted groups are not checked on the way in, as the entries check looks at every entry later.
        {"a record holding a NUL in its group",
         textcodec::toGbk(u"[实验中学]100米,张三,甲组"_s + QChar(0) + u"男子;"_s),
         {u"张三"_s}},
        {"a name outside the plane, in UTF-8",
         utf8WithMark(u"[实验中学]100米,"_s + outsidePlane + u"明,甲组男子;"_s),
         {outsidePlane + u"明"_s}},
    };
    FrmNetS& w = ui::form<FrmNetS>();
    w.TxtXiaoMing->setText(school);
    for (const Case& c : cases) {
        server.setAnswer(path(u"实验中学.txt"_s), {200, c.answer});
        m_dialogs.expectMessage(u"你的授权校名是： 示范中学 吗？"_s).answer(ui::msg::Yes);
        // The other units have not submitted; an answer without the unit's mark is none of its entries.
        const bool marked = textcodec::decodeText(c.answer).contains(u"[实验中学]"_s);
        m_dialogs.expectMessage(contains(marked ? u"：尚未提交报名"_s : u"实验中学：答复不是报名数据"_s));
        w.Command4->click();
        m_dialogs.verify();
        addCollected(w, c.name, c.taken);

        // The same answer as the meet's options: shown as it came, and told that they are not ready.
        server.setAnswer(path(exchange::optionsFileName(school)), {200, c.answer});
        m_dialogs.expectMessage(contains(u"本操作将已上传的"_s)).answer(ui::msg::Yes);
        m_dialogs.expectMessage(u"网络报名选项还未准备就绪！"_s);
        w.CmdView->click();
        m_dialogs.verify();
        EXPECT_EQ(w.TxtNet->toPlainText().size(), textcodec::decodeText(c.answer).size()) << c.name;
        expectUntouched(c.name);
    }
}

} // namespace
