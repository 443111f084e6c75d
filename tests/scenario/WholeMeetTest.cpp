// A whole school meet through the program, as the results desk runs it: 24 units, 18 events with relays
// and a combined event, 6 groups and about 3,000 entries, made by the meet builder from a seed and fed
// through the windows stage by stage: the set-up tables typed and confirmed, the entries typed and taken
// from the units' Excel entry forms, numbered, checked and split, the first round arranged (once by each
// method), its lanes drawn and the units separated, every lane heat's results received from the venue as
// frames or in a venue workbook, and the program closed and opened again. Every stage checks the figures a
// results desk checks by hand, computed here from the builder's data. The seed is printed with every
// failure; KESTRUNE_MEET_SEED picks another.

#include "app/FrmChair.h"
#include "app/Program.h"
#include "arrangement/FrmBP.h"
#include "booklet/FrmCE.h"
#include "certificates/FrmJiangZhang.h"
#include "checkin/FrmJLB.h"
#include "db/TableAthletes.h"
#include "db/TableCombinedScoring.h"
#include "db/TableEvents.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "db/TableRecords.h"
#include "db/TableRoundSummary.h"
#include "entries/FrmApply.h"
#include "entries/FrmBmCheck.h"
#include "exchange/FrmDaoRu.h"
#include "honours/FrmPJL.h"
#include "honours/FrmZF.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "meet/Points.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/shell/Files.h"
#include "platform/textcodec/TextCodec.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/MultiLineTextBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Runtime.h"
#include "recordsheets/FrmTSaiBiao.h"
#include "rounds/FrmLQset.h"
#include "rounds/FrmSaici.h"
#include "scenario/WindowSteps.h"
#include "scoring/frmBaoming.h"
#include "setup/FrmHisJL.h"
#include "setup/FrmJFset.h"
#include "setup/FrmUnit.h"
#include "setup/FrmXiang.h"
#include "setup/FrmZu.h"
#include "stats/FrmRsUnit.h"
#include "support/Chromium.h"
#include "support/GuiTestMain.h"
#include "support/MeetBuilder.h"
#include "support/ProgramTest.h"
#include "support/PythonReader.h"
#include "support/RecordingPrinter.h"
#include "support/RecordingWorkbookHost.h"
#include "support/ScriptedDialogs.h"
#include "support/SqliteFile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QUrl>

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>

using namespace Qt::StringLiterals;
using scenario::pick;
using testsupport::contains;
using testsupport::MeetBuilder;
using ui::msg::Yes;

namespace {

namespace hpos = db::heatrow::pos;

enum class Method { Balanced, LargerFirst };

std::uint64_t meetSeed() {
    bool ok = false;
    const std::uint64_t seed = qEnvironmentVariable("KESTRUNE_MEET_SEED").toULongLong(&ok);
    return ok ? seed : 24;
}

QString key(std::initializer_list<QString> parts) {
    return QStringList(parts).join(u'|');
}

// One occupied lane (or slot) of a first-round heat as stored.
struct Place {
    QString heat, event, group;
    int lane = 0; // 0 in a special heat
    QString name, unit, code;
};

// The heats of 预备进程 as stored, in table order: heading and, for a lane heat, the eight lanes' name,
// unit and code; for a special heat the 24 slots.
struct StoredHeat {
    QString number, event, group, round;
    bool special = false;
    QStringList names, units, codes; // lanes 1..8, or the slots
};

std::vector<StoredHeat> firstRoundHeats(const QString& database) {
    SqliteFile db(database);
    std::vector<StoredHeat> out;
    for (const QString& row : db.rows(u"select * from 预备进程 order by rowid"_s)) {
        QStringList c = row.split(u'|');
        for (QString& v : c)
            if (v == u"<null>") v.clear();
        StoredHeat h{c[0], c[1], c[2], c[3], c[0].contains(u"SP"_s), {}, {}, {}};
        if (h.special) {
            for (int s = 1; s <= db::heatrow::slotCount; ++s)
                h.codes << c[hpos::slot(s)];
        } else {
            for (int lane = 1; lane <= db::heatrow::laneCount; ++lane) {
                h.names << c[hpos::name(lane)];
                h.units << c[hpos::unit(lane)];
                h.codes << c[hpos::code(lane)];
            }
        }
        out.push_back(h);
    }
    return out;
}

// The keys whose values differ, at most twenty, or "" when the two agree.
template <typename Value>
std::string differences(const std::map<QString, Value>& actual, const std::map<QString, Value>& expected) {
    QStringList out;
    std::set<QString> keys;
    for (const auto* m : {&actual, &expected})
        for (const auto& [k, v] : *m)
            keys.insert(k);
    const auto text = [](const std::map<QString, Value>& m, const QString& k) {
        return m.count(k) ? QVariant::fromValue(m.at(k)).toString() : u"nothing"_s;
    };
    for (const QString& k : keys)
        if (text(actual, k) != text(expected, k) && out.size() < 20)
            out << u"%1: %2 where %3 was expected"_s.arg(k, text(actual, k), text(expected, k));
    return out.join(u'\n').toStdString();
}

class WholeMeet : public testsupport::ProgramTest, public testing::WithParamInterface<Method> {
protected:
    const MeetBuilder::Event& eventOf(const QString& code) const {
        for (const MeetBuilder::Event& e : m_meet.events())
            if (e.code == code) return e;
        static const MeetBuilder::Event none;
        return none;
    }

    // The entries as the split leaves them: every combined total entry followed by its sub-entries.
    std::vector<MeetBuilder::Entry> entriesAfterSplit() const {
        std::vector<MeetBuilder::Entry> out;
        for (const MeetBuilder::Entry& e : m_meet.entries()) {
            out.push_back(e);
            const QString remark = eventOf(e.event).remark;
            for (const QString& sub : remark.split(u'%', Qt::SkipEmptyParts)) {
                out.push_back(e);
                out.back().event = e.event + u'%' + sub;
            }
        }
        return out;
    }

    // The builder's result of every lane of a heat, "" for an empty lane.
    QStringList resultsOf(const StoredHeat& h) const {
        QStringList results;
        for (int lane = 0; lane < db::heatrow::laneCount; ++lane)
            results << (h.codes[lane].isEmpty() ? QString()
                                                : m_meet.resultOf(h.units[lane], h.names[lane], h.event));
        return results;
    }

    // The places of a heat's results: the smaller result first, in a jump or a throw the longer.
    static QStringList placesOf(const QString& event, const QStringList& results) {
        return MeetBuilder::placesOf(results, MeetBuilder::isFieldEvent(event));
    }

    int capacityOf(const QString& event) const {
        return eventOf(event.contains(u'%') ? event.mid(event.indexOf(u'%') + 1) : event).capacity;
    }

    // ---- the stages ----

    void confirmSetUp();
    void enterRecords();
    void takeEntries();
    void numberCheckAndSplit();
    void checkNumbering();
    void checkLimits();
    void arrange();
    void checkIn();
    void writeBooklet();
    void printCheckInSheets();
    // A row of 比赛进程 as the venue sends it: a heat's eight lanes, or eight athletes of a heat without
    // lanes or of a field event, each with his place in the whole heat (event-group).
    struct ResultRow {
        StoredHeat heat;
        QStringList results, places;
    };
    void receiveResults();
    void receiveCombinedResults();
    std::vector<ResultRow> rowsWithoutLanes() const;
    void sendVenueWorkbook(const std::vector<const ResultRow*>& rows);
    void qualifyForFinals();
    void runFinals();
    void scoreCombined();
    void score();
    // An entry placed in a final, or in a combined event by its points: what the scoring gives it.
    struct Placing {
        QString code, unit, event, group;
        double result = 0;
        int place = 0;
        QString record; // the standing record, "" for none
        // Broken by the winner: a faster time, a longer jump or throw.
        bool broken() const {
            return place == 1 && !record.isEmpty() &&
                   (MeetBuilder::isFieldEvent(event) ? result > record.toDouble()
                                                     : result < record.toDouble());
        }
    };
    std::vector<Placing> placings() const;
    // The points of a placing among `all`, under the rules 9/7/6/5/4/3/2/1.
    static double pointsOf(const std::vector<Placing>& all, const Placing& p);
    static int scoringTable(const QString& subEvent, const QString& group);
    void countAthletes();
    void honour();
    void writeCertificates();
    void writeRecordSheets();
    void closeAndReopen();

