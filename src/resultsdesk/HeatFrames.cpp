#include "resultsdesk/HeatFrames.h"

#include "resultsdesk/HeatPanel.h"
#include "resultsdesk/HeatPlaces.h"

#include "entries/EntryLookups.h"
#include "meet/EventCode.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace resultsdesk {

namespace {

// Elements 0 (empty), 1 to 4 (heat, event, group, round) and 5 to 12 (the eight codes).
constexpr int leastElementCount = 13;
constexpr int firstCode = 5;
constexpr int firstResult = 13;
// The data one heat's frame holds: heat number, event, group, round, eight codes and eight results.
constexpr int mostFields = 4 + 2 * frameLaneCount;

// The data a frame carries: every element after the empty one before the first comma, but the empty one
// the comma before "E" closes.
qsizetype fieldCount(const QString& selection) {
    const qsizetype commas = selection.count(u',');
    return selection.endsWith(u",E"_s) ? commas - 1 : commas;
}

} // namespace

FrameReading readResultFrame(const QString& selection) {
    FrameReading reading;
    if (!selection.startsWith(u'Z')) {
        reading.refusal = u"选中成绩单内容须以Z开头！"_s;
    } else if (!selection.endsWith(u'E')) {
        reading.refusal = u"选中成绩单内容须以E结尾！"_s;
    } else if (selection.count(u'Z') > 1) {
        reading.refusal = u"所选小组数据字符串只能包含一个Z！"_s;
    } else if (selection.count(u'E') > 1) {
        reading.refusal = u"所选小组数据字符串只能包含一个E！"_s;
    }
    if (!reading.refusal.isEmpty()) return reading;

    // Counted before the frame is split: a pasted log of a million fields is refused at once.
    if (const qsizetype fields = fieldCount(selection); fields > mostFields) {
        reading.refusal =
            u"成绩单数据项过多（%1 项，一个小组最多 %2 项：小组序号、项目、分组、属性，8个编码，"
            u"8个成绩），不能接收！"_s.arg(fields)
                .arg(mostFields);
        return reading;
    }
    const QStringList a = selection.mid(1, selection.size() - 2).split(u',');
    if (a.size() < leastElementCount) {
        reading.refusal = u"成绩单格式不完整，不能接收！"_s;
        return reading;
    }
    ReceivedHeat& heat = reading.heat;
    heat.heatNumber = a[1];
    heat.event = a[2];
    heat.group = a[3];
    heat.round = a[4];
    const qsizetype last = a.size() - 1;
    for (int k = 0; k < frameLaneCount; ++k) {
        heat.codes[k] = a[firstCode + k];
        // A result counts only when an element follows it: the comma before "E" belongs to the frame.
        if (last > firstResult + k) heat.results[k] = a[firstResult + k];
    }
    // A result that cannot be a time or a distance refuses the frame before any box is filled.
    for (int k = 0; k < frameLaneCount; ++k) {
        if (!heat.results[k] || meet::isResultText(*heat.results[k])) continue;
        reading.refusal = meet::invalidResultMessage(
                              meet::lanePlace(heat.event, heat.group, heat.round, heat.heatNumber, k + 1),
                              meet::storedResultText(*heat.results[k])) +
                          u"成绩单不能接收！"_s;
        reading.heat = {};
        return reading;
    }
    return reading;
}

QString lookupCode(const ReceivedHeat& heat, int lane) {
    const QString& code = heat.codes.at(lane - 1);
    return heat.heatNumber.contains(u"SP"_s) ? vb::trim(code) : code;
}

QString RecordsMessage(ado::Recordset& records) {
    // A record the walk cannot reach (the row being left cannot be stored) stops the frame with the reason:
    // a frame short of records or fields would go out as if whole.
    QString frame = u"LS"_s;
    records.moveFirst();
    const int columns = records.fieldCount();
    while (!records.eof()) {
        for (int j = 0; j < columns; ++j) {
            frame += j == columns - 1 ? u';' : u',';
            frame += vb::concat({vb::trim(records.value(j))});
        }
        records.moveNext();
    }
    return frame + u'E';
}

void fillPanelFromFrame(const meet::MeetLists& lists, const ReceivedHeat& heat, ado::Recordset& athletes,
                        HeatPanel& panel) {
    HeatPanel received;
    received.heatNumber = heat.heatNumber;
    received.event = heat.event;
    received.group = heat.group;
    received.round = heat.round;
    // Results the boxes hold for another heat must not be added as this heat's.
    if (!sameHeat(received, panel)) {
        panel.result = {};
        panel.place = {};
    }
    panel.heatNumber = heat.heatNumber;
    panel.event = heat.event;
    panel.group = heat.group;
    panel.round = heat.round;
    QStringList results;
    for (const std::optional<QString>& r : heat.results)
        results << r.value_or(QString());
    const QStringList places =
        heatPlaces(results, meet::resultOrder(lists, heat.event),
                   meet::lanePlace(heat.event, heat.group, heat.round, heat.heatNumber, 0));
    for (int k = 0; k < frameLaneCount; ++k) {
        panel.code[k] = heat.codes[k];
        const QString code = lookupCode(heat, k + 1);
        panel.name[k] = entries::spIDtoName(athletes, code);
        panel.unit[k] = entries::idToUnit(athletes, code);
        if (heat.results[k]) panel.result[k] = *heat.results[k];
        panel.place[k] = places.value(k);
    }
}

} // namespace resultsdesk
