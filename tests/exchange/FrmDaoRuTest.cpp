// The electronic entry window: its example form, and both forms taken in through its buttons.

#include "exchange/FrmDaoRu.h"
#include "entries/FrmApply.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/textcodec/TextCodec.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/MultiLineTextBox.h"
#include "support/ProgramTest.h"
#include "support/Screenshots.h"
#include "support/SetUpTables.h"
#include "support/SqliteFile.h"
#include "support/WindowLooks.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;
using testsupport::contains;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

class FrmDaoRuTest : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        // The meet lists and the entries window read the units from the table.
        sql(u"insert into 单位 (单位名称) values ('一中'), ('二中')"_s);
        testsupport::storeEvents(m_folder.mainDatabase(), {u"100M"_s, u"跳远"_s});
        testsupport::storeGroups(m_folder.mainDatabase(), {u"男甲"_s, u"女甲"_s});
        sql(u"insert into 名单 (单位, 姓名, 性别) values ('一中', '张三', '男'), ('一中', '李四', '女')"_s);
    }

    FrmDaoRu& open() {
        FrmDaoRu& w = ui::form<FrmDaoRu>();
        w.show();
        return w;
    }

    // "ID|姓名|组码|项目码" of every entry stored in the meet's file.
    QStringList stored() const {
        return SqliteFile(m_folder.mainDatabase())
            .rows(u"select ID, 姓名, 组码, 项目码 from 运动员 order by rowid"_s);
    }

    // A text form previewed; `refusal` is what the preview says instead of showing it, "" when it shows.
    void preview(FrmDaoRu& w, const QString& path, const QString& refusal = {}) {
        m_dialogs.expectOpenFile(contains(u"请指定文本文件路径和文件名"_s)).answer(path);
        m_dialogs.expectMessage(
            refusal.isEmpty() ? u"已打开预览，预览后请点击【导入】将此报名内容输入到报名表！"_s : refusal);
        w.COMMAND3->click();
        m_dialogs.verify();
    }

    // A text form of 一中 written as GBK and previewed in the window.
    FrmDaoRu& previewTextForm(const QString& text) {
        const QString path = m_folder.file(u"一中BM.txt"_s);
        writeFile(path, textcodec::toGbk(text));
        FrmDaoRu& w = open();
        preview(w, path);
        return w;
    }

    // 导入 of the previewed form, boys in 男甲 and girls in 女甲 (or the group numbered `girls`), the
    // question on the groups answered 是, ending with the message `last`.
    void importPreviewed(FrmDaoRu& w, const testsupport::TextMatch& last, const QString& girls = u"2"_s,
                         const testsupport::TextMatch& question = contains(u"对吗？"_s)) {
        m_dialogs.expectInput(contains(u"男生"_s)).answer(u"1"_s);
        m_dialogs.expectInput(contains(u"女生"_s)).answer(girls);
        m_dialogs.expectMessage(question).answer(ui::msg::Yes);
        m_dialogs.expectMessage(last);
        w.Command4->click();
        m_dialogs.verify();
    }

    // An Excel form of 一中 with 张三 in 100M and 李四 in 跳远 (or the entry rows given), taken in through
    // 导 入 and its questions; `last`, when given, is the message after them.
    void importExcelForm(FrmDaoRu& w, const std::optional<testsupport::TextMatch>& last = std::nullopt,
                         const std::vector<QStringList>& entryRows = {
                             {u"1"_s, u"张三"_s, u"男"_s, u"一中"_s, u"男甲"_s, u"100M"_s},
                             {u"2"_s, u"李四"_s, u"女"_s, u"一中"_s, u"女甲"_s, u"跳 远"_s}}) {
        const QString path = m_folder.file(u"一中报名表.xlsx"_s);
        excel::Workbook book;
        excel::Worksheet& sheet = book.Worksheets(1);
        std::vector<QStringList> rows{{u"序"_s, u"姓名"_s, u"性别"_s, u"单位"_s, u"分组"_s, u"项目"_s}};
        rows.insert(rows.end(), entryRows.begin(), entryRows.end());
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < 6; ++c)
                sheet.Cells(r + 1, c + 1).setValue(rows[std::size_t(r)][c]);
        excel::writeXlsx(book, path);
        m_dialogs.expectOpenFile().answer(path);
        m_dialogs.expectMessage(contains(u"接下来对报名文件的内容进行检查"_s)).answer(ui::msg::Yes);
        m_dialogs.expectMessage(u"拟报表中有运动员：  "_s + QString::number(entryRows.size()) +
                                u"  人次。"_s);
        m_dialogs.expectMessage(contains(u"接下来检查和装入数据"_s));
        m_dialogs.expectMessage(contains(u"祝贺你已通过报名文件的检查"_s)).answer(ui::msg::Yes);
        if (last) m_dialogs.expectMessage(*last);
        w.CmdDaoRu->click();
        m_dialogs.verify();
    }

    // "ID 姓名 组码 项目码" of every row of the entries batch.
    static QStringList pending() {
        ado::Recordset& rs = meet::MeetData::current().entries();
        QStringList rows;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            rows << QStringList{rs.value(u"ID"_s).text(), rs.value(u"姓名"_s).text(),
                                rs.value(u"组码"_s).text(), rs.value(u"项目码"_s).text()}
                        .join(u' ');
        return rows;
    }
};

