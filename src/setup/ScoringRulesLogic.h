#pragma once

// The scoring rules: reading a ScoringString ("9/7/6/5/4/3/2/1/"), the presets of the scoring-rules window,
// the check of a text before it is filled into rows, and the confirm that turns the stored rules into the
// points table.
//
// Confirmed points are kept by event and group code. The points table that scoring reads by list
// positions is laid out from them whenever the event or group lists are published again, so a group
// moved up or an event added since the confirm never reads another pair's points: a pair the confirm did
// not know reads as without scoring.

#include "meet/MeetLists.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace setup {

// The eleven presets of the scoring picker, in list order, and the text the picker starts with.
const QStringList& scoringPresets();
QString initialScoringText();

// A scoring string read: the number of "/" and the points of places 1 to 15, or the place whose value is
// empty (a leading "/" or "//"): then the string is refused.
struct ScoringRead {
    PlaceScoring cell;
    int emptyPlace = 0; // 1-based place of the first empty value, 0 when none
};
ScoringRead readScoringString(const QString& scoring);

// The refusal of the fill for the picker's text (untrimmed), "" when it may be written.
QString scoringFillRefusal(const QString& text);

// One stored row of 计分值表, in stored order.
struct ScoringRuleRow {
    vb::Variant event;
    vb::Variant group;
    vb::Variant scoring;
};

using EventGroup = QPair<QString, QString>;

// The outcome of a confirm: either the refusal of one pair's string, or the cells of every pair of the
// lists that scores and the pairs without scoring in list order.
struct ScoringConfirm {
    QString refusal; // "跳高 少年男子组的计分设置有误,请修改!"; the rest is empty then
    QHash<EventGroup, PlaceScoring> cells;
    QStringList unscoredPairs; // event and group joined without a blank
    QString summary;           // the message shown when the confirm completes
};

// Builds the confirm over the current lists; the first stored row of a pair decides. Codes are compared
// as they are, quotes included.
ScoringConfirm confirmScoring(const MeetLists& lists, const std::vector<ScoringRuleRow>& rows);

// How many unscored pairs the summary names one by one; the rest are counted.
constexpr int summaryPairLimit = 40;

// Makes the confirm the rules in force: PointsTable laid out from its cells, ScoringConfirmed set, the
// cells kept for later layouts.
void acceptScoring(MeetLists& lists, const ScoringConfirm& confirm);

// Lays PointsTable out again for the lists as they stand now, from the rules in force; nothing happens
// before the first accepted confirm (MeetLists::relayPointsTable).
void relayPointsTable(MeetLists& lists);

// Forgets the program's rules in force (a new program run in tests).
void forgetConfirmedScoring();

} // namespace setup