    const MeetBuilder m_meet = MeetBuilder::schoolMeet(meetSeed());
    testsupport::RecordingWorkbookHost m_workbooks;
    FrmChair* m_chair = nullptr;
    std::map<QString, QString> m_idOf;   // unit|name|sex → ID
    std::vector<StoredHeat> m_heats;     // the first round as drawn
    std::vector<ResultRow> m_firstRound; // every row of the first round's results, as sent
    std::vector<StoredHeat> m_finals;
    std::vector<Placing> m_combinedPlacings; // places 1 to 8 of every combined event and group
};

std::vector<WholeMeet::Placing> WholeMeet::placings() const {
    std::vector<Placing> out = m_combinedPlacings;
    for (const StoredHeat& h : m_finals) {
        const QStringList results = resultsOf(h);
        const QStringList places = placesOf(h.event, results);
        const QString record = m_meet.standingRecord(h.event);
        for (int lane = 0; lane < db::heatrow::laneCount; ++lane)
            if (!h.codes[lane].isEmpty())
                out.push_back({h.codes[lane], h.units[lane], h.event, h.group, results[lane].toDouble(),
                               places[lane].toInt(), record});
    }
    return out;
}

// The points of a placing under 9/7/6/5/4/3/2/1: the athletes sharing its place in its event and group share
// the points of the places they fill, a place beyond the eighth scoring nothing.
double WholeMeet::pointsOf(const std::vector<Placing>& all, const Placing& p) {
    const int points[] = {9, 7, 6, 5, 4, 3, 2, 1};
    const auto sharing = std::count_if(all.begin(), all.end(), [&p](const Placing& o) {
        return o.event == p.event && o.group == p.group && o.place == p.place;
    });
    int sum = 0;
    for (int place = p.place; place < p.place + sharing && place <= 8; ++place)
        sum += points[place - 1];
    return double(sum) / double(sharing);
}

void WholeMeet::confirmSetUp() {
    ASSERT_TRUE(program::Main());
    m_chair = ui::loadedForm<FrmChair>();

    m_chair->mnuXiang->trigger();
    FrmXiang& events = ui::form<FrmXiang>();
    ado::Recordset& rs = events.Adodc1->recordset();
    for (const MeetBuilder::Event& e : m_meet.events()) {
        events.CmdAdd->click();
        ASSERT_TRUE(events.DataGrid1->writeCell(rs.bookmark(), db::events::pos::code, e.code));
        ASSERT_TRUE(events.DataGrid1->writeCell(rs.bookmark(), db::events::pos::heatCapacity,
                                                QString::number(e.capacity)));
        if (!e.remark.isEmpty()) {
            ASSERT_TRUE(events.DataGrid1->writeCell(rs.bookmark(), db::events::pos::remark, e.remark));
        }
    }
    m_dialogs
        .expectMessage(
            u"系统已接受  %1个项目及其名称的设定，现在要关闭项目窗口吗？"_s.arg(m_meet.events().size()))
        .answer(Yes);
    events.CmdOK->click();
    EXPECT_FALSE(events.isVisible());

    m_chair->mnuZU->trigger();
    FrmZu& groups = ui::form<FrmZu>();
    for (const QString& group : m_meet.groups()) {
        groups.Combo1->setText(group);
        groups.CmdAdd->click();
    }
    m_dialogs
        .expectMessage(
            u"系统已接受  %1个组码及其名称的设定，现在要关闭分组窗口吗？"_s.arg(m_meet.groups().size()))
        .answer(Yes);
    groups.Command1->click();

    m_chair->mnuUnit->trigger();
    FrmUnit& units = ui::form<FrmUnit>();
    for (const MeetBuilder::Unit& u : m_meet.units()) {
        units.TxtName->setText(u.name);
        units.TxtDH->setText(u.code);
        units.CmdAdd->click();
    }
    m_dialogs
        .expectMessage(
            u"系统已接受  %1个单位及其名称的设定，现在要关闭单位窗口吗？"_s.arg(m_meet.units().size()))
        .answer(Yes);
    units.CmdOK->click();
    m_dialogs.verify();

    const meet::MeetLists& lists = meet::MeetData::current().lists();
    EXPECT_EQ(lists.EventCount(), int(m_meet.events().size()));
    EXPECT_EQ(int(lists.GroupCount()), int(m_meet.groups().size()));
    EXPECT_EQ(lists.UnitCount(), int(m_meet.units().size()));
    QStringList units2;
    for (const MeetBuilder::Unit& u : m_meet.units())
        units2 << u.name;
    EXPECT_EQ(lists.UnitList.mid(1, units2.size()), units2)
        << "names with apostrophes, percent signs and 𠮷 kept as typed";
}

// The standing records: the records window fills a row for every event-group, the desk types the record
// of every lane event-group and confirms the table.
void WholeMeet::enterRecords() {
    m_chair->mnuHisJL->trigger();
    FrmHisJL& records = ui::form<FrmHisJL>();
    records.CmdReFill->click();
    ado::Recordset& rs = records.Adodc1->recordset();
    ASSERT_EQ(rs.recordCount(), int(m_meet.events().size() * m_meet.groups().size()));
    int typed = 0;
    for (int r = 0; r < rs.recordCount(); ++r) {
        const QString record = m_meet.standingRecord(rs.viewValue(r, db::records::pos::event).text());
        if (record.isEmpty()) continue;
        ASSERT_TRUE(records.DataGrid1->writeCell(rs.viewBookmark(r), db::records::pos::record, record));
        ++typed;
    }
    m_dialogs.expectMessage(contains(u"个历史记录的设定，现在要关闭历史记录窗口吗？"_s)).answer(Yes);
    records.CmdOK->click();
    m_dialogs.verify();
    SqliteFile db(m_folder.mainDatabase());
    EXPECT_EQ(db.value(u"select count(*) from 历史记录 where 记录 <> ''"_s).toInt(), typed);
}

void WholeMeet::takeEntries() {
    m_chair->mnuApply->trigger();
    FrmApply& entries = ui::form<FrmApply>();
    ado::Recordset& athletes = entries.Adodc1->recordset();

    // The last unit's entries are typed: rows added, the name typed, the rest picked.
    const std::vector<MeetBuilder::Entry> typed = m_meet.entriesOf(m_meet.typingUnit());
    // At most a hundred rows at a time.
    for (size_t from = 0; from < typed.size(); from += 100) {
        const size_t count = std::min<size_t>(100, typed.size() - from);
        m_dialogs.expectInput(u"可一次添加多行报名，请输入你需要的行数，默认值为 1 行！"_s)
            .answer(QString::number(count));
        entries.mnuAdd->trigger();
        ASSERT_EQ(athletes.recordCount(), int(from + count));
        for (size_t i = from; i < from + count; ++i) {
            scenario::typeEntry(entries, athletes.viewBookmark(int(i)), typed[i]);
            if (HasFatalFailure()) return;
        }
    }

    // Every other unit sends its Excel entry form, taken in through the electronic entry window.
    for (const MeetBuilder::Unit& unit : m_meet.units()) {
        if (unit.name == m_meet.typingUnit()) continue;
        const std::vector<QStringList> form = m_meet.entryForm(unit.name);
        const QString path = m_folder.file(unit.name + u"报名表.xlsx"_s);
        {
            excel::Workbook book;
            excel::Worksheet& sheet = book.Worksheets(1);
            for (size_t r = 0; r < form.size(); ++r)
                for (int c = 0; c < form[r].size(); ++c)
                    sheet.Cells(int(r) + 1, c + 1).setValue(form[r][c]);
            excel::writeXlsx(book, path);
        }
        entries.mnuM->trigger();
        FrmDaoRu& exchange = ui::form<FrmDaoRu>();
        m_dialogs.expectOpenFile().answer(path);
        m_dialogs.expectMessage(contains(u"接下来对报名文件的内容进行检查"_s)).answer(Yes);
        m_dialogs.expectMessage(u"拟报表中有运动员：  %1  人次。"_s.arg(form.size() - 1));
        m_dialogs.expectMessage(contains(u"接下来检查和装入数据"_s));
        m_dialogs.expectMessage(contains(u"祝贺你已通过报名文件的检查"_s)).answer(Yes);
        exchange.CmdDaoRu->click();
        m_dialogs.verify();
        ASSERT_FALSE(HasFailure()) << "the form of " << unit.name.toStdString();
    }
    EXPECT_EQ(athletes.recordCount(), int(m_meet.entries().size()));
}

void WholeMeet::numberCheckAndSplit() {
    FrmApply& entries = ui::form<FrmApply>();
    ado::Recordset& athletes = entries.Adodc1->recordset();
    m_dialogs.expectInput(contains(u"请选择下列编号规则"_s)).title(u"选定编号规则"_s).answer(u"1"_s);
    m_dialogs.expectMessage(contains(u"系统当前设定的 单位数是"_s));
    entries.mnuHAO->trigger();
    m_dialogs.expectMessage(u"已完成检查，除已提示外，未发现运动员姓名为空。"_s);
    entries.mnuChkN->trigger();
    scenario::passRangeChecksAndSave(entries, m_dialogs);
    m_dialogs.verify();
    ASSERT_FALSE(athletes.hasPendingChanges());
    checkNumbering();
    checkLimits();
    if (HasFatalFailure()) return;

    // The combined total entries split into their sub-entries, which keep the athlete's ID.
    m_dialogs.expectMessage(contains(u"该项操作将表内的全能项报名扩展出各相应子项报名"_s)).answer(Yes);
    m_dialogs.expectMessage(u"共完成  1 个全能项目的子项报名！"_s);
    entries.mnuAddZiXiang->trigger();
    entries.mnuReset->trigger();
    m_dialogs.verify();
    ASSERT_FALSE(athletes.hasPendingChanges());
    SqliteFile db(m_folder.mainDatabase());
    QStringList expected, actual;
    for (const MeetBuilder::Entry& e : entriesAfterSplit())
        expected << key({m_idOf[key({e.unit, e.name, e.sex})], e.name, e.unit, e.group, e.event});
    for (const QString& row : db.rows(u"select ID, 姓名, 单位, 组码, 项目码 from 运动员"_s))
        actual << row;
    expected.sort();
    actual.sort();
    EXPECT_EQ(actual, expected);
}

// The entry limits: a unit quota one below the largest a unit entered in an event-group stops at an
// event-group that holds that many, the largest passes; two events an athlete pass (relays not counted).
void WholeMeet::checkLimits() {
    FrmApply& entries = ui::form<FrmApply>();
    std::map<QString, int> perUnit; // event+group+unit, as the question runs them together
    for (const MeetBuilder::Entry& e : m_meet.entries())
        ++perUnit[e.event + e.group + e.unit];
    int largest = 0;
    for (const auto& [at, n] : perUnit)
        largest = std::max(largest, n);

    entries.mnuRS->trigger();
    FrmBmCheck& limits = ui::form<FrmBmCheck>();
    limits.Text1->setText(QString::number(largest - 1));
    m_dialogs.expectMessage(u"将按照最大人数 %1 检查各项目分组，继续吗？"_s.arg(largest - 1)).answer(Yes);
    m_dialogs.expectMessage(contains(u" 报名人数超限！继续检查吗？"_s)).answer(ui::msg::No);
    limits.CmdRsCheck->click();
    m_dialogs.verify();
    const QString over = m_dialogs.messages().last().section(u' ', 0, 0);
    EXPECT_EQ(perUnit[over], largest) << over.toStdString();

    limits.Text1->setText(QString::number(largest));
    m_dialogs.expectMessage(u"将按照最大人数 %1 检查各项目分组，继续吗？"_s.arg(largest)).answer(Yes);
    m_dialogs.expectMessage(u"检查完毕,除已提示外，未发现超限！"_s);
    limits.CmdRsCheck->click();
    m_dialogs.verify();

    entries.mnuRS->trigger();
    FrmBmCheck& again = ui::form<FrmBmCheck>();
    again.Text2->setText(u"2"_s);
    m_dialogs.expectMessage(u"蒹项检查完毕,除已提示外，未发现超限！"_s);
    again.CmdSexCheck->click();
    m_dialogs.verify();
}

void WholeMeet::checkNumbering() {

    // 运动员 holds every entry of the builder; an entry's ID is its unit's code and a serial, one ID for
    // every entry of an athlete (a unit, a name and a sex: a relay team is its unit's boys or its girls)
    // and another for every other athlete.
    QHash<QString, QString> codeOf;
    for (const MeetBuilder::Unit& u : m_meet.units())
        codeOf[u.name] = u.code;
    SqliteFile db(m_folder.mainDatabase());
    const QStringList stored = db.rows(u"select ID, 姓名, 性别, 单位, 组码, 项目码 from 运动员"_s);
    ASSERT_EQ(stored.size(), int(m_meet.entries().size()));
    QStringList expected, actual;
    std::set<QString> ids;
    for (const QString& row : stored) {
        const QStringList c = row.split(u'|');
        actual << c.mid(1).join(u'|');
        EXPECT_TRUE(QRegularExpression(u"^\\d{5}$"_s).match(c[0]).hasMatch()) << row.toStdString();
        EXPECT_EQ(c[0].left(2), codeOf[c[3]]) << row.toStdString();
        const auto [it, added] = m_idOf.emplace(key({c[3], c[1], c[2]}), c[0]);
        EXPECT_EQ(it->second, c[0]) << "one ID on every entry of " << row.toStdString();
        if (added) {
            EXPECT_TRUE(ids.insert(c[0]).second) << "a second athlete with the ID of " << row.toStdString();
        }
    }
    for (const MeetBuilder::Entry& e : m_meet.entries())
        expected << key({e.name, e.sex, e.unit, e.group, e.event});
    expected.sort();
    actual.sort();
    EXPECT_EQ(actual, expected) << "every entry stored as the unit sent or typed it";
}

void WholeMeet::arrange() {
    m_chair->mnuBrush->trigger();
    FrmJLB& checkIn = ui::form<FrmJLB>();
    m_dialogs.expectMessage(contains(u"在编排检录进程表之前请确认"_s)).answer(Yes);
    checkIn.CmdBP->click();
    FrmBP* arrangement = ui::loadedForm<FrmBP>();
    ASSERT_NE(arrangement, nullptr);
    m_dialogs.expectMessage(contains(u"现在开始按指定的小组容量"_s)).answer(Yes);
    (GetParam() == Method::Balanced ? arrangement->CmdBP0 : arrangement->Command1)->click();
    testsupport::settleEvents();
    m_dialogs.verify();
    EXPECT_FALSE(ui::isLoaded<FrmBP>()) << "a finished run closes the arrangement";
}

void WholeMeet::checkIn() {
    FrmJLB& checkIn = ui::form<FrmJLB>();
    // The draw reseeds from the time of day for every lane: a fixed time makes it the seed's own, so a
    // failure comes back with the same seed.
    vb::Rng::instance().seed(int(meetSeed()));
    vb::Rng::instance().setClock([] { return int64_t{36000000}; });
    m_dialogs.expectMessage(u"本操作进行抽签分配赛道，继续吗？"_s).answer(Yes);
    m_dialogs.expectMessage(contains(u"抽签分配赛道工作已完成！"_s)).answer(Yes);
    m_dialogs.expectMessage(contains(u"经检查，仍有"_s)).optional();
    checkIn.CmdSJ->click();
    vb::Rng::instance().setClock({});
    m_dialogs.verify();
    m_heats = firstRoundHeats(m_folder.mainDatabase());

    // The main window's text export of the first round, GBK as the other desks read it: a line a heat, each
    // lane's name in its column; 𠮷, which GBK has no code for, written as "?".
    const QString textFile = m_folder.file(u"检录进程.txt"_s);
    m_dialogs.expectSaveFile(contains(u"另存为文本文件"_s)).answer(textFile);
    m_dialogs.expectMessage(u"确实要导出到  '"_s + textFile + u"' 文件吗?"_s).answer(Yes);
    m_dialogs.expectMessage(u"已完成检录表导出，共  %1 行记录。"_s.arg(m_heats.size()));
    m_chair->mnuOut->trigger();
    m_dialogs.verify();
    QFile exported(textFile);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray bytes = exported.readAll();
    const QStringList textLines = textcodec::splitLines(textcodec::fromGbk(bytes));
    EXPECT_EQ(bytes.count("\r\n"), textLines.size()) << "CR LF line ends";
    EXPECT_EQ(textLines.size(), int(m_heats.size()));
    std::map<QString, QStringList> lineOf;
    for (const QString& line : textLines)
        lineOf[line.section(u',', 0, 0)] = line.split(u',');
    for (const StoredHeat& h : m_heats) {
        if (h.special) continue;
        ASSERT_TRUE(lineOf.count(h.number)) << h.number.toStdString();
        for (int lane = 1; lane <= db::heatrow::laneCount; ++lane)
            EXPECT_EQ(lineOf[h.number].value(3 + lane), QString(h.names[lane - 1]).replace(u"𠮷"_s, u"?"_s))
                << "heat " << h.number.toStdString() << " lane " << lane;
    }

    // The check-in workbook: its three sheets, the heat table with a row a heat in the window's order.
    checkIn.CmdEXCEL->click();
    const QString path = m_folder.file(u"检录表.xlsx"_s);
    excel::writeXlsx(m_workbooks.last(), path);
    if (testsupport::openpyxlAvailable()) {
        const QString read = testsupport::runPython(uR"(import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("|".join(ws.title for ws in wb.worksheets if ws.sheet_state == "visible"))
ws = wb["初赛检录总表"]
print(ws.max_row)
print(",".join(str(ws.cell(row=r, column=1).value) for r in range(2, ws.max_row + 1)))
names = set()
for row in wb["小组检录表"].iter_rows(values_only=True):
    names.update(str(v).strip() for v in row if v is not None)
print(len(names))
print("\n".join(sorted(names)))
)"_s,
                                                    path);
        const QStringList lines = read.split(u'\n');
        ASSERT_GE(lines.size(), 4) << read.toStdString();
        EXPECT_EQ(lines[0], u"小组检录表|空白检录表|初赛检录总表"_s);
        EXPECT_EQ(lines[1].toInt(), int(m_heats.size()) + 1);
        QStringList numbers;
        ado::Recordset& heats = checkIn.AdcM->recordset();
        for (int r = 0; r < heats.recordCount(); ++r)
            numbers << heats.viewValue(r, 0).text();
        EXPECT_EQ(lines[2], numbers.join(u','));
        // Every athlete of a lane heat is named on his heat's check-in form.
        const QSet<QString> onForms(lines.begin() + 4, lines.end());
        for (const StoredHeat& h : m_heats)
            for (const QString& name : h.names)
                EXPECT_TRUE(name.isEmpty() || onForms.contains(name)) << name.toStdString();
    }
}

