#pragma once

// The scoring rules of 计分值表: reading a ScoringString ("9/7/6/5/4/3/2/1/") and the confirm that takes the
// stored rules for the meet lists. The scoring-rules window confirms through it, and the owner of the
// meet's data reads the stored rules through it at start, so a table the confirm would refuse is never in
// force.
//
// Confirmed points are kept by event and group code, so a group moved up or an event added since the
// confirm never reads another pair's points: a pair the confirm did not know reads as without scoring.

#include "meet/MeetLists.h"
#include "platform/vb/Variant.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace meet {

// The most points a place can earn: far beyond any scale in use (36/28/… is the largest preset), and a
// bound that keeps a damaged string ("99999", "1e309") from being taken as the rules.
constexpr int maxPlacePoints = 999;

// A scoring string read: the number of "/" and the points of places 1 to maxScoringPlaces (meet/MeetLists.h).
// A string is refused when it names more than maxScoringPlaces places (tooManyPlaces: their number), when a
// value is empty (a leading "/" or "//": emptyPlace), when a value is anything but a whole number from 0 to
// maxPlacePoints (blanks around it allowed), or when text that belongs to no place follows the last "/":
// badPiece then holds the piece as it stands and badPlace its place (the place after the last for text after
// the last "/").
struct ScoringRead {
    PlaceScoring cell;
    int emptyPlace = 0; // 1-based place of the first empty value, 0 when none
    int badPlace = 0;   // 1-based place of the first value that is no number of points, 0 when none
    QString badPiece;
    int tooManyPlaces = 0; // the number of "/" when beyond maxScoringPlaces, 0 otherwise
    bool refused() const { return emptyPlace != 0 || badPlace != 0 || tooManyPlaces != 0; }
};
ScoringRead readScoringString(const QString& scoring);

// One stored row of 计分值表, in stored order.
struct ScoringRuleRow {
    vb::Variant event;
    vb::Variant group;
    vb::Variant scoring;
};

// What the scoring confirm says of 计分值表 with no rows: there is nothing to confirm.
inline const QString emptyScoringTableMessage =
    QStringLiteral("本表所列的项目数=0，请处理！建议[关闭]后再打开。");

// The outcome of a confirm: either the refusal of one pair's string (or of an empty table), or the cells of
// every pair of the lists that scores and the pairs without scoring in list order.
struct ScoringConfirm {
    QString refusal; // "跳高 少年男子组的计分设置有误,请修改!"; the rest is empty then
    bool emptyTable = false; // refused because the table has no rows
    QHash<EventGroup, PlaceScoring> cells;
    QStringList unscoredPairs; // event and group joined without a blank
    QString summary;           // the message shown when the confirm completes
};

// Builds the confirm over the lists; the first stored row of a pair decides. Codes are compared as they
// are, quotes included.
ScoringConfirm confirmScoring(const MeetLists& lists, const std::vector<ScoringRuleRow>& rows);

// The confirm of the stored table: refused with emptyScoringTableMessage when it has no rows, else
// confirmScoring.
ScoringConfirm confirmStoredScoring(const MeetLists& lists, const std::vector<ScoringRuleRow>& rows);

// How many unscored pairs the summary names one by one; the rest are counted.
constexpr int summaryPairLimit = 40;

} // namespace meet
