#pragma once

// A small scored meet for the honours: three units (the second with an apostrophe), two groups, three
// events (五项 a combined event whose sub-entries stand under "五项%…"), standing records, and what the
// scoring committed to 运动员, written straight into the columns it fills.

#include "db/TableAthletes.h"
#include "db/TableEvents.h"
#include "db/TableRecords.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ui/FlexGrid.h"
#include "support/MeetRows.h"
#include "support/ProgramTest.h"
#include "support/SetUpTables.h"

#include <QFontMetrics>
#include <QString>
#include <QStyle>
#include <QTableView>

#include <memory>

namespace honourstest {

using namespace Qt::StringLiterals;

// The texts of one grid row.
inline QStringList gridRow(const ui::FlexGrid& grid, int r) {
    QStringList out;
    for (int c = 0; c < grid.cols(); ++c)
        out << grid.textMatrix(r, c);
    return out;
}

// Whether a text of the grid's heading column reads whole as the grid draws it: the column as drawn takes
// the text in the grid's font and the cell's margins on both sides.
inline bool readsWholeInHeadingColumn(const ui::FlexGrid& grid, const QString& text) {
    const QTableView* pane = grid.findChild<QTableView*>(u"fixedCols"_s);
    const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    return pane && pane->columnWidth(0) >= QFontMetrics(pane->font()).horizontalAdvance(text) + margins;
}

class HonoursTest : public testsupport::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        testsupport::storeUnits(m_folder.mainDatabase(), {u"一中"_s, u"二'中"_s, u"三中"_s});
        testsupport::storeGroups(m_folder.mainDatabase(), {u"男甲"_s, u"女甲"_s});
        testsupport::storeEvents(m_folder.mainDatabase(), {u"100米"_s, u"跳远"_s, u"五项"_s});
    }

    testsupport::MeetRows rows() { return testsupport::MeetRows(m_folder.mainDatabase()); }

    // A table as stored, as the honours windows hand it to their logic.
    static std::unique_ptr<ado::Recordset> stored(const QString& table) {
        return meet::MeetData::current().stored(table);
    }
    // The same rows read through once, as the totals and the medal tally take them.
    static ado::RowReader read(const QString& source) { return meet::MeetData::current().readStored(source); }

    struct Athlete {
        QString name, unit, group, event;
        vb::Variant result = vb::Variant::null(), record = vb::Variant::null(), medal = vb::Variant::null(),
                    total = vb::Variant::null(), place = vb::Variant::null(), points = vb::Variant::null();
    };

    void addAthletes(std::initializer_list<Athlete> athletes) {
        testsupport::MeetRows r = rows();
        namespace col = db::athletes::col;
        for (const Athlete& a : athletes)
            r.athlete({{col::name, a.name},
                       {col::unit, a.unit},
                       {col::group, a.group},
                       {col::event, a.event},
                       {col::finalResult, a.result},
                       {col::record, a.record},
                       {col::medal, a.medal},
                       {col::total, a.total},
                       {col::place, a.place},
                       {col::points, a.points}});
        r.write();
    }

    // 项目 as the lists name its events: 100米 and 800米 run in heats (capacity 8), 跳远 and 五项 measured
    // (capacity 0). The honours read the capacities from it.
    void addEvents() {
        testsupport::storeEvents(
            m_folder.mainDatabase(),
            {{u"100米"_s, u"8"_s}, {u"跳远"_s, u"0"_s}, {u"五项"_s, u"0"_s}, {u"800米"_s, u"8"_s}});
    }

    void addRecords(std::initializer_list<std::array<QString, 3>> records) {
        testsupport::MeetRows r = rows();
        namespace col = db::records::col;
        for (const auto& rec : records)
            r.record({{col::event, rec[0]}, {col::group, rec[1]}, {col::record, rec[2]}});
        r.write();
    }
};

} // namespace honourstest
