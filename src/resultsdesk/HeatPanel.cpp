/*
 * Carries one heat between a recordset's current row and a HeatPanel value, and judges the panel's
 * texts on the way. Loading takes the stored texts unchanged, while writing cleans them, so a
 * panel written and loaded again can differ in its blanks. The two checks return a message and
 * change nothing. writePanelToRow does not call them, so a caller that wants bad results or places
 * refused has to ask them before it writes.
 */
#include "resultsdesk/HeatPanel.h"

#include "db/TableHeats.h"
#include "meet/EventCode.h"
#include "meet/Places.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"
#include "resultsdesk/HeatPlaces.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace resultsdesk {

namespace {

namespace pos = db::heat::pos;
// The loops below index the panel's eight-element arrays with this count unchecked, so it must not
// exceed eight.
constexpr int laneCount = db::heat::laneCount;

QString text(const ado::Recordset& heats, int position) {
    return heats.value(position).text();
}

void copyLanes(const ado::Recordset& heats, HeatPanel& panel) {
    for (int lane = 1; lane <= laneCount; ++lane) {
        const int i = lane - 1;
        panel.name[i] = text(heats, pos::name(lane));
        panel.result[i] = text(heats, pos::result(lane));
        panel.unit[i] = text(heats, pos::unit(lane));
        panel.code[i] = text(heats, pos::code(lane));
        panel.place[i] = text(heats, pos::place(lane));
    }
}

} // namespace

HeatPanel panelFromRow(const ado::Recordset& heats) {
    HeatPanel panel;
    panel.heatNumber = text(heats, pos::heatNumber);
    panel.event = text(heats, pos::event);
    panel.group = text(heats, pos::group);
    panel.round = text(heats, pos::round);
    copyLanes(heats, panel);
    return panel;
}

// The panel ends up with a mixed heading: the row's event and group under its own heat number and
// round. sameHeat may therefore not match it to the row it was copied from.
void copyRowIntoPanel(const ado::Recordset& heats, HeatPanel& panel) {
    copyLanes(heats, panel);
    panel.group = text(heats, pos::group);
    panel.event = text(heats, pos::event);
}

void clearPanel(HeatPanel& panel) {
    // The old round is copied into the new value before the assignment replaces the panel, so it
    // survives; members not listed fall back to their empty defaults.
    panel = HeatPanel{.round = panel.round};
}

void zeroEmptyResults(HeatPanel& panel) {
    for (QString& r : panel.result)
        if (meet::storedResultText(r).isEmpty()) r = u"0"_s;
}

// The comparison is of texts, not numbers: " 3" equals "3", but "03" is another heat.
bool sameHeat(const HeatPanel& a, const HeatPanel& b) {
    return vb::trim(a.heatNumber) == vb::trim(b.heatNumber) && vb::trim(a.event) == vb::trim(b.event) &&
           vb::trim(a.group) == vb::trim(b.group) && vb::trim(a.round) == vb::trim(b.round);
}

QString invalidPanelResult(const HeatPanel& panel) {
    for (int lane = 1; lane <= laneCount; ++lane) {
        const QString& text = panel.result[lane - 1];
        if (meet::isResultText(text)) continue;
        return meet::invalidResultMessage(
                   meet::lanePlace(panel.event, panel.group, panel.round, panel.heatNumber, lane),
                   meet::storedResultText(text)) +
               u"不能添加到统计表！"_s;
    }
    return {};
}

QString invalidPanelPlace(const HeatPanel& panel) {
    // Lane 0 is passed because invalidTypedPlace appends the word for the failing lane itself.
    const QString refusal =
        invalidTypedPlace(panel.event, QStringList(panel.place.begin(), panel.place.end()),
                          meet::lanePlace(panel.event, panel.group, panel.round, panel.heatNumber, 0));
    return refusal.isEmpty() ? refusal : refusal + u"不能添加到统计表！"_s;
}

// The first row with the same heading decides, and later duplicates are not looked at. With a
// closed recordset or no such row, one non-empty result is enough for true.
bool holdsUnaddedResults(const ado::Recordset& heats, const HeatPanel& panel) {
    std::optional<int> stored;
    // Asked after every key typed into the panel: the heat number alone tells the rows apart, the rest of
    // the heading is read only where it matches.
    const QString number = vb::trim(panel.heatNumber);
    if (heats.isOpen())
        for (int row = 0; row < heats.recordCount() && !stored; ++row) {
            if (vb::trim(heats.viewValue(row, pos::heatNumber).text()) != number) continue;
            HeatPanel heading;
            heading.heatNumber = number;
            heading.event = heats.viewValue(row, pos::event).text();
            heading.group = heats.viewValue(row, pos::group).text();
            heading.round = heats.viewValue(row, pos::round).text();
            if (sameHeat(heading, panel)) stored = row;
        }
    for (int lane = 1; lane <= laneCount; ++lane) {
        const QString typed = meet::storedResultText(panel.result[lane - 1]);
        if (typed.isEmpty()) continue;
        if (!stored || meet::storedResultText(heats.viewValue(*stored, pos::result(lane)).text()) != typed)
            return true;
    }
    return false;
}

void writePanelToRow(const HeatPanel& panel, ado::Recordset& heats, EmptyResultBox emptyBox) {
    const auto put = [&heats](int position, const QString& value) {
        heats.setValue(position, vb::trim(value));
    };
    put(pos::heatNumber, panel.heatNumber);
    put(pos::event, panel.event);
    put(pos::group, panel.group);
    put(pos::round, panel.round);
    for (int lane = 1; lane <= laneCount; ++lane)
        put(pos::name(lane), panel.name[lane - 1]);
    // With KeepsStored, a blank box over a stored "11.8" makes no setValue call, so "11.8" stays;
    // with Empties the empty text replaces it.
    for (int lane = 1; lane <= laneCount; ++lane)
        if (!meet::storedResultText(panel.result[lane - 1]).isEmpty() || emptyBox == EmptyResultBox::Empties)
            heats.setValue(pos::result(lane), meet::storedResultText(panel.result[lane - 1]));
    for (int lane = 1; lane <= laneCount; ++lane)
        put(pos::unit(lane), panel.unit[lane - 1]);
    for (int lane = 1; lane <= laneCount; ++lane)
        put(pos::code(lane), panel.code[lane - 1]);
    const bool holdsPoints = meet::isSubEntry(panel.event);
    for (int lane = 1; lane <= laneCount; ++lane) {
        const QString& place = panel.place[lane - 1];
        // Points must not pass through the place form, so a sub-entry counts as 0 here and its
        // text is written as typed, apart from outer blanks. In other events a text that reads as
        // no place takes the same path.
        const int placed = holdsPoints ? 0 : meet::readPlace(place);
        put(pos::place(lane), placed > 0 ? meet::placeText(placed) : place.isEmpty() ? u"0"_s : place);
    }
}

} // namespace resultsdesk
