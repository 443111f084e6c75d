// Every window of the program as a user first sees it over a whole meet: each one opened the way the
// program opens it, pictured, and looked over for what a user would notice at once — a caption, label or
// button whose text does not fit its control, two controls lying over each other, a control cut off at the
// edge of its window or frame, a grid without rows. The window classes are checked against the sources, so
// a new window without its picture fails.

#include "app/FrmChair.h"
#include "app/FrmHelp.h"
#include "app/Program.h"
#include "arrangement/FrmBP.h"
#include "booklet/FrmCE.h"
#include "certificates/FrmJiangZhang.h"
#include "certificates/FrmtoAward.h"
#include "checkin/FrmJLB.h"
#include "db/TableAthletes.h"
#include "db/TableCertificateTemplates.h"
#include "db/TablePupils.h"
#include "entries/FrmApply.h"
#include "entries/FrmBmCheck.h"
#include "exchange/FrmDaoRu.h"
#include "exchange/FrmNetS.h"
#include "honours/FrmGG.h"
#include "honours/FrmPJL.h"
#include "honours/FrmZF.h"
#include "honours/FrmggX.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "recordsheets/FrmTSaiBiao.h"
#include "rounds/FrmLQset.h"
#include "rounds/FrmSaiXu.h"
#include "rounds/FrmSaici.h"
#include "scoring/frmBaoming.h"
#include "setup/FrmHisJL.h"
#include "setup/FrmINname.h"
#include "setup/FrmJFset.h"
#include "setup/FrmUnit.h"
#include "setup/FrmXiang.h"
#include "setup/FrmZu.h"
#include "stats/FrmJX.h"
#include "stats/FrmQurry.h"
#include "stats/FrmRS.h"
#include "stats/FrmRsUnit.h"
#include "stats/FrmUZ.h"
#include "stats/FrmXiangZu.h"
#include "support/GuiTestMain.h"
#include "support/MeetBuilder.h"
#include "support/MeetRows.h"
#include "support/ProgramTest.h"
#include "support/Screenshots.h"
#include "support/WindowLooks.h"

#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace Qt::StringLiterals;

namespace {

// Declared ahead because WindowCase::open takes the fixture by reference, while the fixture's body
// comes after it.
class WindowPicturesTest;

// One row of the table that drives the pictures. The name has three uses: it is compared with the
// class names found in the headers, it becomes part of the screenshot's file name, and it is the
// suffix of the test's name. It must therefore match the class name letter for letter.
struct WindowCase {
    const char* name; // the window class as declared under src/
    // Brings the window to the state to be pictured. The test goes on using the returned
    // reference, so the window must outlive the call.
    std::function<ui::Form&(WindowPicturesTest&)> open;
};

// GoogleTest finds this overload through the argument's namespace and prints the window's name as
// the parameter, where it would otherwise dump the bytes of the struct.
void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

// Holds the meet and the ways of opening windows on it. The helpers are public because the lambdas
// in windowCases() are not members and could not call protected ones.
class WindowPicturesTest : public testsupport::ProgramTest {
public:
    FrmChair& chair() { return *ui::loadedForm<FrmChair>(); }
    testsupport::ScriptedDialogs& dialogs() { return m_dialogs; }

    // Goes through the menu action, so the program's own opening code runs. The form is looked up
    // only after the events have settled and is dereferenced unchecked, so T must be the class
    // that this action loads.
    template <class T> T& opened(QAction* item) {
        item->trigger();
        testsupport::settleEvents();
        return *ui::loadedForm<T>();
    }
    // For windows that are pictured without a menu action: the form is fetched and shown directly.
    template <class T> T& shown() {
        T& w = ui::form<T>();
        w.show();
        testsupport::settleEvents();
        return w;
    }

    // The results window of the first event-group run in lane heats, compiled for its later round.
    FrmSaici& compiledRound() {
        FrmSaici& w = opened<FrmSaici>(chair().mnuSaici);
        // The iterator is used without a comparison with end(), so the meet must hold at least one
        // heat that is not special.
        const auto heat = std::find_if(m_meet.heats().begin(), m_meet.heats().end(),
                                       [](const testsupport::MeetBuilder::Heat& h) { return !h.special; });
        // Event and group come from the same heat, so the pair is one that occurs in the meet. All
        // four boxes are filled before the button is clicked.
        w.CmbXiang->setText(heat->event);
        w.CmbZu->setText(heat->group);
        w.Combo1->setText(u"初赛"_s);
        w.Combo2->setText(u"00.00"_s);
        w.Command2->click();
        testsupport::settleEvents();
        return w;
    }