TEST_F(FrmDaoRuTest, TheExampleFormShowsTheHeadingsOfEveryFormAndTheGridGrowsWithTheWindow) {
    FrmDaoRu& w = open();
    EXPECT_EQ(w.Grid1->rows(), 21);
    EXPECT_EQ(w.Grid1->cols(), 7);
    EXPECT_EQ(w.Grid1->textMatrix(0, 1), u" 姓名"_s);
    EXPECT_EQ(w.Grid1->textMatrix(20, 0), u" 20"_s);
    EXPECT_EQ(w.Grid1->textMatrix(5, 5), u"4*100米"_s);
    EXPECT_EQ(w.Grid1->textMatrix(16, 4), u"中学女乙"_s);
    w.resize(1000, 700);
    EXPECT_NEAR(ui::height(w.Grid1), 0.6 * ui::height(&w), 30);
    EXPECT_NEAR(ui::top(w.CmdSave), ui::top(w.Grid1) + ui::height(w.Grid1) + 200, 30);
    EXPECT_EQ(ui::top(w.Command2), ui::top(w.CmdSave));
}

TEST_F(FrmDaoRuTest, ATextFormWrittenForAUnitComesBackFilledAndItsEntriesAreStoredWhenTheImportEnds) {
    FrmDaoRu& w = open();
    m_dialogs.expectMessage(contains(u"导出的文本内将按名单列示各报名项供选报"_s)).answer(ui::msg::Yes);
    m_dialogs.expectInput(contains(u"请选择输入单位前的序号"_s)).title(u"选择拟发单位："_s).answer(u"1"_s);
    w.Command1->click();
    const QString path = m_folder.file(u"一中BM.txt"_s);
    ASSERT_EQ(m_desktop.openedTextFiles(), QStringList{path});

    // The unit enters 张三 for 100M and 李四 for 跳远.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList lines = textcodec::splitLines(textcodec::decodeText(file.readAll()));
    file.close();
    lines[3].replace(u"         一|         一|"_s, u"有|一|"_s);
    lines[6].replace(u"         一|         一|"_s, u"一|有|"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(textcodec::gbkLines(lines));
    file.close();

    m_dialogs.expectOpenFile(contains(u"请指定文本文件路径和文件名"_s)).answer(path);
    m_dialogs.expectMessage(u"已打开预览，预览后请点击【导入】将此报名内容输入到报名表！"_s);
    w.COMMAND3->click();
    EXPECT_TRUE(w.Text1->text().startsWith(u"\n   姓名|"_s));
    EXPECT_EQ(testsupport::keepLookedOverPicture(w, u"FrmDaoRu"_s, u"frmdaoru.png"_s), QStringList());
    testsupport::keepScreenshot(w.Frame1->grab().toImage(), u"frmdaoru-text-preview.png"_s);

    m_dialogs.expectInput(contains(u"男生"_s)).answer(u"1"_s);
    m_dialogs.expectInput(contains(u"女生"_s)).answer(u"2"_s);
    m_dialogs.expectMessage(u"所选的男生和女生分组为 男甲  女甲对吗？不对则需重新操作。"_s)
        .answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"共计已完成  2 条报名项的导入!"_s);
    w.Command4->click();
    EXPECT_EQ(pending(), (QStringList{u" 张三 男甲 100M"_s, u" 李四 女甲 跳远"_s}));
    // In the file without 确认并关闭: a program that dies now keeps them.
    EXPECT_EQ(stored(), (QStringList{u"<null>|张三|男甲|100M"_s, u"<null>|李四|女甲|跳远"_s}));
    EXPECT_FALSE(meet::MeetData::current().hasPendingEntries());

    // The same form taken in again adds nothing and says so.
    importPreviewed(w, u"共计已完成  0 条报名项的导入!另有 2 条报名项已在报名表中，没有重复加入。"_s);
    EXPECT_EQ(stored(), (QStringList{u"<null>|张三|男甲|100M"_s, u"<null>|李四|女甲|跳远"_s}));
}

