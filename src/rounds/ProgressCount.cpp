/*
 * Turns a grid of event rows and group columns into a progress report by passes over one sheet.
 * Two passes write first-round texts, the entry pass fills body cells still empty, and the finals
 * pass wraps the text it finds into a status with a colour. The order matters: an entry count
 * written first would keep the heats text out, and a cell still empty at the end gets no status.
 * The tables are first reduced to maps and sets keyed by event and group code, so the passes
 * themselves do lookups, not table reads.
 */
#include "rounds/ProgressCount.h"

#include "db/TableAthletes.h"
#include "db/TableHeatRows.h"
#include "db/TableHeats.h"
#include "meet/EventCode.h"
#include "meet/MeetLists.h"
#include "meet/Places.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace rounds {

ProgressSheet::ProgressSheet(int rows, int cols)
    : m_rows(rows), m_cols(cols), m_texts(static_cast<size_t>(rows * cols)),
      m_colours(static_cast<size_t>(rows * cols), progressWhite) {}

void ProgressSheet::setRows(int rows) {
    // Cells lie row after row, so with the column count unchanged a resize touches the tail alone
    // and the kept cells stay at their index. References handed out by text() or colour() do not
    // survive growth of the vectors.
    m_rows = rows;
    m_texts.resize(static_cast<size_t>(rows * m_cols));
    m_colours.resize(static_cast<size_t>(rows * m_cols), progressWhite);
}

FirstRoundCounts FirstRoundCounts::read(const ado::Recordset& heats) {
    namespace pos = db::heatrow::pos;
    FirstRoundCounts out;
    const int event = heats.fieldIndex(db::heatrow::col::event);
    const int group = heats.fieldIndex(db::heatrow::col::group);
    if (event < 0 || group < 0) return out;
    const int lastSlot = std::min(heats.fieldCount() - 1, pos::slot(db::heatrow::slotCount));
    for (int r = 0; r < heats.recordCount(); ++r) {
        const vb::Variant e = heats.viewValue(r, event);
        const vb::Variant g = heats.viewValue(r, group);
        if (e.isMissing() || g.isMissing()) continue;
        Count& c = out.m_counts[{e.text(), g.text()}];
        // The first row of a pair, met while its heat count is still 0, fixes the slots read for
        // its later rows: after a first heat "SP1" a heat "4" is read over 24 slots too.
        if (c.heats == 0) c.slots = heats.viewValue(r, pos::heatNumber).text().contains(u"SP"_s) ? 24 : 8;
        ++c.heats;
        // Two bounds hold here: the pair's own slot count and the last slot column the recordset
        // has, so a narrower table is not read past its end.
        for (int p = pos::slot(1); p <= std::min(lastSlot, pos::slot(c.slots)); ++p)
            if (vb::trim(heats.viewValue(r, p).text()).size() >= 2) ++c.athletes;
    }
    return out;
}

QString FirstRoundCounts::textOf(const QString& event, const QString& group) const {
    // The iterator tells a pair without heats from one whose heats hold nobody, which reads
    // "2小组0人".
    const auto it = m_counts.constFind({event, group});
    if (it == m_counts.cend()) return {};
    return QString::number(it->heats) + u"小组"_s + QString::number(it->athletes) + u"人"_s;
}

QHash<EventGroupKey, int> countByEventGroup(const ado::Recordset& rows, const QString& round) {
    QHash<EventGroupKey, int> counts;
    const int event = rows.fieldIndex(db::heat::col::event);
    const int group = rows.fieldIndex(db::heat::col::group);
    // An empty round switches the filter off with -1; a round asked for in a table without that
    // column gives no counts rather than unfiltered ones.
    const int attribute = round.isEmpty() ? -1 : rows.fieldIndex(db::heat::col::round);
    if (event < 0 || group < 0 || (!round.isEmpty() && attribute < 0)) return counts;
    for (int r = 0; r < rows.recordCount(); ++r) {
        const vb::Variant e = rows.viewValue(r, event);
        const vb::Variant g = rows.viewValue(r, group);
        if (e.isMissing() || g.isMissing()) continue;
        if (attribute >= 0) {
            const vb::Variant a = rows.viewValue(r, attribute);
            if (a.isMissing() || a.text() != round) continue;
        }
        ++counts[{e.text(), g.text()}];
    }
    return counts;
}

void firstRoundPass(ProgressSheet& sheet, const meet::MeetLists& lists, const FirstRoundCounts& heats) {
    // Row r and column c double as slots of the lists, which start at 1 like the body of the grid;
    // the smaller size keeps both in range.
    const int lastRow = std::min(lists.EventCount(), sheet.rows() - 1);
    const int lastCol = std::min(lists.GroupCount(), sheet.cols() - 1);
    for (int r = 1; r <= lastRow; ++r) {
        const QString& event = lists.EventList[r];
        for (int c = 1; c <= lastCol; ++c) {
            const QString& group = lists.GroupList[c];
            if (!vb::trim(sheet.text(r, c)).isEmpty() || event.isEmpty() || group.isEmpty()) continue;
            const QString text = heats.textOf(event, group);
            if (!text.isEmpty()) sheet.text(r, c) = text;
        }
    }
}

