#include "AdoTestDb.h"

using namespace adotest;
using namespace Qt::StringLiterals;

namespace {

// What a data grid's model would hear from one recordset, in order.
class Listener {
public:
    explicit Listener(ado::Recordset& rs) {
        QObject::connect(&rs, &ado::Recordset::viewAboutToBeReset, [this] { log << u"aboutToReset"_s; });
        QObject::connect(&rs, &ado::Recordset::viewReset, [this] { log << u"reset"_s; });
        QObject::connect(&rs, &ado::Recordset::rowsAboutToBeAppended,
                         [this](int f, int l) { log << u"aboutToAppend %1-%2"_s.arg(f).arg(l); });
        QObject::connect(&rs, &ado::Recordset::rowsAppended, [this, &rs](int f, int l) {
            log << u"appended %1-%2 of %3"_s.arg(f).arg(l).arg(rs.recordCount());
        });
        QObject::connect(&rs, &ado::Recordset::rowAboutToBeRemoved,
                         [this](int r) { log << u"aboutToRemove %1"_s.arg(r); });
        QObject::connect(&rs, &ado::Recordset::rowRemoved, [this](int r) { log << u"removed %1"_s.arg(r); });
        QObject::connect(&rs, &ado::Recordset::rowChanged, [this](int r) { log << u"changed %1"_s.arg(r); });
        QObject::connect(&rs, &ado::Recordset::currentChanged, [this] { log << u"current"_s; });
    }
    std::string take() {
        const std::string s = log.join(u", "_s).toStdString();
        log.clear();
        return s;
    }
    QStringList log;
};

class Notification : public ::testing::Test {
protected:
    void SetUp() override {
        db.addThreeAthletes();
        conn = db.connection();
        entries.open(u"select * from 运动员"_s, conn, ado::LockType::BatchOptimistic);
    }
    TestDb db;
    ado::Connection conn;
    ado::Recordset entries;
};

TEST_F(Notification, EveryViewOfTheRowsHearsAChangeMadeThroughAnother) {
    auto other = entries.clone();
    other->setSort(u"姓名"_s); // 李四, 王五, 张三
    Listener grid(entries);
    Listener second(*other);

    other->moveLast();
    other->setValue(u"姓名"_s, u"张三丰"_s);
    EXPECT_EQ(grid.take(), "changed 0");
    EXPECT_EQ(second.take(), "current, changed 2");

    entries.addNew();
    EXPECT_EQ(grid.take(), "aboutToAppend 3-3, appended 3-3 of 4, current");
    EXPECT_EQ(second.take(), "aboutToAppend 3-3, appended 3-3 of 4");

    entries.moveFirst();
    entries.deleteCurrent();
    EXPECT_EQ(grid.take(), "current, aboutToRemove 0, removed 0, current");
    EXPECT_EQ(second.take(), "aboutToRemove 2, removed 2, current") << "its current row went too";

    entries.cancelBatch();
    EXPECT_EQ(grid.take(), "aboutToReset, reset, current");
    EXPECT_EQ(second.take(), "aboutToReset, reset, current");
    EXPECT_EQ(column(*other, u"姓名"_s), "李四,王五,张三");
}

TEST_F(Notification, SortFilterAndStatementChangesResetTheView) {
    Listener grid(entries);
    entries.setSort(u"姓名"_s);
    EXPECT_EQ(grid.take(), "aboutToReset, reset, current");
    entries.setFilter({{u"单位"_s, u"一中"_s}});
    EXPECT_EQ(grid.take(), "aboutToReset, reset, current");
    entries.open(u"select * from 运动员 where 得分 = '0'"_s, conn, ado::LockType::BatchOptimistic);
    EXPECT_EQ(grid.take(), "aboutToReset, reset, current");
    entries.requery();
    EXPECT_EQ(grid.take(), "aboutToReset, reset, current");
}

TEST_F(Notification, TheSameShapeOfRowsIsSeenWhenTheSignalArrives) {
    // A model reads the recordset inside its slots: the count must already match.
    int countAtAppend = -1;
    int countAtAboutToAppend = -1;
    QObject::connect(&entries, &ado::Recordset::rowsAboutToBeAppended,
                     [&] { countAtAboutToAppend = entries.recordCount(); });
    QObject::connect(&entries, &ado::Recordset::rowsAppended, [&] { countAtAppend = entries.recordCount(); });
    entries.addNew();
    EXPECT_EQ(countAtAboutToAppend, 3);
    EXPECT_EQ(countAtAppend, 4);
}

} // namespace