// Every filled cell of a saved workbook as a spreadsheet reads it, with its tabs in order and the hidden
// ones, from one run of the reader.
using SheetCells = std::map<std::pair<int, int>, QString>; // (row, column) → text
struct ReadBack {
    QStringList tabs, hidden;
    std::map<QString, SheetCells> sheets;
};

ReadBack readWorkbook(const QString& path) {
    const QString read = testsupport::runPython(uR"(import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
print("\x1f".join(wb.sheetnames))
print("\x1f".join(ws.title for ws in wb.worksheets if ws.sheet_state == "hidden"))
for ws in wb.worksheets:
    for row in ws.iter_rows():
        for c in row:
            if c.value is not None:
                print("\x1f".join((ws.title, str(c.row), str(c.column), str(c.value))))
)"_s,
                                                path);
    ReadBack out;
    QStringList lines = read.split(u'\n');
    if (lines.size() < 2) {
        ADD_FAILURE() << read.toStdString();
        return out;
    }
    out.tabs = lines.takeFirst().split(QChar(0x1f), Qt::SkipEmptyParts);
    out.hidden = lines.takeFirst().split(QChar(0x1f), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QStringList c = line.split(QChar(0x1f));
        if (c.size() == 4) out.sheets[c[0]][{c[1].toInt(), c[2].toInt()}] = c[3];
    }
    return out;
}

// The cells that differ, at most twenty, or "" when the two agree.
std::string cellDifferences(const SheetCells& actual, const SheetCells& expected) {
    std::set<std::pair<int, int>> at;
    for (const SheetCells* m : {&actual, &expected})
        for (const auto& [rc, text] : *m)
            at.insert(rc);
    QStringList out;
    int more = 0;
    for (const auto& rc : at) {
        const QString a = actual.count(rc) ? actual.at(rc) : u"(empty)"_s;
        const QString e = expected.count(rc) ? expected.at(rc) : u"(empty)"_s;
        if (a == e) continue;
        if (out.size() < 20)
            out << u"row %1 column %2: %3 where %4 was expected"_s.arg(rc.first).arg(rc.second).arg(a, e);
        else
            ++more;
    }
    if (more) out << u"and %1 more"_s.arg(more);
    return out.join(u'\n').toStdString();
}

QString twoDigits(int n) {
    return u"%1"_s.arg(n, 2, 10, QChar(u'0'));
}

// The programme booklet, made once the first round is drawn: the planned-time window shows every
// event-group's heats and athletes (or its entries when it runs without heats), the desk gives each a
// first-round time (some a final time too, one only a final, its first round "--"), types the cover and
// writes the booklet. Read back as a spreadsheet reads it: its tabs, the cover, the contents and the
// schedule in planned-time order, every first-round heat with its lanes' athletes as drawn, every field
// event-group's entrants with their codes and units; the times stored as given.
void WholeMeet::writeBooklet() {
    QStringList rowCodes; // the grid's rows: the events, then the combined sub-events
    for (const MeetBuilder::Event& e : m_meet.events())
        rowCodes << e.code;
    for (const MeetBuilder::Event& e : m_meet.events())
        for (const QString& sub : e.remark.split(u'%', Qt::SkipEmptyParts))
            rowCodes << e.code + u'%' + sub;
    const QStringList& groups = m_meet.groups();
    std::map<QString, int> entered, named; // event|group → entries, and those of a name longer than one
    for (const MeetBuilder::Entry& e : entriesAfterSplit()) {
        ++entered[key({e.event, e.group})];
        if (e.name.trimmed().size() > 1) ++named[key({e.event, e.group})];
    }
    // A cell's count: heats and the athletes in them, a sub-event's with a blank before; the entries of an
    // event-group without heats; nothing for a combined event's own row.
    const auto countPart = [&](const QString& event, const QString& group) -> QString {
        const QString at = key({event, group});
        const int n = entered.count(at) ? entered.at(at) : 0;
        const int capacity = capacityOf(event);
        if (n == 0 || (capacity == 0 && event.endsWith(u'项'))) return {};
        if (capacity == 0) return QString::number(n) + u" 人"_s;
        const bool special = capacity > db::heatrow::laneCount;
        return (event.contains(u'%') ? u" "_s : QString()) + QString::number((n + capacity - 1) / capacity) +
               u"小组"_s + QString::number(special ? n : named[at]) + u"人"_s;
    };

    m_chair->mnuZhiXuCe->trigger();
    FrmCE& window = ui::form<FrmCE>();
    ui::FlexGrid& grid = *window.MSgd1;
    ASSERT_EQ(grid.rows(), 1 + rowCodes.size());
    ASSERT_EQ(grid.cols(), 1 + groups.size());
    SheetCells shown, counted;
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c) {
            shown[{r, c}] = grid.textMatrix(r, c);
            counted[{r, c}] = r == 0   ? (c == 0 ? QString() : groups[c - 1])
                              : c == 0 ? rowCodes[r - 1]
                                       : countPart(rowCodes[r - 1], groups[c - 1]);
        }
    EXPECT_EQ(cellDifferences(shown, counted), "") << "the planned-time grid as the window opens";

    // Times given cell by cell in the grid's order, so that the booklet's order is the times' own.
    struct Timed {
        QString event, group, cell;
    };
    std::vector<Timed> timed;
    const auto give = [&](int r, int c, const QStringList& fields, QPushButton* button) {
        grid.setRow(r);
        grid.setCol(c);
        window.Combo1->setText(fields[0]);
        window.Combo2->setText(fields[1]);
        window.Combo3->setText(fields[2]);
        window.Combo4->setText(fields[3]);
        button->click();
        return fields[0] + u'-' + fields[1] + u'-' + fields[2] + u':' + fields[3];
    };
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 1; c < grid.cols(); ++c) {
            const QString count = counted[{r, c}];
            if (count.isEmpty()) continue;
            const int i = int(timed.size());
            const bool finalOnly = i == 5;
            const QStringList first = finalOnly
                                          ? QStringList{u"--"_s, u"--"_s, u"--"_s, u"--"_s}
                                          : QStringList{u"10"_s, twoDigits(12 + i % 3),
                                                        twoDigits(8 + i * 7 % 10), twoDigits(i * 13 % 60)};
            QString cell = count + u"预时"_s + give(r, c, first, window.CmdWrite);
            if (finalOnly || i % 3 == 0)
                cell += u"决赛"_s +
                        give(r, c, {u"10"_s, u"16"_s, twoDigits(9 + i % 8), u"30"_s}, window.Command4);
            EXPECT_EQ(grid.textMatrix(r, c), cell);
            timed.push_back({rowCodes[r - 1], groups[c - 1], cell});
        }
    m_dialogs.verify();
    ASSERT_FALSE(HasFailure());
    const struct {
        QString title, organiser, dates, venue;
    } cover{u"秋季田径运动会秩序册"_s, u"校体育组"_s, u"2026年10月12日至16日"_s, u"学校田径场"_s};
    window.Text1->setText(cover.title);
    window.Text2->setText(cover.organiser);
    window.Text3->setText(cover.dates);
    window.Text4->setText(cover.venue);

    const int books = m_workbooks.count();
    m_dialogs.expectMessage(contains(u"才能生成正确的秩序册"_s)).answer(Yes);
    m_dialogs.expectMessage(contains(u"已完成秩序册导出"_s));
    window.CmdExcelCE->click();
    testsupport::settleEvents();
    m_dialogs.verify();
    EXPECT_FALSE(ui::isLoaded<FrmCE>()) << "the booklet run closes the window";
    ASSERT_EQ(m_workbooks.count(), books + 1);

    // The times as stored: a row a cell of the grid, the timed ones with their times.
    {
        SqliteFile db(m_folder.mainDatabase());
        std::map<QString, QString> stored;
        for (const QString& row : db.rows(u"select 项目, 分组, 时间 from 赛次预时"_s))
            stored[row.section(u'|', 0, 1)] = row.section(u'|', 2);
        EXPECT_EQ(stored.size(), size_t(rowCodes.size() * groups.size()));
        for (const Timed& t : timed)
            EXPECT_EQ(stored[key({t.event, t.group})], t.cell.mid(t.cell.indexOf(u"预时"_s)));
    }

    // What the booklet should hold, in the order of the first-round times (the time and any final after
    // it, compared as plain text; the earlier cell of the grid first among equals).
    std::stable_sort(timed.begin(), timed.end(), [](const Timed& a, const Timed& b) {
        return a.cell.mid(a.cell.indexOf(u"预时"_s) + 2) < b.cell.mid(b.cell.indexOf(u"预时"_s) + 2);
    });
    std::map<QString, SheetCells> expected;
    expected[u"封面"_s] = {{{3, 2}, cover.title},
                           {{22, 3}, u"举办单位："_s + cover.organiser},
                           {{24, 3}, u"比赛时间："_s + cover.dates},
                           {{26, 3}, u"比赛地点："_s + cover.venue}};
    int all = 0, track = 0, field = 0;
    for (const Timed& t : timed) {
        const auto line = [&](int n) {
            return QString::number(n) + u'.' + t.event + u'/' + t.group + u'/' + t.cell.trimmed() + u'/';
        };
        ++all;
        expected[u"总目录"_s][{2 * all + 1, 2}] = line(all);
        expected[u"比赛日程"_s][{2 * all + 1, 2}] = line(all).replace(u"预时"_s, u"初赛："_s);
        if (capacityOf(t.event) != 0) {
            ++track;
            expected[u"径赛目录"_s][{2 * track + 1, 2}] = line(track);
        } else {
            ++field;
            expected[u"田赛目录"_s][{2 * field + 1, 2}] = line(field);
        }
    }

    // The heat lists: under each track event-group's heading its heats as drawn; a lane heat's names,
    // units and codes under the lane numbers, a special heat's athletes by eight (name, code, unit), a
    // second and a third eight only where its ninth and seventeenth slots are taken.
    std::map<QString, std::vector<const StoredHeat*>> heatsOf;
    for (const StoredHeat& h : m_heats)
        heatsOf[key({h.event, h.group})].push_back(&h);
    std::set<QString> nullSlots;                              // heat|9, heat|17
    std::map<QString, std::pair<QString, QString>> athleteOf; // ID → name, unit
    for (const auto& [athlete, id] : m_idOf)
        athleteOf[id] = {athlete.section(u'|', 1, 1), athlete.section(u'|', 0, 0)};
    {
        SqliteFile db(m_folder.mainDatabase());
        for (const QString& row : db.rows(u"select 小组序号, 单位1 is null, 编码1 is null from 预备进程"_s)) {
            const QStringList c = row.split(u'|');
            if (c[1] == u"1"_s) nullSlots.insert(key({c[0], u"9"_s}));
            if (c[2] == u"1"_s) nullSlots.insert(key({c[0], u"17"_s}));
        }
    }
    const auto heading = [](int n, const Timed& t) {
        return QString::number(n) + u"、"_s + t.event + u" /"_s + t.group + u" /"_s + t.cell.trimmed() + u'/';
    };
    SheetCells& lists = expected[u"径赛内容"_s];
    const auto put = [&](int r, int c, const QString& text) {
        if (!text.isEmpty()) lists[{r, c}] = text;
    };
    int r = 0, n = 0;
    for (const Timed& t : timed) {
        const int capacity = capacityOf(t.event);
        if (capacity == 0) continue;
        ++n;
        ++r;
        const std::vector<const StoredHeat*>& heats = heatsOf[key({t.event, t.group})];
        if (heats.empty()) continue;
        const int h = r;
        put(h, 1, heading(n, t));
        if (capacity <= db::heatrow::laneCount) {
            for (int lane = 1; lane <= db::heatrow::laneCount; ++lane)
                put(h + 2, lane + 1, QString::number(lane));
            r = h + 3;
            for (const StoredHeat* heat : heats) {
                for (int lane = 1; lane <= db::heatrow::laneCount; ++lane) {
                    put(r, lane + 1, heat->names[lane - 1]);
                    put(r + 1, lane + 1, heat->units[lane - 1]);
                    put(r + 2, lane + 1, heat->codes[lane - 1]);
                }
                r += 4;
            }
            continue;
        }
        r = h + 2;
        for (const StoredHeat* heat : heats) {
            const auto block = [&](int first) {
                for (int p = 1; p <= 8; ++p) {
                    const QString id = heat->codes[first + p - 2];
                    if (id.isEmpty()) continue;
                    put(r, p + 1, athleteOf[id.trimmed()].first);
                    put(r + 1, p + 1, id);
                    put(r + 2, p + 1, athleteOf[id.trimmed()].second);
                }
            };
            block(1);
            for (const int first : {9, 17})
                if (!nullSlots.count(key({heat->number, QString::number(first)}))) {
                    r += 4;
                    block(first);
                }
            r += 5;
        }
    }

    const QString path = m_folder.file(u"秩序册.xlsx"_s);
    excel::writeXlsx(m_workbooks.last(), path);
    if (!testsupport::openpyxlAvailable()) return;
    ReadBack read = readWorkbook(path);
    EXPECT_EQ(read.tabs,
              (QStringList{u"比赛日程"_s, u"田赛内容"_s, u"田赛目录"_s, u"径赛内容"_s, u"径赛目录"_s,
                           u"总目录"_s, u"封面"_s, u"Sheet1"_s, u"Sheet2"_s, u"Sheet3"_s}));
    EXPECT_EQ(read.hidden, (QStringList{u"Sheet1"_s, u"Sheet2"_s, u"Sheet3"_s}));
    for (const auto& [sheet, cells] : expected)
        EXPECT_EQ(cellDifferences(read.sheets[sheet], cells), "") << "sheet " << sheet.toStdString();

    // The entry lists: under each field event-group's heading its entrants by eight (code, name, unit),
    // every entry of the builder once, each with its own code and unit.
    SheetCells entryLists = read.sheets[u"田赛内容"_s];
    SheetCells headings;
    std::map<QString, int> listed, enteredField; // event|group|ID|name|unit
    r = 0;
    n = 0;
    for (const Timed& t : timed) {
        if (capacityOf(t.event) != 0) continue;
        ++n;
        ++r;
        const int count = entered[key({t.event, t.group})];
        if (count == 0) continue;
        const int h = r;
        headings[{h, 1}] = heading(n, t);
        r = h + 2;
        for (int first = 0; first < count; first += 8) {
            ++r;
            for (int p = 1; p <= std::min(8, count - first); ++p) {
                QStringList entrant{t.event, t.group};
                for (int row = r; row < r + 3; ++row)
                    entrant << entryLists[{row, p + 1}];
                ++listed[entrant.join(u'|')];
                for (int row = r; row < r + 3; ++row)
                    entryLists.erase({row, p + 1});
            }
            r += 4;
        }
    }
    for (const MeetBuilder::Entry& e : entriesAfterSplit())
        if (capacityOf(e.event) == 0 && !e.event.endsWith(u'项'))
            ++enteredField[key({e.event, e.group, m_idOf[key({e.unit, e.name, e.sex})], e.name, e.unit})];
    EXPECT_FALSE(listed.empty());
    EXPECT_EQ(cellDifferences(entryLists, headings), "") << "the field lists' headings, and nothing else";
    EXPECT_EQ(differences(listed, enteredField), "")
        << "every field entry listed once with its code and unit";
}

