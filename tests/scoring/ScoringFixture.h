#pragma once

// A small meet for the scoring tests: two groups, 100米 (a race, capacity 8), 跳远 (capacity 0) and the
// combined event 男子二项 of 跳远 and 铅球; scoring rules 9/7/6/5/4/3/2/1 stored for every event and group;
// the meet lists read from those tables, as a new run of the program reads them; the entries recordset in
// batch mode as the entries window holds it.

#include "meet/MeetLists.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "scoring/ScoringData.h"
#include "scoring/ScoringSteps.h"
#include "support/ScriptedAsking.h"
#include "support/ScriptedDialogs.h"
#include "support/TempProgramFolder.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace scoringtest {

// ID, 姓名, 性别, 单位, 组码, 项目码, then as many result columns as given; Null as vb::Variant::null().
using Entry = std::vector<vb::Variant>;

// The fixture's combined event and its two sub-events, as 项目码 holds them.
inline const QString total = QStringLiteral("男子二项");
inline const QString longJump = QStringLiteral("男子二项%跳远");
inline const QString shotPut = QStringLiteral("男子二项%铅球");

// An entry of 一中's boy: ID, 姓名, 组码, 项目码, then the result columns given from 全能成绩 on (全能成绩,
// 全能分, 最后成绩, 名次, 得分, 加分, 记录, 奖牌, 总分).
Entry scored(const QString& id, const QString& name, const QString& group, const QString& event,
             std::vector<vb::Variant> results = {});

// One lane of a heat row: name, result, place (points in a combined sub-event's final), code.
struct Lane {
    vb::Variant name, result, place, code = vb::Variant::null(), unit = vb::Variant::null();
};

class ScoringFixture : public testing::Test {
protected:
    ScoringFixture();
    ~ScoringFixture() override;

    // Stores rows in 运动员 (committed) and opens the entries recordset on them.
    void storeEntries(const std::vector<Entry>& rows);
    // A row of 比赛进程, lanes from 1.
    void storeHeat(const QString& number, const QString& event, const QString& group, const QString& round,
                   const std::vector<Lane>& lanes);
    void storeRecord(const QString& event, const QString& group, const vb::Variant& record);
    void openEntries();
    scoring::Finals finals() const;
    // 历史记录 as stored.
    std::vector<scoring::StandingRecord> storedRecords() const;
    // Rules (9/7/6/5/4/3/2/1 unless given) stored for the event in both groups; with a capacity, the event
    // is added to 项目 first. The lists are read again.
    void addScoredEvent(const QString& event, const QString& capacity = QString(),
                        const QString& scoring = QStringLiteral("9/7/6/5/4/3/2/1/"));
    // The meet lists as a new run of the program reads them from the stored set-up tables.
    void readLists();

    // One column of the entries recordset in its present order, Null shown as "<null>".
    QStringList column(const QString& field) const;
    // One column as 运动员 holds it in the database, in table order.
    QStringList storedColumn(const QString& field) const;
    // The value of a column in the row of the given ID and event, "<null>" for Null, "<none>" when absent.
    QString valueOf(const QString& id, const QString& event, const QString& field) const;

    testsupport::TempProgramFolder m_folder;
    testsupport::ScriptedDialogs m_dialogs;
    testsupport::ScriptedAsking m_asking;
    ado::Connection m_connection;
    ado::Recordset m_athletes;
    meet::MeetLists m_lists;
};

// A value as the tests compare it: its text, "<null>" for Null.
QString shown(const vb::Variant& v);

} // namespace scoringtest
