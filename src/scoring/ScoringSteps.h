#pragma once

// The five scoring steps of the athletes' results window and its 清除成绩, each a plain procedure over the
// shared entries recordset, what it reads of the meet (the program's meet lists among it), and the asking of
// the window. Every step computes its values in memory and writes them only when it runs to its end: a
// refusal, a No or a failure leaves the entries and their pending batch as they were (a sort the step set
// stays), save step 3's at lanes it cannot give (below). Every step commits the batch at its end.

#include "scoring/ScoringData.h"

#include <QString>

#include <functional>
#include <vector>

namespace ui {
class Asking;
}
namespace meet {
struct MeetLists;
}

namespace scoring {

enum class StepEnd {
    Refused,      // stopped before touching anything (a message said why)
    Stopped,      // stopped on the way: nothing written, the sort the step set stays
    Unplaced,     // step 3 at lanes it cannot give: their entries' credits emptied and committed, no more
    Done,         // ran to its end (committed where the step commits)
    CommitFailed, // ran to its end, the commit refused: everything pending, no closing message
};

// The sorts the steps leave on the entries.
inline const QString nameEventSort = QStringLiteral("姓名,项目码");
inline const QString eventGroupSort = QStringLiteral("项目码,组码");

// Step 1 "1.填写全能成绩并累计全能分": 全能成绩 and 全能分 of the combined-event sub-entries from their
// sub-event's heats, whatever round they were drawn as, the sum of 全能分 into each combined total entry
// (by the lists' combined events) from its own pupil's sub-entries (meet::rowsByPupil: namesakes of another
// class or sex are summed apart); 总分 0 everywhere. A total entry that is nobody's, or of which no sub-entry
// is its pupil's while a namesake's are there, stops the step saying what tells them apart. Its closing
// message names every sub-event and group for which no heat gave a result, and every athlete whose total was
// summed without a result in one of the sub-events. A lane that fits more than one sub-entry (meet::LaneFit:
// two pupils of one name its code does not tell apart) stops the step naming it and them before anything is
// written.
StepEnd combinedResults(ado::Recordset& entries, const Finals& finals, const meet::MeetLists& lists,
                        ui::Asking& asking);

// Step 2 "2.按全能分计算得分": places and points of the combined total entries, placed per event and group by
// their rounded 全能分 (meet::placesAmong: two sharing 2nd, the next is 4th), the points from the lists'
// scoring rules, those sharing a place sharing the points of the places they fill (meet::MeetLists::
// pointsFor). Stored when it ends.
StepEnd combinedPlaces(ado::Recordset& entries, const meet::MeetLists& lists, ui::Asking& asking);

// Step 3 "3.填写非全能项最后成绩名次得分": 最后成绩, 名次 and 得分 of the ordinary entries from the one final
// of their event and group (a place read by meet::readPlace, stored in its one form), the points from the
// lists' scoring rules, the athletes of the final sharing a place sharing the points of the places they
// fill (meet::PlaceScoring::sharedPoints). Refused while the rules are not
// confirmed; once they are, `goingAhead` runs (the window shows the main window's heats as stored) before
// anything else is looked at. Every final it scores is judged as 校核 judges a heat first: a lane with a
// result and no place, or places that no longer fit the results, stop the step naming each final and lane
// (and the lane's athlete) before anything is written. Before all that, a lane of a final that fits more
// than one entry, or two lanes of one final fitting one (meet::LaneFit), stop the step naming them with the
// entries they fit: those entries' 最后成绩, 名次, 得分, 记录, 奖牌, 加分 and 总分 of an earlier run are
// emptied and committed (StepEnd::Unplaced), nothing else is written, so step 5 and the team totals add up no
// place the step could not renew. Its closing names each event group whose entries held a result, place or
// points and that has no final now: it empties them.
StepEnd finalResults(ado::Recordset& entries, const Finals& finals, const meet::MeetLists& lists,
                     ui::Asking& asking, const std::function<void()>& goingAhead = {});

// One standing record of 历史记录.
struct StandingRecord {
    QString event, group; // as stored
    vb::Variant record;
};

// Step 4 "4.破记录加分和奖牌": medals, record marks and record bonuses. A record is broken by a larger or a
// smaller result as the lists' capacity of the event says (项目 as the caller read it afresh), and equalled
// by the same value; when the lists count no events the step stops after its question with "项目表为空！".
// The medals go by place, 金牌 to place 1, 银牌 to 2, 铜牌 to 3 (after a shared first there is no silver),
// whatever 历史记录 holds: without a row holding a record (blank or "0" is none) it asks no bonus scheme,
// marks no record and says so at its end. A race result below one second is named right after the question
// and nothing is given: it would take gold, "破" and the bonus by a slip. So is every entry with a result
// and no place, with the heat and lane of its final among `finals`: it would go without its medal.
StepEnd recordsAndMedals(ado::Recordset& entries, const std::vector<StandingRecord>& records,
                         const Finals& finals, const meet::MeetLists& lists, ui::Asking& asking);
// The records of a recordset over 历史记录, in its order.
std::vector<StandingRecord> readRecords(const ado::Recordset& records);

// Step 5 "5.计算总分": 总分 = 得分 + 加分, the halves and thirds of shared places kept.
StepEnd totals(ado::Recordset& entries, ui::Asking& asking);

// 清除成绩: the nine result columns of every entry to 0 or empty text, then the commit.
StepEnd clearResults(ado::Recordset& entries, ui::Asking& asking);

// The texts the steps show.
namespace text {
inline const QString scoringNotConfirmed =
    QStringLiteral("尚未确定计分规则，请先打开“计分规定”菜单并在“设定计分规则”窗口里做相应的确认处理！");
inline const QString heatsEmpty = QStringLiteral("比赛进程表为空！");
// What step 3 did at lanes it cannot give, in the message naming them.
inline const QString sharedLanesUnplaced =
    QStringLiteral("本步骤只清空了这些运动员原有的最后成绩、名次、得分、记录、奖牌、加分和总分，其余未进行");
inline const QString entriesEmpty = QStringLiteral("运动员表为空！");
inline const QString clearQuestion =
    QStringLiteral("本操作将表内的“全能成绩”“全能分”“最后成绩”“名次”“得分”“加分”“记录”“奖牌”“总分”共9个栏目的"
                   "所有数据清空（零）,继续吗？");
inline const QString recordsQuestion =
    QStringLiteral("提示：电脑判定是否破记录是以第一名成绩和该项历史记录值为依据进行比较的，‘比大’  还是 "
                   "‘比小’是按照所输入的项目表内的‘小组容量’值来确定的。如小组容量为0值则按田赛处理进行‘大于"
                   "记录则为破记录’，如小组容量为非0值，则按径赛处理进行‘小于记录则为破记录’!"
                   "假如800米以上等径赛项目在编排检录表时是按不分组处理已输入为0值，则现在进行破记录加分之前"
                   "请重新打开项目输入表，将其小组容量改为非0值。继续吗？");
inline const QString schemePrompt =
    QStringLiteral("可以选择三种方案给破记录运动员加分：方案1：加分为统一的分值并自动完成；方案2：加分为自身"
                   "得分的倍值并自动完成；方案3：逐个项目按记录值不同指定加分。选方案1 "
                   "输入“1”，选方案2输入“2”，选方案3输入“3” 请选择输入。");
inline const QString uniformBonusPrompt =
    QStringLiteral("请输入给破记录的运动员加分的统一分值：（如果加分值不统一，则请先输入一个统一的基本值完成"
                   "本操作，之后在加分栏再自行输入加分值。自行输入前可以先做排序以便于操作）");
// Step 4's end when no row of 历史记录 holds a record: the medals are given, no result was compared with a
// record.
inline const QString medalsWithoutRecords = QStringLiteral(
    "第四步操作结束！\n\n历史记录表为空！本次没有与任何记录进行比较，未标定破记录和加分，只标定了"
    "奖牌。如需判定破记录，请在历史记录窗口填好记录后，再重新进行本步骤的操作。");
inline const QString factorPrompt =
    QStringLiteral("请输入给破记录的运动员加分的分值：（如果加分为得分的1倍，则请输入1。2倍则输入2，类推：");
} // namespace text

} // namespace scoring
