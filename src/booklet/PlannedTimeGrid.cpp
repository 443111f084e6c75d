/*
 * Holds the planned-time grid as plain text and carries out the steps that fill, store, clear and
 * read it, without touching a window. Row 0 holds the group codes and column 0 the event codes,
 * and the steps use these headings as lookup keys. Cells gather their text in stages: a heat
 * count, or an entry count where the cell is still blank, then the stored times, and finally a "/"
 * once the booklet has taken them. Storing replaces the whole table in one transaction, so the
 * grid must be complete by then.
 */
#include "booklet/PlannedTimeGrid.h"

#include "booklet/BookletSheets.h"
#include "booklet/BookletSources.h"
#include "booklet/BookletTimeOrder.h"
#include "booklet/PlannedTimes.h"
#include "db/TablePlannedTimes.h"
#include "meet/EventCode.h"
#include "meet/MeetLists.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Transaction.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

#include <QHash>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace booklet {

// A negative size counts as zero. The column count is set first because setRows makes each new row
// that wide.
TimeGrid::TimeGrid(int rows, int cols) : m_cols(std::max(cols, 0)) {
    setRows(rows);
}

// Raises a vb::Error instead of reading past the end, so callers that collect or tell such errors
// handle a wrong index too.
void TimeGrid::check(int row, int col) const {
    if (row < 0 || row >= rows() || col < 0 || col >= m_cols) vb::raise(vb::err::Subscript);
}

const QString& TimeGrid::text(int row, int col) const {
    check(row, col);
    return m_cells[size_t(row)][col];
}

void TimeGrid::setText(int row, int col, const QString& text) {
    check(row, col);
    m_cells[size_t(row)][col] = text;
}

// Rows that stay keep their texts and new ones start blank; a smaller count drops rows from the
// bottom.
void TimeGrid::setRows(int rows) {
    m_cells.resize(size_t(std::max(rows, 0)), QStringList(m_cols, QString()));
}

TimeGrid heatCountGrid(const meet::MeetLists& lists, const BookletSources& sources) {
    const int events = lists.EventCount();
    const int groups = lists.GroupCount();
    // One row and one column more than the lists, for the headings: 30 events and 4 groups give 31
    // by 5. The lists count from 1, so list index and grid index agree.
    TimeGrid grid(events + 1, groups + 1);
    for (int c = 1; c <= groups; ++c)
        grid.setText(0, c, lists.GroupList[c]);
    for (int r = 1; r <= events; ++r)
        grid.setText(r, 0, lists.EventList[r]);
    for (int r = 1; r <= events; ++r) {
        const QString& event = lists.EventList[r];
        for (int c = 1; c <= groups; ++c) {
            const QString& group = lists.GroupList[c];
            if (event.isEmpty() || group.isEmpty()) continue;
            const auto [heats, athletes] = sources.heatCount(event, group);
            // Without heats the cell stays blank, which lets addEntryCounts put an entry count
            // there later.
            if (heats > 0) grid.setText(r, c, heatCountText(heats, athletes, false));
        }
    }
    return grid;
}

void addSubEventRows(TimeGrid& grid, const meet::MeetLists& lists, const BookletSources& sources) {
    const int events = lists.EventCount();
    // The grid may have fewer columns than there are groups now, and a group without a column
    // would raise a subscript error.
    const int groups = std::min(lists.GroupCount(), grid.cols() - 1);
    int n = 0;
    for (int i = 1; i <= lists.CombinedEventCount(); ++i) {
        const meet::CombinedEventDef& def = lists.CombinedEvents[size_t(i)];
        for (int k = 1; k <= std::min<int>(def.SubEventCount, 10); ++k) {
            const QString code =
                meet::subEntryCode(vb::trim(def.EventCode), vb::trim(def.SubEventCodes[size_t(k)]));
            ++n;
            // Sub-event rows follow the events directly. With 30 events the first one makes the
            // grid 32 rows long and goes into row 31, the next into row 32.
            grid.setRows(events + 1 + n);
            grid.setText(events + n, 0, code);
            for (int c = 1; c <= groups; ++c) {
                const auto [heats, athletes] = sources.heatCount(code, vb::trim(lists.GroupList[c]));
                if (heats > 0) grid.setText(events + n, c, heatCountText(heats, athletes, true));
            }
        }
    }
}