// The check-in sheets of the whole first round printed from the check-in window: a box a heat, six to a
// landscape page, in the window's order, each naming its heat, event, group and round and every lane's
// athlete, unit and code as drawn, every cell cut to six characters as the box keeps it, a name and a unit
// to sixteen (a relay's class name too), on one line or two; the special heats, whose athletes fit no lane
// box, named in a message instead.
void WholeMeet::printCheckInSheets() {
    FrmJLB& checkIn = ui::form<FrmJLB>();
    ado::Recordset& table = checkIn.AdcM->recordset();
    std::map<QString, const StoredHeat*> heatOf;
    for (const StoredHeat& h : m_heats)
        heatOf[h.number] = &h;
    const auto cell = [](const QString& text, int kept = 6) {
        return text.trimmed().left(kept).leftJustified(6, u' ');
    };
    QStringList expected;
    QStringList special;
    checkIn.DGdm->selBookmarks().clear();
    for (int r = 0; r < table.recordCount(); ++r) {
        checkIn.DGdm->selBookmarks().add(table.viewBookmark(r));
        const QString number = table.viewValue(r, 0).text();
        ASSERT_TRUE(heatOf.count(number)) << number.toStdString();
        const StoredHeat& h = *heatOf[number];
        // A special heat's 24 athletes fit no lane box: it is named, and prints through 打 印.
        if (h.special) {
            special << h.number.trimmed();
            continue;
        }
        QStringList box{cell(h.number), cell(h.event), cell(h.group), cell(h.round)};
        for (const QString& v : h.names)
            box << cell(v, 16);
        for (const QString& v : h.units)
            box << cell(v, 16);
        for (const QString& v : h.codes)
            box << cell(v);
        expected << box.join(u'|');
    }
    ASSERT_EQ(expected.size() + special.size(), int(m_heats.size()));
    ASSERT_FALSE(special.isEmpty());

    testsupport::RecordingPrinter printer;
    m_dialogs.expectMessage(u"以下特殊组没有道次，不能打印成检录表：\n"_s + special.join(u"  "_s) +
                            u"\n请逐个选中后用“打 印”按钮打印。"_s);
    checkIn.Command5->click();
    m_dialogs.verify();
    ASSERT_EQ(printer.documents().size(), 1u);
    const testsupport::RecordingPrinter::Document& document = printer.documents()[0];
    EXPECT_TRUE(document.ended);
    ASSERT_EQ(int(document.pages.size()), (int(expected.size()) + 5) / 6) << "six heats a page";

    // Each box read as a desk reads it: its header line and the rows labelled 姓名, 单位 and 编码, each
    // row's cells from left to right, a cell's lines one after the other. A text too wide for its cell
    // prints smaller, and cut when it must: such a cell shows the start of the expected one, in a font
    // below the box's 9 points.
    using Text = testsupport::RecordingPrinter::Text;
    QStringList printed;
    for (size_t p = 0; p < document.pages.size(); ++p) {
        const testsupport::RecordingPrinter::Page& page = document.pages[p];
        EXPECT_EQ(page.orientation, printer::Landscape);
        std::vector<QList<Text>> boxes;
        for (const Text& t : page.texts()) {
            if (t.text == u"小组序号:"_s) boxes.emplace_back();
            if (!boxes.empty()) boxes.back() << t;
        }
        EXPECT_EQ(int(boxes.size()), p + 1 < document.pages.size() ? 6 : (int(expected.size()) - 1) % 6 + 1);
        for (const QList<Text>& box : boxes) {
            const auto labelled = [&](const QString& label) {
                return std::find_if(box.begin(), box.end(), [&](const Text& t) { return t.text == label; });
            };
            // A row unit: from the 姓名 row's label to the 单位 row's.
            const double unit = labelled(u"单位"_s)->y - labelled(u"姓名"_s)->y;
            // The texts of one line of the box, from left to right: the line of `label`, right of it, the
            // lines of a cell of two joined in one.
            const auto line = [&](const QString& label, bool rightOfLabel) {
                const auto at = labelled(label);
                QList<Text> row;
                if (at == box.end()) return row;
                const double top = rightOfLabel ? at->y - unit / 3 : at->y;
                const double bottom = rightOfLabel ? top + unit : at->y + 2;
                for (const Text& t : box)
                    if (t.y > top - 1 && t.y < bottom - 1 && !t.text.endsWith(u':') &&
                        (!rightOfLabel || t.x > at->x))
                        row << t;
                std::sort(row.begin(), row.end(), [](const Text& a, const Text& b) {
                    return a.x < b.x - 1 || (a.x < b.x + 1 && a.y < b.y);
                });
                QList<Text> cells;
                for (const Text& t : row) {
                    if (!cells.isEmpty() && std::abs(cells.back().x - t.x) < 1)
                        cells.back().text += t.text;
                    else
                        cells << t;
                }
                return cells;
            };
            QList<Text> cells;
            for (const auto& [label, right] : {std::pair{u"项目:"_s, false}, std::pair{u"姓名"_s, true},
                                               std::pair{u"单位"_s, true}, std::pair{u"编码"_s, true}})
                cells += line(label, right);
            QStringList shown;
            for (const Text& t : cells)
                shown << t.text;
            if (shown.size() != 28) {
                printed << shown.join(u'|');
                continue;
            }
            const QStringList want = expected.value(printed.size()).split(u'|');
            for (qsizetype c = 0; c < shown.size() && c < want.size(); ++c) {
                const QString full = want[c].trimmed();
                if (shown[c] != want[c] && cells[c].fontSize < 9 && !shown[c].trimmed().isEmpty() &&
                    full.startsWith(shown[c].trimmed()))
                    shown[c] = want[c];
            }
            printed << shown.join(u'|');
        }
    }
    ASSERT_EQ(printed.size(), expected.size());
    int wrong = 0;
    for (int i = 0; i < printed.size() && wrong < 5; ++i)
        if (printed[i] != expected[i]) {
            ++wrong;
            ADD_FAILURE() << "box " << i + 1 << " prints\n"
                          << printed[i].toStdString() << "\nwhere\n"
                          << expected[i].toStdString() << "\nwas expected";
        }
}

