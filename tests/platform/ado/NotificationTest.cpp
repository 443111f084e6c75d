/*
 * Checks which signals a recordset sends, in what order, and to which of the views that share its
 * rows. A Listener writes the signals down as text, and take() hands over what came since the last
 * call, so every step is compared on its own. The recordset is opened for batch updating: changes
 * stay pending until updateBatch() stores them or cancelBatch() drops them. The last tests cover
 * setRowValues, which sets several fields of one row by its bookmark.
 */
#include "AdoTestDb.h"

using namespace adotest;
using namespace Qt::StringLiterals;

namespace {

// What a data grid's model would hear from one recordset, in order.
class Listener {
public:
    // The connections name no receiver object and last as long as rs, so the listener must still
    // exist whenever rs sends a signal.
    explicit Listener(ado::Recordset& rs) {
        QObject::connect(&rs, &ado::Recordset::viewAboutToBeReset, [this] { log << u"aboutToReset"_s; });
        QObject::connect(&rs, &ado::Recordset::viewReset, [this] { log << u"reset"_s; });
        QObject::connect(&rs, &ado::Recordset::rowsAboutToBeAppended,
                         [this](int f, int l) { log << u"aboutToAppend %1-%2"_s.arg(f).arg(l); });
        // The count is read inside the slot, so the log shows what the recordset reports at that
        // very moment.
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
    // Sorted before the listeners are attached, so the reset it causes is in neither log. The sort
    // belongs to this clone alone: 张三 is row 0 in entries and row 2 here.
    other->setSort(u"姓名"_s); // 李四, 王五, 张三
    Listener grid(entries);
    Listener second(*other);

    // A move concerns only the view that makes it, so grid hears nothing of it. The edit after it
    // reaches both views, each told by its own row number.
    other->moveLast();
    other->setValue(u"姓名"_s, u"张三丰"_s);
    EXPECT_EQ(grid.take(), "changed 0");
    EXPECT_EQ(second.take(), "current, changed 2");

    // The new row goes to the end of both views, also of the sorted one, and only the view that
    // added it moves to it.
    entries.addNew();
    EXPECT_EQ(grid.take(), "aboutToAppend 3-3, appended 3-3 of 4, current");
    EXPECT_EQ(second.take(), "aboutToAppend 3-3, appended 3-3 of 4");

    entries.moveFirst();
    entries.deleteCurrent();
    EXPECT_EQ(grid.take(), "current, aboutToRemove 0, removed 0, current");
    EXPECT_EQ(second.take(), "aboutToRemove 2, removed 2, current") << "its current row went too";

    // Drops the rename, the added row and the deletion together. The views are reset instead of
    // being told of single rows, and the clone comes back in its name order.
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

namespace {

// A walk that gives many rows new values, one call a row: what a setBookmark, a setValue of each field and
// a move would leave, with the view kept where it stands and each view told once a row.
TEST_F(Notification, ARowGivenSeveralValuesAtOnceEndsAsIfEachWereSetInTurn) {
    struct Case {
        const char* name;
        // Counts from 1 here, while view rows count from 0: bookmark 1 is reported as "changed 0".
        ado::Bookmark row;
        std::vector<vb::Variant> values; // 姓名, 得分, 名次
    };
    // The last case sets what 001 already holds, which must cause neither a signal nor a pending
    // change. The second crosses the kinds, and its result is checked against setValue instead of
    // being written out.
    const std::vector<Case> cases{
        {"every field changes", 1, {vb::Variant(u"张三丰"_s), vb::Variant(7.0), vb::Variant(u"2"_s)}},
        {"a text of a number into a number column, a number into a text column",
         2,
         {vb::Variant(u"李四"_s), vb::Variant(u" 3.5 "_s), vb::Variant(4.0)}},
        {"Null and the empty text", 3, {vb::Variant(u""_s), vb::Variant(u""_s), vb::Variant::null()}},
        {"only what the row holds", 1, {vb::Variant(u"张三"_s), vb::Variant(5.0), vb::Variant(u"1"_s)}},
    };
    const std::vector<int> fields{entries.fieldIndex(u"姓名"_s), entries.fieldIndex(u"得分"_s),
                                  entries.fieldIndex(u"名次"_s)};
    Listener grid(entries);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same values set field by field, on a recordset of their own.
        TestDb other;
        other.addThreeAthletes();
        ado::Recordset byCell;
        byCell.open(u"select * from 运动员"_s, other.connection(), ado::LockType::BatchOptimistic);
        byCell.setBookmark(c.row);
        for (size_t i = 0; i < fields.size(); ++i)
            byCell.setValue(fields[i], c.values[i]);
        byCell.moveFirst();

        // Starts from unchanged rows with the last one current. The log is emptied after the move,
        // so that only signals of setRowValues are compared.
        entries.cancelBatch();
        entries.moveLast();
        grid.take();
        entries.setRowValues(c.row, fields, c.values);
        // Matched by the case's name, so renaming that case means changing this text too.
        const bool changes = std::string(c.name) != "only what the row holds";
        EXPECT_EQ(grid.take(), changes ? "changed " + std::to_string(c.row - 1) : "") << "told once";
        EXPECT_EQ(entries.currentViewRow(), 2) << "the view stays where it was";
        EXPECT_EQ(entries.hasPendingChanges(), changes);
        for (const QString& field : {u"姓名"_s, u"得分"_s, u"名次"_s})
            EXPECT_EQ(column(entries, field), column(byCell, field)) << field.toStdString();

        entries.updateBatch();
        byCell.updateBatch();
        const QString all = u"SELECT ID, 姓名, 得分, 名次 FROM 运动员 ORDER BY rowid"_s;
        EXPECT_EQ(db.rows(all), other.rows(all)) << "the same cells stored";
        // Puts the original athletes back and reads them again, since the batch above was really
        // stored and the next case expects the old values.
        db.exec(u"DELETE FROM 运动员"_s);
        db.addThreeAthletes();
        entries.requery();
    }
}

TEST_F(Notification, ARowGivenSeveralValuesAtOnceRefusesBeforeAnythingChangesAndEndsAnotherRowsEdit) {
    entries.setValue(u"单位"_s, u"三中"_s); // an edit in progress on 001
    const std::vector<int> fields{entries.fieldIndex(u"姓名"_s), entries.fieldIndex(u"得分"_s)};
    // The name is valid and stands before the score, which is text that is no number. All values
    // must therefore be checked before the first is set, or 李 would be left behind in row 2.
    EXPECT_EQ(errorOf([&] {
                  entries.setRowValues(2, fields,
                                       std::vector<vb::Variant>{vb::Variant(u"李"_s), vb::Variant(u"x"_s)});
              }),
              13);
    EXPECT_EQ(column(entries, u"姓名"_s), "张三,李四,王五") << "the name before the refused score is not set";
    // No row has this bookmark. The two values match the two fields in number, so it is the row
    // that is refused.
    EXPECT_EQ(errorOf([&] { entries.setRowValues(99, fields, std::vector<vb::Variant>(2)); }), 3021);

    entries.setRowValues(2, fields, std::vector<vb::Variant>{vb::Variant(u"李四四"_s), vb::Variant(8.0)});
    EXPECT_EQ(entries.editMode(), ado::EditMode::None) << "the edit of 001 ended, pending";
    // Nothing is left for this to undo: the unit of 001 is no longer an edit in progress but a
    // pending change, and it stays until the batch is stored.
    entries.cancelUpdate();
    EXPECT_EQ(column(entries, u"单位"_s), "三中,二中,一中");
    entries.updateBatch();
    EXPECT_EQ(db.rows(u"SELECT 姓名, 单位, 得分 FROM 运动员 ORDER BY rowid"_s),
              "张三|三中|5.0; 李四四|二中|8.0; 王五|一中|<null>");

    ado::Recordset immediate;
    // With this lock type a change is not held for a batch, so setRowValues has to write the row
    // itself before it returns.
    immediate.open(u"select * from 运动员"_s, conn, ado::LockType::Optimistic);
    immediate.setRowValues(3, fields, std::vector<vb::Variant>{vb::Variant(u"王五五"_s), vb::Variant(2.0)});
    EXPECT_FALSE(immediate.hasPendingChanges());
    EXPECT_EQ(db.rows(u"SELECT 姓名, 得分 FROM 运动员 WHERE ID = '003'"_s), "王五五|2.0") << "stored at once";
}

} // namespace