void addEntryCounts(TimeGrid& grid, const BookletSources& sources, const CapacityOf& capacityOf) {
    for (int r = 1; r < grid.rows(); ++r) {
        const QString code = vb::trim(grid.text(r, 0));
        if (meet::isCombined(code)) continue;
        // A sub-event run in heats has its heat counts; a field sub-event is counted by its entries.
        if (meet::isSubEntry(code) && capacityOf(code) != 0) continue;
        for (int c = 1; c < grid.cols(); ++c) {
            // A cell with any text already has its heat count or a time, and either one stands.
            if (!vb::trim(grid.text(r, c)).isEmpty()) continue;
            const int entries = sources.entrantCount(code, vb::trim(grid.text(0, c)));
            // Zero entries leave the cell blank, so untimedBookletMessage does not list a group
            // nobody entered.
            if (entries != 0) grid.setText(r, c, entryCountText(entries));
        }
    }
}

void appendStoredTimes(TimeGrid& grid, const ado::Recordset& stored) {
    namespace pos = db::plannedtimes::pos;
    QHash<std::pair<QString, QString>, vb::Variant> firstTimes;
    // A recordset that is not open gives no times, and the grid comes back unchanged.
    if (stored.isOpen()) {
        for (int i = 0; i < stored.recordCount(); ++i) {
            const vb::Variant event = stored.viewValue(i, pos::event);
            const vb::Variant group = stored.viewValue(i, pos::group);
            if (event.isMissing() || group.isMissing()) continue;
            const std::pair<QString, QString> key{vb::trim(event.text()), vb::trim(group.text())};
            // The first row of an event and group wins. If its time is missing, later rows for the
            // same pair are still ignored and the cell gets nothing.
            if (!firstTimes.contains(key)) firstTimes.insert(key, stored.viewValue(i, pos::time));
        }
    }
    for (int r = 1; r < grid.rows(); ++r) {
        const QString event = vb::trim(grid.text(r, 0));
        for (int c = 1; c < grid.cols(); ++c) {
            const auto it = firstTimes.constFind({event, vb::trim(grid.text(0, c))});
            if (it != firstTimes.cend() && !it->isMissing()) grid.setText(r, c, grid.text(r, c) + it->text());
        }
    }
}

namespace {

using StoredRow = std::array<vb::Variant, 3>;

// The stored rows of sub-events, in table order.
std::vector<StoredRow> storedSubEventRows(ado::Recordset& stored) {
    namespace pos = db::plannedtimes::pos;
    std::vector<StoredRow> kept;
    // Read again, so the rows kept are those stored now and not those from when the window opened.
    stored.requery();
    for (int i = 0; i < stored.recordCount(); ++i) {
        const vb::Variant event = stored.viewValue(i, pos::event);
        if (!event.isMissing() && meet::isSubEntry(event.text()))
            kept.push_back({event, stored.viewValue(i, pos::group), stored.viewValue(i, pos::time)});
    }
    return kept;
}

void addStoredRow(ado::Recordset& stored, const vb::Variant& event, const vb::Variant& group,
                  const vb::Variant& time) {
    namespace col = db::plannedtimes::col;
    // The row is pending until update. An error in between leaves it so, which is why
    // storePlannedTimes checks the edit mode when it fails.
    stored.addNew();
    stored.setValue(col::event, event);
    stored.setValue(col::group, group);
    stored.setValue(col::time, time);
    stored.update();
}

} // namespace