// Two pupils named 王芳 in one class on a text form: both are entered, the form taken in again adds
// neither, and each import names the line standing twice.
TEST_F(FrmDaoRuTest, TwoPupilsOfOneNameOnATextFormAreTwoEntriesAndTheFormTakenInAgainAddsNeither) {
    FrmDaoRu& w =
        previewTextForm(u"   姓名|性别|   单位|      100M|\r\n王芳|女|一中|有|\r\n王芳|女|一中|有|\r\n"
                        u"结束\r\n"_s);
    const QString twice =
        u"\n\n下列报名项在本次报名中出现不止一次，已按出现的次数计入报名表：\n"
        u"一中  王芳  女  女甲  100M（2 次）\n如为同名的不同运动员，请另取别名（可加A、B等字符）"
        u"以区分；如为误填，请删去多余的行。请报名单位同样改正其报名，以免再次加入时又多出。"_s;
    importPreviewed(w, u"共计已完成  2 条报名项的导入!"_s + twice);
    const QStringList both{u"<null>|王芳|女甲|100M"_s, u"<null>|王芳|女甲|100M"_s};
    EXPECT_EQ(stored(), both);
    importPreviewed(w, u"共计已完成  0 条报名项的导入!另有 2 条报名项已在报名表中，没有重复加入。"_s + twice);
    EXPECT_EQ(stored(), both);
}

// 检查 > 分组 of the entries window, answering Yes to each question naming an entry of the other sex.
void checkGroups(testsupport::ScriptedDialogs& dialogs, const QStringList& named) {
    for (const QString& n : named)
        dialogs.expectMessage(contains(n)).answer(ui::msg::Yes);
    dialogs.expectMessage(u"已完成检查，除已提示外，未发现组码超出分组表范围。"_s);
    ui::form<FrmApply>().mnuChkZu->trigger();
    dialogs.verify();
}