int subEventPass(ProgressSheet& sheet, const meet::MeetLists& lists, const FirstRoundCounts& heats) {
    // The n-th sub-event goes to row EventCount + n: with 12 events the first lands in row 13 and
    // the sheet is set to 14 rows, header included. Without sub-events the sheet keeps its size.
    const int first = lists.EventCount();
    int n = 0;
    const int lastCol = std::min(lists.GroupCount(), sheet.cols() - 1);
    for (int i = 1; i <= lists.CombinedEventCount(); ++i) {
        const meet::CombinedEventDef& def = lists.CombinedEvents[static_cast<size_t>(i)];
        for (int j = 1; j <= std::min<int>(def.SubEventCount, 10); ++j) {
            const QString code = meet::subEntryCode(vb::trim(def.EventCode),
                                                    vb::trim(def.SubEventCodes[static_cast<size_t>(j)]));
            ++n;
            sheet.setRows(first + 1 + n);
            sheet.text(first + n, 0) = code;
            for (int c = 1; c <= lastCol; ++c) {
                const QString text = heats.textOf(code, vb::trim(lists.GroupList[c]));
                if (!text.isEmpty()) sheet.text(first + n, c) = text;
            }
        }
    }
    return n;
}

void entryPass(ProgressSheet& sheet, const meet::MeetLists& lists, const QHash<EventGroupKey, int>& entries) {
    for (int r = 1; r < sheet.rows(); ++r) {
        const QString code = vb::trim(sheet.text(r, 0));
        if (meet::isCombined(code)) continue;
        // The skipped cell stays empty if no heats text was written to it, and finalsPass then
        // leaves it white and without a status.
        if (meet::isSubEntry(code) && meet::heatCapacityOfEvent(lists, code) != 0) continue;
        for (int c = 1; c < sheet.cols(); ++c) {
            if (!vb::trim(sheet.text(r, c)).isEmpty()) continue;
            const int count = entries.value({code, vb::trim(sheet.text(0, c))});
            if (count != 0) sheet.text(r, c) = QString::number(count) + u" 人"_s;
        }
    }
}

QSet<EventGroupKey> scoredCombinedEvents(const ado::Recordset& entries) {
    QSet<EventGroupKey> scored;
    const int event = entries.fieldIndex(db::athletes::col::event);
    const int group = entries.fieldIndex(db::athletes::col::group);
    const int place = entries.fieldIndex(db::athletes::col::place);
    if (event < 0 || group < 0 || place < 0) return scored;
    for (int r = 0; r < entries.recordCount(); ++r) {
        const QString code = vb::trim(entries.viewValue(r, event).text());
        if (!meet::isCombined(code) || meet::readPlace(entries.viewValue(r, place).text()) < 1) continue;
        scored.insert({code, vb::trim(entries.viewValue(r, group).text())});
    }
    return scored;
}

bool finalsPass(ProgressSheet& sheet, int groupCount, const QHash<EventGroupKey, int>& finals,
                const QSet<EventGroupKey>& scoredCombined) {
    bool duplicate = false;
    const int lastCol = std::min(groupCount, sheet.cols() - 1);
    for (int r = 1; r < sheet.rows(); ++r) {
        const QString event = vb::trim(sheet.text(r, 0));
        const QString combined = meet::isSubEntry(event) ? vb::trim(meet::combinedOf(event)) : QString();
        for (int c = 1; c <= lastCol; ++c) {
            const QString previous = vb::trim(sheet.text(r, c));
            if (previous.isEmpty()) {
                sheet.colour(r, c) = progressWhite;
                continue;
            }
            const QString group = vb::trim(sheet.text(0, c));
            int f = finals.value({event, group});
            // Applied at f = 0 alone and giving 1, so two finals of a combined event do not turn
            // its sub-event rows yellow.
            if (f == 0 && !combined.isEmpty() &&
                (scoredCombined.contains({combined, group}) || finals.value({combined, group}) > 0))
                f = 1;
            // With "3小组22人" and no final the cell reads "预定:3小组22人/现在:未决赛" on red. The old text
            // becomes part of the new one, so a second run over the same sheet would wrap it
            // again.
            sheet.text(r, c) = u"预定:"_s + previous + (f == 0 ? u"/现在:未决赛"_s : u"/现在:完成决赛"_s);
            sheet.colour(r, c) = f == 0 ? progressRed : f == 1 ? progressGreen : progressYellow;
            if (f >= 2) duplicate = true;
        }
    }
    return duplicate;
}

ProgressCount countProgress(ProgressSheet sheet, const meet::MeetLists& listed,
                            const meet::MeetLists& current, const ProgressTables& tables) {
    ProgressCount count{std::move(sheet), {}, false};
    const FirstRoundCounts heats = FirstRoundCounts::read(tables.firstRoundHeats);
    firstRoundPass(count.sheet, listed, heats);
    // The sub-event rows must exist before entryPass and finalsPass, which walk the rows the sheet
    // has by then.
    subEventPass(count.sheet, listed, heats);
    if (tables.entries.recordCount() == 0) {
        count.stop = u"报名表为空！"_s;
        return count;
    }
    if (current.EventCount() == 0) {
        count.stop = meet::emptyEventsMessage;
        return count;
    }
    entryPass(count.sheet, current, countByEventGroup(tables.entries));
    count.duplicateFinals =
        finalsPass(count.sheet, current.GroupCount(), countByEventGroup(tables.heatResults, u"决赛"_s),
                   scoredCombinedEvents(tables.entries));
    return count;
}

QString roundPlan(int item) {
    static const QString plans = u"预赛复赛决赛预赛决赛  决赛    "_s;
    if (item < 0 || item > 2) return {};
    // The plans stand in fields of 6 characters padded with spaces: item 1 takes characters 6 to
    // 11 and the trim leaves "预赛决赛".
    return vb::trim(plans.mid(6 * item, 6));
}

QString roundPlanQuestion(int row, int rowSel, int col, int colSel) {
    return u"你确是要给上表内的第"_s + vb::str(row) + u" 行至"_s + vb::str(rowSel) + u" 行，"_s + u"第"_s +
           vb::str(col) + u" 列至第"_s + vb::str(colSel) + u" 列的项目组设定属性吗？"_s;
}

} // namespace rounds