void storePlannedTimes(ado::Recordset& stored, const TimeGrid& grid) {
    // One sub-event row is enough to let the grid speak for all of them; the stored ones are then
    // not carried over.
    bool subEventRows = false;
    for (int r = 1; r < grid.rows(); ++r)
        subEventRows = subEventRows || meet::isSubEntry(grid.text(r, 0));
    try {
        ado::Connection connection = stored.connection();
        ado::Transaction transaction(connection);
        // Until the events window is confirmed the grid shows no sub-event rows: their stored times stay.
        const std::vector<StoredRow> kept =
            subEventRows ? std::vector<StoredRow>{} : storedSubEventRows(stored);
        // The rows to keep have been copied out by now, since this empties the table.
        connection.execute(u"delete from 赛次预时"_s);
        // The delete went past the recordset, which must be read again before rows are added to
        // it.
        stored.requery();
        for (const auto& [event, group, time] : kept)
            addStoredRow(stored, event, group, time);
        // Every cell below the headings gets a row, with or without a time: a grid of 40 rows and
        // 5 columns stores 39 times 4, or 156.
        for (int r = 1; r < grid.rows(); ++r) {
            const QString event = vb::trim(grid.text(r, 0));
            for (int c = 1; c < grid.cols(); ++c)
                addStoredRow(stored, event, vb::trim(grid.text(0, c)),
                             storedTime(withoutTakenMark(grid.text(r, c))));
        }
        // Reached only when every row has gone in; an error before this leaves the whole
        // replacement uncommitted.
        transaction.commit();
    } catch (const vb::Error&) {
        // The caller tells the failure; a tidying step that fails as well takes nothing more away.
        if (stored.editMode() != ado::EditMode::None) vb::resumeNext([&] { stored.cancelUpdate(); });
        vb::resumeNext([&] { stored.requery(); });
        throw;
    }
}

std::vector<BookletItem> takeBookletItems(TimeGrid& grid, const CapacityOf& capacityOf) {
    // The order is settled before the first mark is set, because a marked cell would no longer
    // qualify.
    const std::vector<GridCell> order =
        BookletTimeOrder(grid.rows(), grid.cols(), [&grid](int r, int c) { return grid.text(r, c); });
    std::vector<BookletItem> items;
    items.reserve(order.size());
    for (const GridCell& cell : order) {
        const QString marked = grid.text(cell.row, cell.col) + u'/';
        grid.setText(cell.row, cell.col, marked);
        const QString event = vb::trim(grid.text(cell.row, 0));
        // The item carries the marked text, trimmed, while the grid keeps its spaces. The capacity
        // is looked up now, by the trimmed event code.
        items.push_back({event, vb::trim(grid.text(0, cell.col)), vb::trim(marked), capacityOf(event)});
    }
    return items;
}

QString untimedBookletMessage(const TimeGrid& grid) {
    // Enough to recognise the meet by; a whole meet's list would not fit the message box.
    constexpr int named = 10;
    QStringList groups;
    int untimed = 0;
    for (int r = 1; r < grid.rows(); ++r) {
        for (int c = 1; c < grid.cols(); ++c) {
            if (vb::trim(grid.text(r, c)).isEmpty()) continue;
            // The count runs on after the names stop: 14 groups give ten names, then 等 and a total
            // of 14.
            if (++untimed <= named) groups << vb::trim(grid.text(r, 0)) + u'/' + vb::trim(grid.text(0, c));
        }
    }
    QString message =
        u"提示：上表内没有任何项目分组填有预定初赛时间，秩序册内将没有任何比赛内容，未生成秩序册！"_s;
    if (untimed > 0) {
        message += u"\n没有预定初赛时间的项目分组："_s + groups.join(u"、"_s);
        if (untimed > named) message += u" 等"_s;
        message += u"，共 "_s + QString::number(untimed) + u" 组。"_s;
    }
    return message + u"\n请在本窗口“目录”卡片的表内点选项目分组的单元格，设定 月 日 时 分 "
                     u"四栏预定时间后，点“填入到上表选定栏内初赛时间”按纽；"
                     u"如果只有决赛，在四栏内输入“--”做为初赛时间填入。然后再生成秩序册。"_s;
}

// Both ends of the block are included, so it must lie within the grid or text raises a subscript
// error. An empty block changes nothing.
void clearTimes(TimeGrid& grid, const QRect& block) {
    for (int r = block.top(); r <= block.bottom(); ++r)
        for (int c = block.left(); c <= block.right(); ++c)
            grid.setText(r, c, withoutTimes(grid.text(r, c)));
}

} // namespace booklet