// A boy entered only in a girls' group on an Excel form: the form passes its checks and he is stored, the
// import names him when it ends, and 检查 > 分组 names him.
TEST_F(FrmDaoRuTest, ABoyEnteredOnlyInAGirlsGroupOnAnExcelFormIsNamedByTheImportAndByTheGroupCheck) {
    importExcelForm(
        open(),
        testsupport::TextMatch(
            u"已将 1 条报名项加入报名表。\n\n下列报名项的性别与分组不符（男生报在组码标明女子的分组，"
            u"或女生报在组码标明男子的分组），报名表中照所报保存，请与报名单位核对后改正性别或分组："
            u"\n一中  张伟  男  女甲  100M"_s),
        {{u"1"_s, u"张伟"_s, u"男"_s, u"一中"_s, u"女甲"_s, u"100M"_s}});
    EXPECT_EQ(stored(), QStringList{u"新1|张伟|女甲|100M"_s});
    checkGroups(m_dialogs,
                {u"分组  女甲  标明为女子组，运动员 张伟（一中，100M）的性别却为 男！继续检查吗？"_s});
}

// A text form whose boys' and girls' groups are both answered 1 (男甲): the question says the form's girls
// would go into a boys' group; on 是 they are stored there as asked, the import names them when it ends, and
// 检查 > 分组 names them.
TEST_F(FrmDaoRuTest, GirlsOfATextFormPutIntoABoysGroupAreToldBeforeTheyAreStoredAndNamedAfter) {
    FrmDaoRu& w = previewTextForm(u"   姓名|性别|   单位|      100M|        跳远|\r\n张三|男|一中|有|一|\r\n"
                                  u"李四|女|一中|有|有|\r\n王芳|女|一中|一|有|\r\n结束\r\n"_s);
    importPreviewed(
        w,
        u"共计已完成  4 条报名项的导入!\n\n下列报名项的性别与分组不符（男生报在组码标明女子的"
        u"分组，或女生报在组码标明男子的分组），报名表中照所报保存，请与报名单位核对后改正性别或"
        u"分组：\n一中  李四  女  男甲  100M\n一中  李四  女  男甲  跳远\n一中  王芳  女  男甲  跳远"_s,
        u"1"_s,
        u"所选的男生和女生分组为 男甲  男甲\r\r注意：所选的女生分组 男甲 标明为男子组，本表的 2 "
        u"名女生将分入该组！\r\r对吗？不对则需重新操作。"_s);
    EXPECT_EQ(stored(), (QStringList{u"<null>|张三|男甲|100M"_s, u"<null>|李四|男甲|100M"_s,
                                     u"<null>|李四|男甲|跳远"_s, u"<null>|王芳|男甲|跳远"_s}));
    checkGroups(m_dialogs,
                {u"运动员 李四（一中，100M）的性别却为 女"_s, u"运动员 李四（一中，跳远）的性别却为 女"_s,
                 u"运动员 王芳（一中，跳远）的性别却为 女"_s});
}

TEST_F(FrmDaoRuTest, AnImportWithoutAPreviewOrFromAFileThatCannotBeReadIsTold) {
    FrmDaoRu& w = open();
    m_dialogs.expectMessage(u"先预览后导入。"_s);
    w.Command4->click();
    m_dialogs.expectOpenFile().answer(m_folder.file(u"没有这个文件.txt"_s));
    m_dialogs.expectMessage(u"打开文件出错！"_s);
    w.COMMAND3->click();
    EXPECT_TRUE(pending().isEmpty());
}

TEST_F(FrmDaoRuTest, ATextFormCutOffBeforeItsEndLineAddsNothingAndSaysWhy) {
    // The form as it arrived: its last pupil's line cut off, no 结束 after it.
    const QString path = m_folder.file(u"一中BM.txt"_s);
    writeFile(path, textcodec::toGbk(u"   姓名|性别|   单位|      100M|\r\n张三|男|一中|有|\r\n李四"_s));
    FrmDaoRu& w = open();
    m_dialogs.expectOpenFile().answer(path);
    m_dialogs.expectMessage(u"已打开预览，预览后请点击【导入】将此报名内容输入到报名表！"_s);
    w.COMMAND3->click();
    m_dialogs.expectMessage(u"报名文件缺少“结束”行，可能不完整！请检查并补全报名文件后再导入。"_s);
    w.Command4->click();
    EXPECT_TRUE(pending().isEmpty());
}