// Every heat's results come back from the venue: the lane heats of every other event as result frames
// pasted into the receive box, taken into the heat panel and added to the results table; the others as one
// venue workbook an event. A heat without lanes and a field event come in the venue workbook too, eight
// athletes a row, each with his place in the whole heat (event-group): a result frame holds eight codes and
// the panel places a row's eight results among themselves. The results are the builder's, whatever lane or
// slot the entry runs in.
void WholeMeet::receiveResults() {
    FrmChair& chair = *m_chair;
    FrmJLB& checkIn = ui::form<FrmJLB>();
    std::map<QString, std::vector<size_t>> byWorkbook; // event → its rows in m_firstRound
    std::set<QString> workbookEvents;
    for (size_t e = 1; e < m_meet.events().size(); e += 2)
        workbookEvents.insert(m_meet.events()[e].code);
    for (const StoredHeat& h : m_heats) {
        if (h.special) continue;
        const QStringList results = resultsOf(h);
        m_firstRound.push_back({h, results, placesOf(h.event, results)});
        // A venue sheet names an event of the events table: a combined sub-event's heats come as frames.
        if (workbookEvents.count(h.event)) {
            byWorkbook[h.event].push_back(m_firstRound.size() - 1);
            continue;
        }
        // The heat is copied in the check-in window and sent to the venue, which answers with its results.
        ado::Recordset& table = checkIn.AdcM->recordset();
        checkIn.DGdm->selBookmarks().clear();
        for (int r = 0; r < table.recordCount(); ++r)
            if (table.viewValue(r, 0).text() == h.number)
                checkIn.DGdm->selBookmarks().add(table.viewBookmark(r));
        m_dialogs.expectMessage(u"初赛进程的第 "_s + h.number +
                                u" 小组复制完成。请到主窗口发送信息框内粘贴。"_s);
        checkIn.Command1->click();
        const QStringList sent = clipboard::getText().split(u',');
        ASSERT_EQ(sent.size(), 14) << clipboard::getText().toStdString();
        EXPECT_EQ(sent.mid(1, 4), (QStringList{h.number, h.event, h.group, h.round}));
        EXPECT_EQ(sent.mid(5, 8), h.codes) << "heat " << h.number.toStdString();
        const QString frame = MeetBuilder::resultFrame(sent.mid(1, 4), sent.mid(5, 8), results);
        scenario::receiveFrame(chair, frame, m_dialogs);
        m_dialogs.expectMessage(contains(u"小组成绩记录写入上方统计表"_s)).answer(Yes);
        // A combined sub-event's results become points by the scoring table of the hurdles.
        if (h.event.contains(u'%'))
            m_dialogs.expectInput(contains(u"此为全能项目"_s))
                .title(u"查表"_s)
                .answer(h.group.contains(u"男"_s) ? u"3"_s : u"15"_s);
        chair.CmdPass->click();
        m_dialogs.verify();
        ASSERT_FALSE(HasFailure()) << "heat " << h.number.toStdString();
    }
    for (const ResultRow& row : rowsWithoutLanes()) {
        m_firstRound.push_back(row);
        byWorkbook[row.heat.event].push_back(m_firstRound.size() - 1);
    }
    for (const auto& [event, rows] : byWorkbook) {
        std::vector<const ResultRow*> sheetRows;
        for (size_t at : rows)
            sheetRows.push_back(&m_firstRound[at]);
        sendVenueWorkbook(sheetRows);
        ASSERT_FALSE(HasFailure()) << "the venue workbook of " << event.toStdString();
    }

    // One row of 比赛进程 a row sent, its places as the builder's results give them, ties sharing one.
    std::map<QString, QString> expected; // event|group|codes → names|results|places
    for (const ResultRow& row : m_firstRound) {
        const StoredHeat& h = row.heat;
        // A combined sub-event's place boxes hold its points, which are the scoring steps' to check.
        expected[key({h.event, h.group, h.codes.join(u',')})] =
            key({h.names.join(u','), row.results.join(u','),
                 h.event.contains(u'%') ? u"points"_s : row.places.join(u',')});
    }
    SqliteFile db(m_folder.mainDatabase());
    std::map<QString, QString> stored;
    QString columns = u"项目码, 组码"_s;
    for (const auto& block : {u"编码"_s, u"姓名"_s, u"成绩"_s, u"名次"_s})
        for (int lane = 1; lane <= db::heatrow::laneCount; ++lane)
            columns += u", trim(ifnull(%1%2, ''))"_s.arg(block).arg(lane);
    const QStringList rows = db.rows(u"select "_s + columns + u" from 比赛进程"_s);
    EXPECT_EQ(rows.size(), int(m_firstRound.size())) << "one row a row sent";
    for (const QString& row : rows) {
        const QStringList c = row.split(u'|');
        const auto lanes = [&](int block) { return c.mid(2 + block * 8, 8).join(u','); };
        QStringList results = c.mid(2 + 2 * 8, 8);
        QStringList places = c.mid(2 + 3 * 8, 8);
        for (int lane = 0; lane < 8; ++lane) {
            QString& r = results[lane];
            if (!r.isEmpty()) r = QString::number(r.toDouble(), 'f', 2);
            // Only the lanes that hold an athlete have a place; what an empty lane's box holds is no place.
            // The first heat stored in an empty table has a 0 in every empty result box: no result either.
            if (c[2 + lane].isEmpty()) {
                places[lane].clear();
                if (r.toDouble() == 0) r.clear();
            }
        }
        stored[key({c[0], c[1], lanes(0)})] =
            key({lanes(1), results.join(u','), c[0].contains(u'%') ? u"points"_s : places.join(u',')});
    }
    EXPECT_EQ(differences(stored, expected), "");

    // Every entrant of a heat without lanes and of a field event has one result, in one row.
    std::map<QString, int> entrants, resulted; // event|group|ID
    for (const MeetBuilder::Entry& e : m_meet.entries())
        if (capacityOf(e.event) > db::heatrow::laneCount || MeetBuilder::isFieldEvent(e.event))
            ++entrants[key({e.event, e.group, m_idOf[key({e.unit, e.name, e.sex})]})];
    for (const ResultRow& row : m_firstRound)
        for (int lane = 0; lane < db::heatrow::laneCount; ++lane)
            if (!row.heat.codes[lane].isEmpty() && !row.heat.event.contains(u'%') &&
                (capacityOf(row.heat.event) > db::heatrow::laneCount ||
                 MeetBuilder::isFieldEvent(row.heat.event)))
                ++resulted[key({row.heat.event, row.heat.group, row.heat.codes[lane]})];
    EXPECT_EQ(differences(resulted, entrants), "") << "one result an entrant";
}

// The rows the venue sends for the heats without lanes and the field events: every heat (every field
// event-group) in its slot (entry) order, eight athletes a row, each athlete's place in the whole heat.
std::vector<WholeMeet::ResultRow> WholeMeet::rowsWithoutLanes() const {
    std::map<QString, const MeetBuilder::Entry*> entryOf; // ID → an entry of the athlete
    for (const MeetBuilder::Entry& e : m_meet.entries())
        entryOf.emplace(m_idOf.at(key({e.unit, e.name, e.sex})), &e);
    std::vector<std::pair<StoredHeat, std::vector<const MeetBuilder::Entry*>>> races;
    for (const StoredHeat& h : m_heats) {
        if (!h.special || h.event.contains(u'%')) continue;
        races.push_back({StoredHeat{h.number, h.event, h.group, h.round, false, {}, {}, {}}, {}});
        for (const QString& code : h.codes)
            if (!code.isEmpty()) races.back().second.push_back(entryOf.at(code));
    }
    for (const MeetBuilder::Event& event : m_meet.events()) {
        if (!MeetBuilder::isFieldEvent(event.code)) continue;
        for (const QString& group : m_meet.groups()) {
            std::vector<const MeetBuilder::Entry*> athletes;
            for (const MeetBuilder::Entry& e : m_meet.entries())
                if (e.event == event.code && e.group == group) athletes.push_back(&e);
            if (!athletes.empty())
                races.push_back(
                    {StoredHeat{event.code + group, event.code, group, u"初赛"_s, false, {}, {}, {}},
                     athletes});
        }
    }
    std::vector<ResultRow> out;
    for (const auto& [heading, athletes] : races) {
        QStringList results;
        for (const MeetBuilder::Entry* e : athletes)
            results << m_meet.resultOf(e->unit, e->name, heading.event);
        const QStringList places = placesOf(heading.event, results);
        for (size_t from = 0; from < athletes.size(); from += db::heatrow::laneCount) {
            ResultRow row{heading, {}, {}};
            for (size_t i = from; i < from + db::heatrow::laneCount; ++i) {
                const bool in = i < athletes.size();
                row.heat.names << (in ? athletes[i]->name : QString());
                row.heat.units << (in ? athletes[i]->unit : QString());
                row.heat.codes << (in ? m_idOf.at(
                                            key({athletes[i]->unit, athletes[i]->name, athletes[i]->sex}))
                                      : QString());
                row.results << (in ? results[qsizetype(i)] : QString());
                row.places << (in ? places[qsizetype(i)] : QString());
            }
            out.push_back(row);
        }
    }
    return out;
}

// A venue workbook of rows of 比赛进程, taken in through the main window's 添加.
void WholeMeet::sendVenueWorkbook(const std::vector<const ResultRow*>& rows) {
    const QString path = m_folder.file(u"场地成绩.xlsx"_s);
    {
        excel::Workbook book;
        excel::Worksheet& sheet = book.Worksheets(1);
        const std::vector<db::Column>& columns = db::heat::columns();
        for (size_t c = 0; c < columns.size(); ++c)
            sheet.Cells(1, int(c) + 1).setValue(columns[c].name);
        int r = 2;
        for (const ResultRow* row : rows) {
            const StoredHeat& h = row->heat;
            sheet.Cells(r, 1).setValue(h.number);
            sheet.Cells(r, 2).setValue(h.event);
            sheet.Cells(r, 3).setValue(h.group);
            sheet.Cells(r, 4).setValue(h.round);
            for (int lane = 1; lane <= db::heatrow::laneCount; ++lane) {
                namespace at = db::heat::pos;
                sheet.Cells(r, at::name(lane) + 1).setValue(h.names[lane - 1]);
                sheet.Cells(r, at::result(lane) + 1).setValue(row->results[lane - 1]);
                sheet.Cells(r, at::unit(lane) + 1).setValue(h.units[lane - 1]);
                sheet.Cells(r, at::code(lane) + 1).setValue(h.codes[lane - 1]);
                sheet.Cells(r, at::place(lane) + 1).setValue(row->places[lane - 1]);
            }
            ++r;
        }
        excel::writeXlsx(book, path);
    }
    m_dialogs.expectMessage(contains(u"导入EXCEL成绩表则点“否”"_s)).answer(ui::msg::No);
    m_dialogs.expectOpenFile().answer(path);
    m_dialogs.expectPickItem();
    m_dialogs.expectMessage(contains(u"现在导入吗"_s)).answer(Yes);
    ASSERT_LT(rows.size(), 100u) << "no question of too many rows";
    m_dialogs.expectMessage(
        u"已添加 %1个记录，注意新加的记录小组号是否需要自己另行编号!"_s.arg(rows.size(), 3));
    m_chair->CmdaDD->click();
    m_dialogs.verify();
}

// The combined event's sub-events: the hurdles came back with the lane heats; the 800 m heats (no lanes)
// and the jumps and throw (not arranged) come as result frames of eight athletes each, which the panel
// turns into points by the scoring table the desk picks. The rows stay 初赛 as drawn: a sub-event of more
// than eight athletes a group has several, and the scoring takes a sub-event's heats whatever their round.
void WholeMeet::receiveCombinedResults() {
    FrmChair& chair = *m_chair;
    std::map<QString, const MeetBuilder::Entry*> entryOf; // ID → an entry of the athlete
    for (const MeetBuilder::Entry& e : m_meet.entries())
        entryOf.emplace(m_idOf.at(key({e.unit, e.name, e.sex})), &e);
    // heading (number, sub-event, group) → the athletes' IDs
    std::vector<std::pair<QStringList, QStringList>> races;
    for (const StoredHeat& h : m_heats)
        if (h.special && h.event.contains(u'%')) {
            QStringList codes = h.codes;
            codes.removeAll(QString());
            races.push_back({{h.number, h.event, h.group}, codes});
        }
    const QString combined = m_meet.events().back().code;
    for (const QString& sub : m_meet.events().back().remark.split(u'%', Qt::SkipEmptyParts)) {
        if (!MeetBuilder::isFieldEvent(sub)) continue;
        for (int g = 0; g < m_meet.groups().size(); ++g) {
            QStringList codes;
            for (const MeetBuilder::Entry& e : m_meet.entries())
                if (e.event == combined && e.group == m_meet.groups()[g])
                    codes << m_idOf.at(key({e.unit, e.name, e.sex}));
            if (!codes.isEmpty())
                races.push_back(
                    {{u"QN%1%2"_s.arg(sub).arg(g + 1), combined + u'%' + sub, m_meet.groups()[g]}, codes});
        }
    }
    for (const auto& [heading, codes] : races) {
        for (qsizetype from = 0; from < codes.size(); from += db::heatrow::laneCount) {
            // A heat number a row: the heat's own, then with "b", "c" … as a row added by hand takes one.
            const QString number =
                heading[0] +
                (from ? QString(QChar(char16_t(u'a' + from / db::heatrow::laneCount))) : QString());
            QStringList lanes = codes.mid(from, db::heatrow::laneCount), results;
            while (lanes.size() < db::heatrow::laneCount)
                lanes << QString();
            for (const QString& code : lanes)
                results << (code.isEmpty() ? QString()
                                           : m_meet.resultOf(entryOf.at(code)->unit, entryOf.at(code)->name,
                                                             heading[1]));
            scenario::receiveFrame(
                chair, MeetBuilder::resultFrame({number, heading[1], heading[2], u"初赛"_s}, lanes, results),
                m_dialogs);
            m_dialogs.expectMessage(contains(u"小组成绩记录写入上方统计表"_s)).answer(Yes);
            m_dialogs.expectInput(contains(u"此为全能项目"_s))
                .title(u"查表"_s)
                .answer(QString::number(scoringTable(heading[1], heading[2])));
            chair.CmdPass->click();
            m_dialogs.verify();
            ASSERT_FALSE(HasFailure()) << "sub-event row " << number.toStdString();
        }
    }

    // Nobody marks a sub-event row 决赛 for the scoring's sake.
    SqliteFile db(m_folder.mainDatabase());
    EXPECT_EQ(
        db.value(u"select count(*) from 比赛进程 where instr(项目码, '%') > 0 and 属性 = '决赛'"_s).toInt(),
        0);
    EXPECT_GT(db.value(u"select count(*) from 比赛进程 where instr(项目码, '%') > 0"_s).toInt(), 0);
}