    // The query window with the entries whose group code holds "组", every column shown.
    FrmQurry& queried() {
        FrmQurry& w = opened<FrmQurry>(chair().mnuCount);
        // The row is found by its column name, so the test does not depend on the order of the
        // list.
        for (int i = 0; i < w.List1->listCount(); ++i)
            if (w.List1->list(i) == db::athletes::col::group) w.List1->setListIndex(i);
        w.Option2->setChecked(true);
        // Called directly, so the handler runs whatever setChecked() itself sets off.
        w.Option2_Click();
        w.Text2->setText(u"组"_s);
        w.Command2->click();
        w.Command5->click();
        testsupport::settleEvents();
        return w;
    }

    // The display window with the first heat announced from the panel.
    FrmggX& announcedHeat() {
        FrmGG& panel = opened<FrmGG>(chair().mnuJSfen);
        panel.CmbxiaozuHao->setListIndex(0);
        panel.Command1->click();
        testsupport::settleEvents();
        // The window returned is not the panel opened above but the one that the panel's button
        // brings up, so it can be looked up only after the click.
        return *ui::loadedForm<FrmggX>();
    }

protected:
    // The order matters: the base class sets up first, then the database is filled, and only then
    // does the program start, so it starts on a complete meet.
    void SetUp() override {
        ProgramTest::SetUp();
        m_meet.write(m_folder.mainDatabase());
        // The name list the units sent before their entries, and one certificate template.
        testsupport::MeetRows rows(m_folder.mainDatabase());
        // Reads the first 40 entries by index, so the meet must have at least that many. Copying
        // unit, name and sex from an entry keeps the name list in agreement with the entries.
        for (size_t i = 0; i < 40; ++i) {
            const testsupport::MeetBuilder::Entry& e = m_meet.entries()[i];
            rows.pupil({{db::pupils::col::unit, e.unit},
                        {db::pupils::col::name, e.name},
                        {db::pupils::col::sex, e.sex}});
        }
        rows.certificateTemplate({{db::certtemplates::col::templateName, u"单项奖状"_s},
                                  {db::certtemplates::col::paperSize, u"A4"_s},
                                  {db::certtemplates::col::orientation, u"横向"_s}});
        rows.write();
        // The places, medals, points and records the scoring gives at the end of the meet.
        sql(u"update 运动员 set 最后成绩 = 11 + (rowid % 29) / 10.0, 名次 = 1 + rowid % 8, "
            u"总分 = 9 - rowid % 8, 奖牌 = case rowid % 8 when 0 then '金牌' when 1 then '银牌' when 2 then "
            u"'铜牌' end, "
            u"记录 = case when rowid % 53 = 0 then '破' end"_s);
        // The update above derives everything from rowid. Row 16 gets the result 11 + 16 / 10.0 =
        // 12.6, place 1, 9 points and the gold medal; row 53 gets 13.4, place 6, 4 points, no
        // medal and the record mark. Here "distinct" yields one record row for each pair of event
        // and group codes, however many athletes share it.
        sql(u"insert into 历史记录 (项目码, 组码, 记录) select distinct 项目码, 组码, '11.5' from 运动员"_s);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, so no window is
        // opened when the program did not start.
        ASSERT_TRUE(program::Main());
        testsupport::settleEvents();
    }