TEST_F(FrmDaoRuTest, ATextFormThatIsNoGbkIsRefusedByNameAtThePreviewAndOneWithAUtf8MarkIsRead) {
    const QString form = u"   姓名|性别|   单位|      100M|\r\n张三|男|一中|有|\r\n结束\r\n"_s;
    const QString utf8 = m_folder.file(u"utf8.txt"_s);
    const QString big5 = m_folder.file(u"big5.txt"_s);
    writeFile(utf8, form.toUtf8());
    // 張三|女|一中|有| in Big5.
    writeFile(big5, QByteArray("\xb1\x69\xa4\x54|\xa4\x6b|\xa4\x40\xa4\xa4|\xa6\xb3|\r\n"));
    FrmDaoRu& w = open();
    for (const QString& path : {utf8, big5}) {
        m_dialogs.expectOpenFile().answer(path);
        m_dialogs.expectMessage(
            u"文件 "_s + QDir::toNativeSeparators(path) +
            u" 不是GBK编码的文本（可能是UTF-8或BIG5编码），不能接收！请用记事本另存为ANSI编码后再打开。"_s);
        w.COMMAND3->click();
        EXPECT_EQ(w.Text1->text(), QString());
    }
    m_dialogs.expectMessage(u"先预览后导入。"_s);
    w.Command4->click();

    const QString marked = m_folder.file(u"marked.txt"_s);
    writeFile(marked, "\xEF\xBB\xBF" + form.toUtf8());
    m_dialogs.expectOpenFile().answer(marked);
    m_dialogs.expectMessage(u"已打开预览，预览后请点击【导入】将此报名内容输入到报名表！"_s);
    w.COMMAND3->click();
    m_dialogs.expectInput(contains(u"男生"_s)).answer(u"1"_s);
    m_dialogs.expectInput(contains(u"女生"_s)).answer(u"2"_s);
    m_dialogs.expectMessage(contains(u"对吗？"_s)).answer(ui::msg::Yes);
    m_dialogs.expectMessage(u"共计已完成  1 条报名项的导入!"_s);
    w.Command4->click();
    EXPECT_EQ(pending(), QStringList{u" 张三 男甲 100M"_s});
}

TEST_F(FrmDaoRuTest, AFormRefusedAtItsPreviewLeavesNothingToImportNotThePreviousForm) {
    const QString formA = m_folder.file(u"A.txt"_s);
    const QString formB = m_folder.file(u"B.txt"_s);
    writeFile(formA, textcodec::gbkLines({u"   姓名|性别|   单位|      100M|"_s, u"张三|男|一中|有|"_s,
                                          u"李四|女|一中|有|"_s, u"结束"_s}));
    writeFile(formB, u"   姓名|性别|   单位|      100M|\r\n王五|男|一中|有|\r\n结束\r\n"_s.toUtf8());
    FrmDaoRu& w = open();
    preview(w, formA);
    importPreviewed(w, u"共计已完成  2 条报名项的导入!"_s);

    preview(
        w, formB,
        u"文件 "_s + QDir::toNativeSeparators(formB) +
            u" 不是GBK编码的文本（可能是UTF-8或BIG5编码），不能接收！请用记事本另存为ANSI编码后再打开。"_s);
    EXPECT_EQ(w.Text1->text(), QString());
    m_dialogs.expectMessage(u"先预览后导入。"_s);
    w.Command4->click();
    EXPECT_EQ(stored(), (QStringList{u"<null>|张三|男甲|100M"_s, u"<null>|李四|女甲|100M"_s}));
    EXPECT_EQ(pending().size(), 2);
}