// The scoring table the desk picks for a combined sub-event: the event's own for the athlete's sex, the
// 110 m hurdles for the men's hurdles and the women's 800 m for the men too (the tables have no men's 800 m).
int WholeMeet::scoringTable(const QString& subEvent, const QString& group) {
    const QString sub = subEvent.section(u'%', -1);
    const bool men = group.contains(u"男"_s);
    const std::map<QString, std::pair<int, int>> tables{{u"100米栏"_s, {3, 15}},
                                                        {u"800米"_s, {19, 19}},
                                                        {u"跳高"_s, {12, 22}},
                                                        {u"铅球"_s, {11, 21}},
                                                        {u"跳远"_s, {13, 23}}};
    const auto [forMen, forWomen] = tables.at(sub);
    return men ? forMen : forWomen;
}

// Scoring steps 1 and 2: every sub-entry's result and points, every combined athlete's total the sum of
// his sub-events' points in the tables picked, and the first eight of each group placed by their totals,
// the points of their places with them.
void WholeMeet::scoreCombined() {
    scenario::confirmScoringRules(*m_chair, m_dialogs);
    m_chair->mnuBaoming->trigger();
    frmBaoming& scored = ui::form<frmBaoming>();
    m_dialogs.expectMessage(u"第一步操作结束！"_s);
    scored.CmdQN->click();
    m_dialogs.expectMessage(u"第二步操作结束！"_s);
    scored.CmdWriteScode->click();
    m_dialogs.verify();
    ASSERT_FALSE(HasFailure());

    // The points of a performance in a scoring table, read from the tables as the desk has them.
    SqliteFile tables(m_folder.scoringDatabase());
    const auto pointsOf = [&](int table, const QString& result) {
        const QString column = db::combinedscoring::performanceColumn(table);
        return tables
            .value(u"select 评分 from \"%1\" where abs(%2 - %3) < 0.001"_s.arg(
                db::combinedscoring::tableName(table), column, result))
            .toDouble();
    };
    const MeetBuilder::Event& combined = m_meet.events().back();
    const QStringList subs = combined.remark.split(u'%', Qt::SkipEmptyParts);
    std::map<QString, QString> expected; // ID|event → result|points (sub-entries), total
    std::map<QString, std::vector<std::pair<double, const MeetBuilder::Entry*>>> ofGroup; // group → totals
    for (const MeetBuilder::Entry& e : m_meet.entries()) {
        if (e.event != combined.code) continue;
        const QString id = m_idOf.at(key({e.unit, e.name, e.sex}));
        double total = 0;
        for (const QString& sub : subs) {
            const QString code = combined.code + u'%' + sub;
            const QString result = m_meet.resultOf(e.unit, e.name, code);
            const double points = pointsOf(scoringTable(code, e.group), result);
            EXPECT_GT(points, 0) << result.toStdString() << " lies in the table of " << code.toStdString();
            expected[key({id, code})] = key({QString::number(result.toDouble()), QString::number(points)});
            total += points;
        }
        expected[key({id, combined.code})] = QString::number(total);
        ofGroup[e.group].emplace_back(total, &e);
    }
    SqliteFile db(m_folder.mainDatabase());
    std::map<QString, QString> stored;
    for (const QString& row :
         db.rows(u"select ID, 项目码, ifnull(全能成绩, 0), ifnull(全能分, 0) from 运动员 "
                 u"where 项目码 like '"_s +
                 combined.code + u"%'"_s)) {
        const QStringList c = row.split(u'|');
        stored[key({c[0], c[1]})] =
            c[1].contains(u'%') ? key({QString::number(c[2].toDouble()), QString::number(c[3].toDouble())})
                                : QString::number(c[3].toDouble());
    }
    EXPECT_EQ(differences(stored, expected), "")
        << "every sub-event's result and points, every total their sum";

    // Places by the totals, the larger first, equal totals sharing one; the first eight placed.
    for (auto& [group, totals] : ofGroup) {
        QStringList texts;
        for (const auto& [total, e] : totals)
            texts << QString::number(total);
        const QStringList places = MeetBuilder::placesOf(texts, true);
        for (size_t i = 0; i < totals.size(); ++i) {
            const int place = places[qsizetype(i)].toInt();
            const MeetBuilder::Entry& e = *totals[i].second;
            if (place <= 8)
                m_combinedPlacings.push_back({m_idOf.at(key({e.unit, e.name, e.sex})),
                                              e.unit,
                                              combined.code,
                                              group,
                                              totals[i].first,
                                              place,
                                              {}});
        }
    }
    ASSERT_FALSE(m_combinedPlacings.empty());
}

// Every event-group's first round gathered, sorted by result (the longest first in a jump or a throw) and
// its eight best taken into one final of eight lanes in 后续进程, numbered on from the first round.
void WholeMeet::qualifyForFinals() {
    // The first round's results of each event-group, by the builder: event|group → (result, ID).
    std::map<QString, std::vector<std::pair<double, QString>>> ran;
    for (const ResultRow& row : m_firstRound) {
        const StoredHeat& h = row.heat;
        if (h.event.contains(u'%')) continue;
        const QString eventGroup = key({h.event, h.group});
        for (int lane = 0; lane < db::heatrow::laneCount; ++lane)
            if (!h.codes[lane].isEmpty())
                ran[eventGroup].emplace_back(row.results[lane].toDouble(), h.codes[lane]);
    }
    std::set<QString> eventGroups;
    for (const MeetBuilder::Entry& e : m_meet.entries())
        if (!m_meet.resultOf(e.unit, e.name, e.event).isEmpty()) eventGroups.insert(key({e.event, e.group}));
    ASSERT_EQ(ran.size(), eventGroups.size()) << "every event-group ran its first round";
    // The finals are numbered on from the first round's last heat.
    int number = 0;
    for (const StoredHeat& h : m_heats)
        number = std::max(number, h.number.left(3).toInt());
    ++number;
    std::map<QString, QString> finalOf; // event|group → heat number
    for (auto& [eventGroup, results] : ran) {
        const QString event = eventGroup.section(u'|', 0, 0);
        const QString group = eventGroup.section(u'|', 1, 1);
        m_chair->mnuSaici->trigger();
        FrmSaici& round = ui::form<FrmSaici>();
        round.COMMAND3->click();
        pick(*round.CmbXiang, event);
        pick(*round.CmbZu, group);
        const bool field = MeetBuilder::isFieldEvent(event);
        // Results of one length, so that they sort as texts: the middle distances take three digits.
        pick(*round.Combo2, capacityOf(event) > db::heatrow::laneCount ? u"000.00"_s : u"00.00"_s);
        round.Command2->click();
        EXPECT_EQ(round.Adodc1->recordset().recordCount(), int(results.size())) << "a row per athlete";
        (field ? round.CmdSortDown : round.CmdSortUp)->click();
        round.OptCJ->setValue(true);
        round.TexCJ->setText(u"8"_s);
        // Everyone tied with the eighth best goes on, and the end of 录 取 names the tie; the final has eight
        // lanes, so the teacher settles it by hand, taking the last of the tied out again.
        std::vector<double> best;
        for (const auto& r : results)
            best.push_back(r.first);
        std::stable_sort(best.begin(), best.end(),
                         [field](double a, double b) { return field ? a > b : a < b; });
        const double cut = best[std::min<size_t>(8, best.size()) - 1];
        const auto goingOn =
            std::count_if(best.begin(), best.end(), [&](double r) { return field ? r >= cut : r <= cut; });
        if (goingOn > 8) m_dialogs.expectMessage(contains(u"录取完成，共录取 %1 名选手。"_s.arg(goingOn)));
        round.CmdGet->click();
        m_dialogs.verify();
        if (goingOn > 8) {
            round.OptHand->setValue(true);
            ado::Recordset& marks = round.Adodc1->recordset();
            const int mark = marks.fieldIndex(db::roundsummary::col::qualify);
            auto extra = goingOn - 8;
            for (int r = marks.recordCount() - 1; r >= 0 && extra > 0; --r) {
                if (marks.viewValue(r, mark).text() != u"Y") continue;
                marks.moveToViewRow(r);
                round.DataGrid1->setCol(db::roundsummary::pos::qualify);
                round.DataGrid1->setText(u"N"_s);
                --extra;
            }
            marks.moveFirst();
        }
        m_dialogs.expectMessage(contains(u"确认已录取符合要求的选手了吗"_s)).answer(Yes);
        round.CmdLoadto->click();
        FrmLQset& grouping = ui::form<FrmLQset>();
        const int quota = std::min<int>(8, int(results.size()));
        EXPECT_EQ(grouping.Label1->caption(), u"共有:  %1 名选手被录取。"_s.arg(quota))
            << eventGroup.toStdString();
        pick(*grouping.Combo1, u"8"_s);
        grouping.Text1->setText(QString::number(number));
        pick(*grouping.Combo2, u"决赛"_s);
        grouping.Option2->setValue(true);
        // A first try with a number of the first round is refused: a heat number names one heat.
        if (finalOf.empty()) {
            const QString taken = m_heats.front().number.trimmed();
            grouping.Text1->setText(taken);
            m_dialogs.expectMessage(
                u"小组序号 "_s + taken +
                u" 已在检录进程表中，请给定一个比检录进程表中最大小组序号还要大的起始小组序号！"_s);
            grouping.Command1->click();
            m_dialogs.verify();
            grouping.Text1->setText(QString::number(number));
        }
        m_dialogs.expectMessage(u"已将录取结果添加到后续赛次进程表中，请查看检录进程表。"_s);
        grouping.Command1->click();
        m_dialogs.verify();
        ASSERT_FALSE(HasFailure()) << eventGroup.toStdString();
        finalOf[eventGroup] = QString::number(number++);
    }

    // The qualifiers of each event-group, each in one lane of its final: every result better than the
    // eighth best taken, and the eighth best shared by the rest.
    std::map<QString, std::vector<QString>> inFinal; // event|group → codes
    SqliteFile db(m_folder.mainDatabase());
    QString columns = u"小组序号, 项目码, 组码, 属性"_s;
    for (int lane = 1; lane <= db::heatrow::laneCount; ++lane)
        columns += u", ifnull(编码%1, '')"_s.arg(lane);
    for (const QString& row : db.rows(u"select "_s + columns + u" from 后续进程"_s)) {
        const QStringList c = row.split(u'|');
        const QString eventGroup = key({c[1], c[2]});
        EXPECT_EQ(c[0], finalOf[eventGroup]) << "one final an event-group: " << row.toStdString();
        EXPECT_EQ(c[3], u"决赛"_s);
        for (int lane = 0; lane < db::heatrow::laneCount; ++lane)
            if (!c[4 + lane].isEmpty()) inFinal[eventGroup].push_back(c[4 + lane]);
    }
    for (auto& [eventGroup, results] : ran) {
        const bool field = MeetBuilder::isFieldEvent(eventGroup.section(u'|', 0, 0));
        std::stable_sort(results.begin(), results.end(), [field](const auto& a, const auto& b) {
            return field ? a.first > b.first : a.first < b.first;
        });
        const size_t quota = std::min<size_t>(8, results.size());
        const double eighth = results[quota - 1].first;
        std::vector<QString> finalists = inFinal[eventGroup];
        ASSERT_EQ(finalists.size(), quota) << eventGroup.toStdString();
        std::sort(finalists.begin(), finalists.end());
        EXPECT_EQ(std::adjacent_find(finalists.begin(), finalists.end()), finalists.end())
            << "each qualifier in one lane of " << eventGroup.toStdString();
        for (const auto& [result, code] : results) {
            const bool in = std::binary_search(finalists.begin(), finalists.end(), code);
            EXPECT_TRUE(result == eighth || in == (field ? result > eighth : result < eighth))
                << code.toStdString() << (in ? " is in" : " is out") << " of the final of "
                << eventGroup.toStdString();
        }
    }
}