    // GoogleTest creates a new fixture for each test, so this member is built again each time,
    // before SetUp writes it to the database.
    const testsupport::MeetBuilder m_meet{
        {.entries = 600, .units = 12, .events = 12, .groups = 6, .seed = 24}};
};

// The single list behind both the comparison with the sources and the parameterised test. It is
// built on the first call, so it is ready whenever test registration asks for it. The lambdas run
// later, each inside a test whose fixture has been set up.
const std::vector<WindowCase>& windowCases() {
    using T = WindowPicturesTest;
    static const std::vector<WindowCase> cases{
        {"FrmChair", [](T& t) -> ui::Form& { return t.chair(); }},
        {"FrmHelp", [](T& t) -> ui::Form& { return t.opened<FrmHelp>(t.chair().mnuHelp); }},
        {"FrmINname", [](T& t) -> ui::Form& { return t.opened<FrmINname>(t.chair().mnuIN); }},
        {"FrmNetS", [](T& t) -> ui::Form& { return t.opened<FrmNetS>(t.chair().mnuNetBM); }},
        {"FrmUnit", [](T& t) -> ui::Form& { return t.opened<FrmUnit>(t.chair().mnuUnit); }},
        {"FrmXiang", [](T& t) -> ui::Form& { return t.opened<FrmXiang>(t.chair().mnuXiang); }},
        {"FrmZu", [](T& t) -> ui::Form& { return t.opened<FrmZu>(t.chair().mnuZU); }},
        {"FrmJFset", [](T& t) -> ui::Form& { return t.opened<FrmJFset>(t.chair().mnuJF); }},
        {"FrmHisJL", [](T& t) -> ui::Form& { return t.opened<FrmHisJL>(t.chair().mnuHisJL); }},
        {"FrmApply", [](T& t) -> ui::Form& { return t.opened<FrmApply>(t.chair().mnuApply); }},
        {"FrmBmCheck", [](T& t) -> ui::Form& { return t.shown<FrmBmCheck>(); }},
        {"FrmDaoRu", [](T& t) -> ui::Form& { return t.shown<FrmDaoRu>(); }},
        {"FrmQurry", [](T& t) -> ui::Form& { return t.queried(); }},
        {"FrmJX",
         [](T& t) -> ui::Form& {
             FrmJX& w = t.opened<FrmJX>(t.chair().mnuJX);
             // Runs the window's count before the picture is taken, since the test reports a grid
             // that has no rows.
             w.Cmdtongji->click();
             return w;
         }},
        {"FrmXiangZu", [](T& t) -> ui::Form& { return t.opened<FrmXiangZu>(t.chair().mnuFZ); }},
        {"FrmRS",
         [](T& t) -> ui::Form& {
             FrmRS& w = t.opened<FrmRS>(t.chair().mnuRS);
             w.Cmdtj->click();
             return w;
         }},
        {"FrmUZ",
         [](T& t) -> ui::Form& {
             FrmUZ& w = t.opened<FrmUZ>(t.chair().mnuUZ);
             w.Cmdtongji->click();
             return w;
         }},
        {"FrmRsUnit", [](T& t) -> ui::Form& { return t.opened<FrmRsUnit>(t.chair().mnuRsUnit); }},
        {"FrmJLB", [](T& t) -> ui::Form& { return t.opened<FrmJLB>(t.chair().mnuBrush); }},
        {"FrmBP", [](T& t) -> ui::Form& { return t.shown<FrmBP>(); }},
        {"FrmSaici", [](T& t) -> ui::Form& { return t.compiledRound(); }},
        {"FrmLQset", [](T& t) -> ui::Form& { return t.shown<FrmLQset>(); }},
        {"FrmSaiXu",
         [](T& t) -> ui::Form& {
             FrmSaiXu& w = t.opened<FrmSaiXu>(t.chair().mnuSC);
             if (meet::MeetData::current().lists().CombinedEventCount() == 0)
                 t.dialogs()
                     .expectMessage(
                         u"提示：当前全能项目数为0，如果有全能项目请先到项目表窗口重新确认。不需确认并继续吗"_s)
                     .answer(ui::msg::Yes);
             // The question comes up during this click, so its answer has to be scripted
             // beforehand. When the meet has combined events, no message is expected.
             w.Command2->click();
             return w;
         }},
        {"FrmCE",
         [](T& t) -> ui::Form& {
             // The booklet window says so on opening when the meet has no combined event.
             if (meet::MeetData::current().lists().CombinedEventCount() == 0)
                 t.dialogs().expectMessage(
                     u"当前全能项目数为0，若有全能比赛项目，请到项目表窗口重新确认。"_s);
             return t.opened<FrmCE>(t.chair().mnuZhiXuCe);
         }},
        {"FrmTSaiBiao",
         [](T& t) -> ui::Form& {
             FrmTSaiBiao& w = t.opened<FrmTSaiBiao>(t.chair().mnuYDY);
             w.CmdShowTS->click();
             return w;
         }},
        {"frmBaoming", [](T& t) -> ui::Form& { return t.opened<frmBaoming>(t.chair().mnuBaoming); }},
        {"FrmPJL",
         [](T& t) -> ui::Form& {
             FrmPJL& w = t.opened<FrmPJL>(t.chair().mnuJLtj);
             w.CmdJL->click();
             w.Cmdtj->click();
             return w;
         }},
        {"FrmZF",
         [](T& t) -> ui::Form& {
             FrmZF& w = t.opened<FrmZF>(t.chair().mnuZF);
             w.CmdZF->click();
             // The meet's units share totals: the ranking says how it told them apart.
             t.dialogs().expectMessage(testsupport::contains(u"名次已排出"_s));
             // The expected message is matched by a part of its text and must be announced before
             // this click. It is expected unconditionally, so a change to the fixture's data that
             // removes the shared totals also affects this case.
             w.CmdZfXu->click();
             return w;
         }},
        {"FrmGG", [](T& t) -> ui::Form& { return t.opened<FrmGG>(t.chair().mnuJSfen); }},
        {"FrmggX", [](T& t) -> ui::Form& { return t.announcedHeat(); }},
        {"FrmJiangZhang", [](T& t) -> ui::Form& { return t.shown<FrmJiangZhang>(); }},
        {"FrmtoAward", [](T& t) -> ui::Form& { return t.shown<FrmtoAward>(); }},
    };
    return cases;
}

// The window classes declared under src/.
std::set<QString> windowClassesInSources() {
    const QString sources = QString::fromUtf8(KESTRUNE_TEST_SOURCE_DIR) + u"/src"_s;
    // Matches a definition such as "class FrmX final : public ui::Form" and captures FrmX. A
    // forward declaration has no base and is passed over, and the closing \b keeps out longer base
    // names such as ui::FormBase. A window that reaches ui::Form through another class is not
    // found.
    static const QRegularExpression declaration(
        u"class\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+ui::Form\\b"_s);
    std::set<QString> found;
    // Only headers are searched, at any depth, so a window class defined inside a .cpp file does
    // not count.
    QDirIterator it(sources, {u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        // One header may declare several windows, so all matches are taken; the set drops repeated
        // names.
        for (const QRegularExpressionMatch& m : declaration.globalMatch(text))
            found.insert(m.captured(1));
    }
    return found;
}

// Compares the two sets in both directions: a window lacking a case fails, and so does a case
// whose class has gone.
TEST(WindowList, EveryWindowClassInTheSourcesHasItsPicture) {
    const std::set<QString> declared = windowClassesInSources();
    // Stops here if the search found nothing, as with a wrong source directory; otherwise the last
    // loop would report every pictured window as gone.
    ASSERT_FALSE(declared.empty()) << "no window found under " << KESTRUNE_TEST_SOURCE_DIR;
    std::set<QString> pictured;
    for (const WindowCase& c : windowCases())
        pictured.insert(QString::fromLatin1(c.name));
    for (const QString& name : declared)
        EXPECT_TRUE(pictured.count(name)) << name.toStdString() << " is a window without a picture";
    for (const QString& name : pictured)
        EXPECT_TRUE(declared.count(name)) << name.toStdString() << " is no longer a window under src/";
}

// Adds the parameter to the existing fixture. WithParamInterface is enough, because the fixture
// already derives from the GoogleTest base class.
class EveryWindow : public WindowPicturesTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(EveryWindow, ShowsItsTextsWholeItsControlsApartAndItsGridsWithRows) {
    const WindowCase& c = GetParam();
    const QString name = QString::fromLatin1(c.name);
    ui::Form& window = c.open(*this);
    window.show();
    // Lets pending layout and paint events finish, so that the picture and the checks see the same
    // final geometry.
    testsupport::settleEvents();
    // Saved before the checks, so a window that fails them has its picture too.
    testsupport::keepScreenshot(window.grab().toImage(), u"window-"_s + name + u".png"_s);

    // Each check returns a list of what it found. Comparing it with an empty list makes a failure
    // print the findings themselves, and EXPECT lets all four checks report in one run.
    EXPECT_EQ(testsupport::clippedTexts(window), QStringList()) << "texts cut off";
    EXPECT_EQ(testsupport::overlaps(window, name), QStringList()) << "controls over each other";
    EXPECT_EQ(testsupport::cutAtTheEdge(window, name), QStringList())
        << "controls cut off at the edge of their container";
    EXPECT_EQ(testsupport::gridsWithoutRows(window), QStringList()) << "grids without rows";
}

// Makes one test for each window, so one failing window does not hide the others.
INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow, testing::ValuesIn(windowCases()),
                         [](const testing::TestParamInfo<WindowCase>& shot) {
                             // The class name replaces the running index in the test's name, which
                             // allows a single window to be selected by filter. Names must be
                             // unique and consist of letters, digits or underscores.
                             return std::string(shot.param.name);
                         });

} // namespace