// A store the database refuses keeps the imported rows pending and says why; once the cause is gone the
// next store takes them.
TEST_F(FrmDaoRuTest, AnImportWhoseStoreIsRefusedKeepsItsEntriesPendingAndGivesTheReason) {
    const QString form = m_folder.file(u"一中BM.txt"_s);
    writeFile(form,
              textcodec::gbkLines({u"   姓名|性别|   单位|      100M|"_s, u"张三|男|一中|有|"_s, u"结束"_s}));
    const QString viewOnly =
        u"比赛数据库正被另一个主席台程序使用，本次只能查看比赛，所做的修改都不能保存。"_s;
    const struct {
        const char* name;
        bool excel;
        bool byTrigger; // else the meet is open for viewing only
        QString reason;
        int rows;
    } cases[] = {
        {"text form, a trigger", false, true, u"磁盘已满"_s, 1},
        {"text form, viewing only", false, false, viewOnly, 1},
        {"Excel form, a trigger", true, true, u"磁盘已满"_s, 2},
        {"Excel form, viewing only", true, false, viewOnly, 2},
    };
    for (const auto& c : cases) {
        if (c.byTrigger)
            sql(u"CREATE TRIGGER 拒绝 BEFORE INSERT ON 运动员 BEGIN SELECT RAISE(ABORT, '磁盘已满'); END"_s);
        else
            ado::Connection::setViewOnly(m_folder.mainDatabase(), viewOnly);
        FrmDaoRu& w = open();
        const testsupport::TextMatch refusal =
            contains(u"报名数据未能存入数据库：\n数据库错误："_s + c.reason);
        if (c.excel) {
            importExcelForm(w, refusal);
        } else {
            preview(w, form);
            importPreviewed(w, refusal);
        }
        EXPECT_EQ(stored(), QStringList()) << c.name;
        EXPECT_EQ(pending().size(), c.rows) << c.name;
        EXPECT_TRUE(meet::MeetData::current().hasPendingEntries()) << c.name;

        if (c.byTrigger)
            sql(u"DROP TRIGGER 拒绝"_s);
        else
            ado::Connection::setViewOnly(m_folder.mainDatabase(), QString());
        meet::MeetData::current().storePendingEntries();
        EXPECT_EQ(stored().size(), c.rows) << c.name;
        sql(u"delete from 运动员"_s);
        meet::MeetData::current().entries().requery();
    }
}

TEST_F(FrmDaoRuTest, AnExcelFormThatPassesClosesTheWindowAndItsEntriesAreStoredWithProvisionalNumbers) {
    FrmDaoRu& w = open();
    importExcelForm(w);
    EXPECT_FALSE(ui::isLoaded<FrmDaoRu>());
    EXPECT_EQ(pending(), (QStringList{u"新1 张三 男甲 100M"_s, u"新2 李四 女甲 跳远"_s}));
    EXPECT_EQ(stored(), (QStringList{u"新1|张三|男甲|100M"_s, u"新2|李四|女甲|跳远"_s}));

    // The same form taken in again adds nothing and says so.
    importExcelForm(open(), testsupport::TextMatch(
                                u"已将 0 条报名项加入报名表。另有 2 条报名项已在报名表中，没有重复加入。"_s));
    EXPECT_EQ(stored(), (QStringList{u"新1|张三|男甲|100M"_s, u"新2|李四|女甲|跳远"_s}));

    // A file that is no workbook: the window's own sentence, then why.
    FrmDaoRu& again = open();
    m_dialogs.expectOpenFile().answer(m_folder.file(u"dbchair.db"_s));
    m_dialogs.expectMessage(
        u"打开你选定的文件出错，可能不是Excel格式，或者你的系统没有按装正确的Excel程序。\n无法读取工作簿 "_s +
        m_folder.file(u"dbchair.db"_s) + u"：不是 Excel 工作簿（.xlsx 或 .xls）"_s);
    again.CmdDaoRu->click();
    EXPECT_EQ(pending().size(), 2);
}

} // namespace