// The finals: every final of 后续进程 copied in the check-in window, answered by the venue with the
// builder's results and added to the results table.
void WholeMeet::runFinals() {
    FrmChair& chair = *m_chair;
    FrmJLB& checkIn = ui::form<FrmJLB>();
    ado::Recordset& later = checkIn.Adodc1->recordset();
    later.requery();
    checkIn.DataGrid1->rebind();
    ASSERT_GT(later.recordCount(), 0);
    SqliteFile db(m_folder.mainDatabase());
    QString columns = u"小组序号, 项目码, 组码, 属性"_s;
    for (int lane = 1; lane <= db::heatrow::laneCount; ++lane)
        columns += u", ifnull(姓名%1, ''), ifnull(单位%1, ''), ifnull(编码%1, '')"_s.arg(lane);
    for (const QString& row : db.rows(u"select "_s + columns + u" from 后续进程 order by rowid"_s)) {
        const QStringList c = row.split(u'|');
        StoredHeat h{c[0], c[1], c[2], c[3], false, {}, {}, {}};
        for (int lane = 0; lane < db::heatrow::laneCount; ++lane) {
            h.names << c[4 + 3 * lane];
            h.units << c[5 + 3 * lane];
            h.codes << c[6 + 3 * lane];
        }
        const QStringList results = resultsOf(h);
        m_finals.push_back(h);
        checkIn.DataGrid1->selBookmarks().clear();
        for (int r = 0; r < later.recordCount(); ++r)
            if (later.viewValue(r, 0).text() == h.number)
                checkIn.DataGrid1->selBookmarks().add(later.viewBookmark(r));
        m_dialogs.expectMessage(contains(u"小组复制完成"_s));
        checkIn.Command2->click();
        const QStringList sent = clipboard::getText().split(u',');
        ASSERT_EQ(sent.size(), 14) << clipboard::getText().toStdString();
        EXPECT_EQ(sent.mid(5, 8), h.codes) << "final " << h.number.toStdString();
        const QString frame = MeetBuilder::resultFrame(sent.mid(1, 4), sent.mid(5, 8), results);
        scenario::receiveFrame(chair, frame, m_dialogs);
        // The panel places the smaller result first; in a jump or a throw the desk types the places.
        if (MeetBuilder::isFieldEvent(h.event)) {
            const QStringList places = placesOf(h.event, results);
            for (int lane = 0; lane < db::heatrow::laneCount; ++lane)
                chair.TexSort[size_t(lane)]->setText(places[lane]);
        }
        m_dialogs.expectMessage(contains(u"小组成绩记录写入上方统计表"_s)).answer(Yes);
        chair.CmdPass->click();
        m_dialogs.verify();
        ASSERT_FALSE(HasFailure()) << "final " << h.number.toStdString();
    }
}

// The scoring rules 9/7/6/5/4/3/2/1 for every event and group, then the scoring steps 3, 4 and 5: every
// finalist's result, place, points, medal, record mark and total as the builder's results give them, and
// nothing for an entry without a final.
void WholeMeet::score() {
    scenario::confirmScoringRules(*m_chair, m_dialogs);
    ASSERT_TRUE(meet::MeetData::current().lists().ScoringConfirmed);

    m_chair->mnuBaoming->trigger();
    frmBaoming& scored = ui::form<frmBaoming>();
    scenario::scoreStepsThreeToFive(scored, m_dialogs);
    m_dialogs.verify();

    // What the desk expects: ID|event|group → result|place|points|record|medal|bonus|total.
    const std::vector<Placing> placed = placings();
    std::map<QString, QString> expected;
    for (const Placing& p : placed) {
        // The mark names the record as every result of its event is written: 280 in a race is 4:40.00.
        const QString record = meet::resultDisplayText(meet::MeetData::current().lists(), p.record, p.event);
        const QString mark = p.broken()                                               ? u"破"_s + record
                             : !p.record.isEmpty() && p.result == p.record.toDouble() ? u"平"_s + record
                                                                                      : QString();
        const QStringList medals{u"金牌"_s, u"银牌"_s, u"铜牌"_s};
        const int bonus = p.broken() ? 2 : 0;
        expected[key({p.code, p.event, p.group})] =
            key({QString::number(p.result), QString::number(p.place), QString::number(pointsOf(placed, p)),
                 mark, p.place <= 3 ? medals[p.place - 1] : QString(), QString::number(bonus),
                 QString::number(pointsOf(placed, p) + bonus)});
    }
    SqliteFile db(m_folder.mainDatabase());
    std::map<QString, QString> stored;
    int unscored = 0;
    for (const QString& row :
         db.rows(u"select ID, 项目码, 组码, ifnull(最后成绩, 0), ifnull(名次, ''), ifnull(得分, 0), "
                 u"ifnull(记录, ''), ifnull(奖牌, ''), ifnull(加分, 0), ifnull(总分, 0) from 运动员 "
                 u"where instr(项目码, '%') = 0"_s)) {
        const QStringList c = row.split(u'|');
        const QString at = key({c[0], c[1], c[2]});
        if (!expected.count(at)) {
            EXPECT_TRUE(c[4].trimmed().isEmpty() || c[4].trimmed() == u"0"_s) << row.toStdString();
            EXPECT_EQ(c[5].toDouble() + c[9].toDouble(), 0.0)
                << "no points without a final: " << row.toStdString();
            ++unscored;
            continue;
        }
        stored[at] = key({QString::number(c[3].toDouble()), c[4].trimmed(), QString::number(c[5].toDouble()),
                          c[6], c[7], QString::number(c[8].toDouble()), QString::number(c[9].toDouble())});
    }
    EXPECT_EQ(stored, expected);
    EXPECT_GT(unscored, 0);
}

// The statistics: the athletes of every unit and group counted, relays left out, as the builder entered
// them; the count sheet read back as a spreadsheet reads it.
void WholeMeet::countAthletes() {
    std::map<QString, std::set<QString>> ofUnit, ofUnitGroup;
    for (const MeetBuilder::Entry& e : m_meet.entries()) {
        if (e.event.contains(u'*')) continue;
        ofUnit[e.unit].insert(e.name);
        ofUnitGroup[key({e.unit, e.group})].insert(e.name);
    }
    m_chair->mnuRsUnit->trigger();
    FrmRsUnit& counts = ui::form<FrmRsUnit>();
    counts.Cmdtj->click();
    const ui::FlexGrid& grid = *counts.MSgd1;
    ASSERT_EQ(grid.rows(), 1 + int(m_meet.units().size() * m_meet.groups().size()) + 1);
    int row = 1;
    int all = 0;
    for (const MeetBuilder::Unit& u : m_meet.units()) {
        for (const QString& group : m_meet.groups()) {
            EXPECT_EQ(grid.textMatrix(row, 0), u.name);
            EXPECT_EQ(grid.textMatrix(row, 1).trimmed().toInt(), int(ofUnit[u.name].size()))
                << u.name.toStdString();
            EXPECT_EQ(grid.textMatrix(row, 2), group);
            EXPECT_EQ(grid.textMatrix(row, 3).trimmed().toInt(),
                      int(ofUnitGroup[key({u.name, group})].size()))
                << u.name.toStdString() << ' ' << group.toStdString();
            ++row;
        }
        all += int(ofUnit[u.name].size());
    }
    EXPECT_EQ(grid.textMatrix(row, 0), u"合计"_s);
    EXPECT_EQ(grid.textMatrix(row, 1).trimmed().toInt(), all);

    counts.CmdEXCEL->click();
    const QString path = m_folder.file(u"单位人数.xlsx"_s);
    excel::writeXlsx(m_workbooks.last(), path);
    if (!testsupport::openpyxlAvailable()) return;
    const QString read = testsupport::runPython(uR"(import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = [w for w in wb.worksheets if w.sheet_state == "visible"][0]
rows = [r for r in ws.iter_rows(values_only=True) if any(v is not None for v in r)]
print(len(rows))
for r in rows:
    print("|".join("" if v is None else str(v).strip() for v in r[:4]))
)"_s,
                                                path);
    QStringList lines = read.trimmed().split(u'\n');
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.takeFirst().toInt(), grid.rows()) << read.toStdString();
    for (int r = 0; r < std::min<int>(int(lines.size()), grid.rows()); ++r) {
        QStringList cells;
        for (int c = 0; c < 4; ++c)
            cells << grid.textMatrix(r, c).trimmed();
        EXPECT_EQ(lines[r], cells.join(u'|')) << "row " << r + 1 << " of the count sheet";
    }
}

// The honours: the medal tally and the team totals of every unit and group, as the finals' places give
// them, and the team totals published as a web page that names every unit with its total.
void WholeMeet::honour() {
    const QStringList medals{u"金牌"_s, u"银牌"_s, u"铜牌"_s};
    // unit|group|event → gold, silver, bronze; unit|group|event → total
    std::map<QString, std::array<int, 3>> won;
    std::map<QString, double> totals;
    const std::vector<Placing> placed = placings();
    for (const Placing& p : placed) {
        const QString at = key({p.unit, p.group, p.event});
        if (p.place <= 3) ++won[at][size_t(p.place - 1)];
        totals[at] += pointsOf(placed, p) + (p.broken() ? 2 : 0);
    }
    const auto sumText = [](const std::array<int, 3>& m) {
        return u"%1金%2银%3铜"_s.arg(m[0]).arg(m[1]).arg(m[2]);
    };
    const auto cellText = [](const std::array<int, 3>& m) {
        QString t;
        const QString names[] = {u"金"_s, u"银"_s, u"铜"_s};
        for (int i = 0; i < 3; ++i)
            if (m[size_t(i)]) t += QString::number(m[size_t(i)]) + names[i];
        return t;
    };
    const int events = int(m_meet.events().size());

    m_chair->mnuJLtj->trigger();
    FrmPJL& tally = ui::form<FrmPJL>();
    tally.Cmdtj->click();
    const ui::FlexGrid& medalGrid = *tally.MSGdJP;
    ASSERT_EQ(medalGrid.rows(), 1 + int(m_meet.units().size() * m_meet.groups().size()));
    std::map<QString, int> medalRowOf;
    for (int r = 1; r < medalGrid.rows(); ++r)
        medalRowOf[key({medalGrid.textMatrix(r, 0), medalGrid.textMatrix(r, 1)})] = r;
    for (const MeetBuilder::Unit& u : m_meet.units()) {
        std::array<int, 3> unitSum{};
        for (const QString& group : m_meet.groups()) {
            ASSERT_TRUE(medalRowOf.count(key({u.name, group})))
                << u.name.toStdString() << group.toStdString();
            const int r = medalRowOf[key({u.name, group})];
            std::array<int, 3> rowSum{};
            for (int e = 0; e < events; ++e) {
                const std::array<int, 3> m = won[key({u.name, group, m_meet.events()[size_t(e)].code})];
                EXPECT_EQ(medalGrid.textMatrix(r, 2 + e), cellText(m))
                    << u.name.toStdString() << ' ' << group.toStdString() << ' '
                    << m_meet.events()[size_t(e)].code.toStdString();
                for (size_t i = 0; i < 3; ++i)
                    rowSum[i] += m[i];
            }
            EXPECT_EQ(medalGrid.textMatrix(r, 2 + events), sumText(rowSum));
            for (size_t i = 0; i < 3; ++i)
                unitSum[i] += rowSum[i];
        }
        EXPECT_EQ(medalGrid.textMatrix(medalRowOf[key({u.name, m_meet.groups()[0]})], 3 + events),
                  sumText(unitSum))
            << "the medals of " << u.name.toStdString();
    }

    m_chair->mnuZF->trigger();
    FrmZF& teams = ui::form<FrmZF>();
    teams.CmdZF->click();
    const ui::FlexGrid& totalGrid = *teams.MSgdZF;
    ASSERT_EQ(totalGrid.rows(), 1 + int(m_meet.units().size() * m_meet.groups().size()));
    std::map<QString, int> totalRowOf;
    for (int r = 1; r < totalGrid.rows(); ++r)
        totalRowOf[key({totalGrid.textMatrix(r, 0), totalGrid.textMatrix(r, 1)})] = r;
    std::map<QString, double> unitTotal;
    for (const MeetBuilder::Unit& u : m_meet.units()) {
        for (const QString& group : m_meet.groups()) {
            const int r = totalRowOf[key({u.name, group})];
            double rowSum = 0;
            for (int e = 0; e < events; ++e) {
                const double t = totals[key({u.name, group, m_meet.events()[size_t(e)].code})];
                // Shares of a place shared by three are written to the hundredth.
                EXPECT_NEAR(totalGrid.textMatrix(r, 2 + e).toDouble(), t, 0.005);
                rowSum += t;
            }
            EXPECT_NEAR(totalGrid.textMatrix(r, 2 + events).toDouble(), rowSum, 0.005);
            unitTotal[u.name] += rowSum;
        }
        EXPECT_NEAR(
            totalGrid.textMatrix(totalRowOf[key({u.name, m_meet.groups()[0]})], 3 + events).toDouble(),
            unitTotal[u.name], 0.005)
            << "the team total of " << u.name.toStdString() << " is the sum of its entries' points";
    }

    // The page: GBK, every unit named (𠮷 as its character reference) beside its total.
    m_dialogs.expectInput(u"输入网页标题或运动会名称："_s).answer(u"秋季田径运动会"_s);
    m_dialogs.expectInput(u"输入网页文件名称："_s).answer(u"团体总分"_s);
    m_dialogs.expectMessage(contains(u"已导出网络发布文件"_s));
    teams.CmdWeb->click();
    m_dialogs.verify();
    QFile page(QDir(shell::outputFolder()).filePath(u"团体总分.htm"_s));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = textcodec::fromGbk(page.readAll());
    EXPECT_TRUE(html.contains(u"秋季田径运动会"_s));
    for (const MeetBuilder::Unit& u : m_meet.units()) {
        const QString name = QString(u.name).replace(u"𠮷"_s, u"&#134071;"_s);
        const qsizetype at = html.indexOf(name);
        EXPECT_GE(at, 0) << u.name.toStdString() << " on the page";
        EXPECT_TRUE(html.mid(at, 400).contains(meet::pointsText(unitTotal[u.name])))
            << u.name.toStdString() << "'s total " << unitTotal[u.name] << " beside the name";
    }

    // As a reader's browser shows it: every unit's name and total in the page's document, and a picture.
    if (!testsupport::chromiumAvailable()) return;
    const QString url = QUrl::fromLocalFile(page.fileName()).toString();
    const QString dom = QString::fromUtf8(testsupport::headlessChromium({u"--dump-dom"_s, url}));
    for (const MeetBuilder::Unit& u : m_meet.units()) {
        const qsizetype at = dom.indexOf(u.name + u"</td>"_s);
        EXPECT_GE(at, 0) << u.name.toStdString() << " in the browser's document";
        EXPECT_TRUE(dom.mid(at, 400).contains(u">"_s + meet::pointsText(unitTotal[u.name]) + u"</td>"_s))
            << u.name.toStdString() << "'s total " << unitTotal[u.name] << " in the browser's document";
    }
    const QString picture = m_folder.file(u"团体总分.png"_s);
    testsupport::headlessChromium({u"--window-size=1200,900"_s, u"--screenshot="_s + picture, url});
    QFile png(picture);
    ASSERT_TRUE(png.open(QIODevice::ReadOnly)) << "the browser's picture of the page";
    EXPECT_TRUE(png.read(4).endsWith("PNG"));
}

// The certificates of the first places: a sheet for every event, one for every winner (ties included), each
// naming the winner's event and group, read back as a spreadsheet reads them.
void WholeMeet::writeCertificates() {
    std::map<QString, int> winners; // "event  group" → first places
    int winnerCount = 0;
    for (const Placing& p : placings())
        if (p.place == 1) {
            ++winners[p.event + u"  "_s + p.group];
            ++winnerCount;
        }
    m_dialogs.expectMessage(contains(u"以下进行个人或集体单项的奖状证书打印操作"_s)).answer(Yes);
    m_chair->mnuAward->trigger();
    FrmJiangZhang& w = ui::form<FrmJiangZhang>();
    w.CmbFont->setText(u"黑体"_s);
    w.Text3->setText(u"秋季田径运动会"_s);
    w.Text4->setText(u"组委会"_s);
    w.Text5->setText(u"2026年10月"_s);
    const int books = m_workbooks.count();
    m_dialogs.expectInput(contains(u"请输入要打印的名次"_s)).answer(u"1"_s);
    w.Cmd1->click();
    m_dialogs.verify();
    ASSERT_EQ(m_workbooks.count(), books + 1);
    const QString path = m_folder.file(u"奖状.xlsx"_s);
    excel::writeXlsx(m_workbooks.last(), path);
    if (!testsupport::openpyxlAvailable()) return;
    const QString read = testsupport::runPython(uR"(import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
visible = [ws for ws in wb.worksheets if ws.sheet_state == "visible"]
print(len(visible))
for ws in visible:
    for row in ws.iter_rows(values_only=True):
        for v in row:
            if isinstance(v, str) and "第一名" in v:
                print(v)
)"_s,
                                                path);
    QStringList lines = read.trimmed().split(u'\n');
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.takeFirst().toInt(), winnerCount + int(m_meet.events().size()))
        << "a sheet for every event of the meet and one for every winner";
    std::map<QString, int> certified;
    for (const QString& line : lines)
        for (const auto& [eventGroup, n] : winners)
            if (line.contains(u"获得  "_s + eventGroup + u"  第一名"_s)) ++certified[eventGroup];
    EXPECT_EQ(certified, winners) << read.left(2000).toStdString();
}

// The field events' record sheets: the grid counts every field event-group's entries (combined field
// sub-events among them), and the workbook holds one sheet an event-group that has entries.
void WholeMeet::writeRecordSheets() {
    std::map<QString, int> expected; // event|group → entries
    for (const MeetBuilder::Entry& e : entriesAfterSplit())
        if (capacityOf(e.event) == 0 && !e.event.endsWith(u"项"_s)) ++expected[key({e.event, e.group})];
    ASSERT_FALSE(expected.empty());

    m_chair->mnuYDY->trigger();
    FrmTSaiBiao& sheets = ui::form<FrmTSaiBiao>();
    sheets.CmdShowTS->click();
    const ui::FlexGrid& grid = *sheets.MSgd1;
    std::map<QString, int> counted;
    for (int r = 1; r < grid.rows(); ++r)
        for (int c = 1; c < grid.cols(); ++c)
            if (!grid.textMatrix(r, c).isEmpty()) {
                EXPECT_TRUE(grid.textMatrix(r, c).endsWith(u" 人"_s)) << grid.textMatrix(r, c).toStdString();
                counted[key({grid.textMatrix(r, 0), grid.textMatrix(0, c)})] =
                    grid.textMatrix(r, c).section(u' ', 0, 0).toInt();
            }
    EXPECT_EQ(counted, expected);

    const int books = m_workbooks.count();
    m_dialogs.expectMessage(recordsheets::closeOpenSheetsReminder);
    m_dialogs.expectMessage(recordsheets::allSheetsQuestion)
        .buttons(ui::MsgButtons::OKCancel)
        .answer(ui::msg::OK);
    sheets.CmdExl->click();
    m_dialogs.verify();
    ASSERT_EQ(m_workbooks.count(), books + 1);
    const QString path = m_folder.file(u"田赛记录表.xlsx"_s);
    excel::writeXlsx(m_workbooks.last(), path);
    if (!testsupport::openpyxlAvailable()) return;
    QStringList tabs = testsupport::runPython(uR"(import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1], read_only=True)
print("\n".join(ws.title for ws in wb.worksheets if ws.sheet_state == "visible"))
)"_s,
                                              path)
                           .trimmed()
                           .split(u'\n');
    QStringList names;
    for (const auto& [eventGroup, n] : expected)
        names << eventGroup.section(u'|', 0, 0) + eventGroup.section(u'|', 1, 1);
    tabs.sort();
    names.sort();
    EXPECT_EQ(tabs, names) << "a record sheet an event-group";
}

// The program closed through its menu and started again: every table as it was, and the meet lists
// rebuilt from them, the scoring rules and combined events included.
void WholeMeet::closeAndReopen() {
    const auto dump = [&] {
        SqliteFile db(m_folder.mainDatabase());
        QStringList out;
        for (const QString& table :
             db.rows(u"select name from sqlite_master where type = 'table' order by name"_s))
            out << table + u": "_s +
                       db.rows(u"select * from \""_s + table + u"\" order by rowid"_s).join(u"; "_s);
        return out;
    };
    const QStringList before = dump();
    const meet::MeetLists lists = meet::MeetData::current().lists();
    m_dialogs.expectMessage(contains(u"现在确认要退出吗"_s)).answer(Yes);
    m_chair->mnuExit->trigger();
    testsupport::settleEvents();
    m_dialogs.verify();
    ASSERT_TRUE(ui::loadedForms().isEmpty()) << "the program ended";
    m_chair = nullptr;
    testsupport::forgetProgramState();

    ASSERT_TRUE(program::Main());
    m_chair = ui::loadedForm<FrmChair>();
    const QStringList after = dump();
    ASSERT_EQ(after.size(), before.size());
    for (int t = 0; t < before.size(); ++t)
        EXPECT_EQ(after[t], before[t]) << "table " << before[t].section(u':', 0, 0).toStdString();
    const meet::MeetLists& again = meet::MeetData::current().lists();
    EXPECT_EQ(again.EventList, lists.EventList);
    EXPECT_EQ(again.GroupList, lists.GroupList);
    EXPECT_EQ(again.UnitList, lists.UnitList);
    // What was confirmed stands without a second confirm.
    EXPECT_TRUE(again.ScoringConfirmed);
    EXPECT_EQ(again.ScoringRules, lists.ScoringRules);
    EXPECT_EQ(again.CombinedEventCount(), lists.CombinedEventCount());
    EXPECT_EQ(again.capacities(), lists.capacities());
}

// Every entry of an arranged event stands in exactly one lane (or slot) of its event-group's first round,
// in as many heats as the capacity gives the event-group.
TEST_P(WholeMeet, EveryEntryTakesItsRoadThroughTheWindows) {
    SCOPED_TRACE(testing::Message() << "meet seed " << meetSeed() << " (KESTRUNE_MEET_SEED)");
    confirmSetUp();
    if (HasFatalFailure()) return;
    enterRecords();
    if (HasFatalFailure()) return;
    takeEntries();
    if (HasFatalFailure()) return;
    numberCheckAndSplit();
    if (HasFatalFailure()) return;
    arrange();
    if (HasFatalFailure()) return;

    // ---- the first round as arranged, and again after the draw and the separation ----
    std::map<QString, int> expectedStanding; // event|group|ID|name|unit
    std::map<QString, int> heatsOf;          // event|group → heats
    {
        std::map<QString, int> entered;
        for (const MeetBuilder::Entry& e : entriesAfterSplit()) {
            const int capacity = capacityOf(e.event);
            if (capacity < 1 || capacity > db::heatrow::slotCount) continue;
            const bool special = capacity > db::heatrow::laneCount;
            const QString id = m_idOf[key({e.unit, e.name, e.sex})];
            ++expectedStanding[special ? key({e.event, e.group, id})
                                       : key({e.event, e.group, id, e.name, e.unit})];
            ++entered[key({e.event, e.group})];
        }
        for (const auto& [eventGroup, n] : entered) {
            const int capacity = capacityOf(eventGroup.section(u'|', 0, 0));
            heatsOf[eventGroup] = (n + capacity - 1) / capacity;
        }
    }
    const auto check = [&](const char* when) {
        std::map<QString, int> standing;
        std::map<QString, int> heats;
        for (const StoredHeat& h : firstRoundHeats(m_folder.mainDatabase())) {
            EXPECT_EQ(h.round, u"初赛"_s) << when;
            ++heats[key({h.event, h.group})];
            for (int i = 0; i < h.codes.size(); ++i) {
                if (h.special) {
                    if (!h.codes[i].isEmpty()) ++standing[key({h.event, h.group, h.codes[i]})];
                } else if (!h.names[i].isEmpty() || !h.codes[i].isEmpty()) {
                    ++standing[key({h.event, h.group, h.codes[i], h.names[i], h.units[i]})];
                }
            }
        }
        EXPECT_EQ(differences(standing, expectedStanding), "")
            << when << ": every entry once, in its event-group";
        EXPECT_EQ(differences(heats, heatsOf), "")
            << when << ": heats per event-group as the capacities give them";
    };
    check("arranged");
    checkIn();
    check("drawn and separated");
    if (HasFatalFailure()) return;
    writeBooklet();
    if (HasFatalFailure()) return;
    printCheckInSheets();
    if (HasFatalFailure()) return;
    receiveResults();
    if (HasFatalFailure()) return;
    receiveCombinedResults();
    if (HasFatalFailure()) return;
    qualifyForFinals();
    if (HasFatalFailure()) return;
    runFinals();
    if (HasFatalFailure()) return;
    scoreCombined();
    if (HasFatalFailure()) return;
    score();
    if (HasFatalFailure()) return;
    honour();
    if (HasFatalFailure()) return;
    writeCertificates();
    if (HasFatalFailure()) return;
    writeRecordSheets();
    if (HasFatalFailure()) return;
    countAthletes();
    if (HasFatalFailure()) return;
    closeAndReopen();
}

INSTANTIATE_TEST_SUITE_P(ByEachMethod, WholeMeet, testing::Values(Method::Balanced, Method::LargerFirst),
                         [](const testing::TestParamInfo<Method>& method) {
                             return method.param == Method::Balanced ? "Balanced" : "LargerFirst";
                         });

} // namespace
