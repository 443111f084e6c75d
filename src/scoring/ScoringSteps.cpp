#include "scoring/ScoringSteps.h"

#include "db/TableRecords.h"
#include "meet/EventCode.h"
#include "meet/LaneFit.h"
#include "meet/MeetLists.h"
#include "meet/Places.h"
#include "meet/Points.h"
#include "meet/Pupils.h"
#include "meet/ResultText.h"
#include "platform/ado/Collation.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "platform/vb/SkippedSteps.h"
#include "resultsdesk/HeatPlaces.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

using namespace Qt::StringLiterals;

namespace scoring {

namespace {

// A lane's result in seconds or metres; a text that is no result is told, naming the final, the lane and
// the text, and the step stops before it writes anything.
std::optional<double> laneResult(const FinalRow& final, int lane, ui::Asking& asking) {
    try {
        return final.resultOf(lane);
    } catch (const vb::Error& e) {
        asking.tell(e.description());
        return std::nullopt;
    }
}

bool finish(ado::Recordset& entries, ui::Asking& asking, const QString& closing) {
    if (!commitEntries(entries, asking)) return false;
    asking.tell(closing);
    return true;
}

StepEnd committed(ado::Recordset& entries, ui::Asking& asking, const QString& closing) {
    return finish(entries, asking, closing) ? StepEnd::Done : StepEnd::CommitFailed;
}

// The refusals that follow the first check of steps 1 and 3: 比赛进程 or the entries without rows.
bool heatsAndEntriesHaveRows(const Finals& finals, const ado::Recordset& entries, ui::Asking& asking) {
    if (finals.noHeats()) {
        asking.tell(text::heatsEmpty);
        return false;
    }
    if (entries.recordCount() == 0) {
        asking.tell(text::entriesEmpty);
        return false;
    }
    return true;
}

// A lane that fits more than one entry would give one pupil's result to two: the step names each such
// lane with the entries it fits and writes nothing (false then).
bool noLaneShared(const LaneOwners& owners, ui::Asking& asking) {
    const QStringList shared = owners.sharedLines();
    if (shared.isEmpty()) return true;
    asking.tell(meet::sharedLanesMessage(shared, u"本步骤未进行"_s, u"再重新进行本步骤的操作"_s));
    return false;
}

// ---- step 1 ----

const QString inFinal = u"进入决赛的"_s;
const QString notInFinal = u"未进入决赛的"_s;
const QString noFinal = u"因本项未进行决赛， "_s;

// Whether the athlete stands in a heat of a sub-entry: each heat's eight names joined, searched for the
// name anywhere in them.
QString finalStatus(const Finals& finals, const EntryRow& row, const QString& followed) {
    const std::span<const FinalRow* const> rows = finals.of(row.trimmedEvent(), row.trimmedGroup());
    if (rows.empty()) return noFinal;
    for (const FinalRow* f : rows) {
        QString joined;
        for (const FinalLane& lane : f->lanes)
            joined += lane.name.text();
        if (joined.contains(followed)) return inFinal;
    }
    return notInFinal;
}

// Every entry's 全能成绩, 全能分 and 总分 to 0 before step 1 fills them.
void clearCombined(EntryRows& rows) {
    for (EntryRow& row : rows.rows()) {
        row.combinedResult = 0.0;
        row.combinedPoints = 0.0;
        row.total = 0.0;
        row.touched = true;
    }
}

enum class SubEntries { None, Read, Stopped };

// An event or sub-event of one group, as the messages name it: "三项%100米 甲组".
struct SubEventGroup {
    QString event, group; // trimmed
    bool operator<(const SubEventGroup& o) const {
        int c = ado::compareTexts(event, o.event);
        if (c == 0) c = ado::compareTexts(group, o.group);
        if (c != 0) return c < 0;
        // Texts the collation cannot tell apart stay apart.
        return std::tie(event, group) < std::tie(o.event, o.group);
    }
};

// 全能成绩 and 全能分 of every sub-entry from its lane of the heats of its code and group (the lane's result
// and place, whatever round the heat was drawn as); None when the table holds no sub-entry, Stopped when a
// lane's result is no result (told). `unscored` gets each sub-event and group of the entries for which no
// heat gave anyone a result, in code and group order: their points would be summed as 0.
SubEntries readSubEntryResults(EntryRows& rows, const Finals& finals, std::vector<SubEventGroup>& unscored,
                               ui::Asking& asking) {
    LaneOwners::HeatsOf heats(size_t(rows.size()));
    for (int i = 0; i < rows.size(); ++i) {
        const QString& code = rows[i].trimmedEvent();
        if (meet::isSubEntry(code)) heats[size_t(i)] = finals.of(code, rows[i].trimmedGroup());
    }
    const LaneOwners owners(finals, rows.rows(), heats);
    if (!noLaneShared(owners, asking)) return SubEntries::Stopped;
    // Each sub-event and group once, in the order first met, with whether a heat gave anyone a result.
    std::vector<std::pair<SubEventGroup, bool>> scored;
    QHash<std::pair<QString, QString>, size_t> scoredAt;
    for (int i = 0; i < rows.size(); ++i) {
        EntryRow& row = rows[i];
        const QString& code = row.trimmedEvent();
        if (!meet::isSubEntry(code)) continue;
        const QString& group = row.trimmedGroup();
        auto at = scoredAt.constFind({code, group});
        if (at == scoredAt.cend()) {
            at = scoredAt.insert({code, group}, scored.size());
            scored.push_back({{code, group}, false});
        }
        const size_t slot = *at;
        for (const auto& [f, k] : owners.lanesOf(i)) {
            const FinalLane& lane = f->lanes[size_t(k - 1)];
            if (lane.result.isNull()) continue;
            const std::optional<double> result = laneResult(*f, k, asking);
            if (!result) return SubEntries::Stopped;
            row.combinedResult = *result;
            row.combinedPoints = vb::val(vb::trim(lane.place.text()));
            if (*result != 0.0) scored[slot].second = true;
        }
    }
    for (const auto& [subEvent, anyResult] : scored)
        if (!anyResult) unscored.push_back(subEvent);
    // In code and group order, as the messages list them.
    std::sort(unscored.begin(), unscored.end());
    return scored.empty() ? SubEntries::None : SubEntries::Read;
}

// A sub-entry summed into its athlete's total without a result of its own.
struct SubEntryWithoutResult {
    SubEventGroup subEvent;
    QString name; // trimmed
};

// Step 1's closing message, naming the sub-events whose 全能分 were summed as 0 for want of results, and
// each athlete summed over the other sub-events for want of a result in one (of a sub-event named before
// only there).
QString combinedClosing(const std::vector<SubEventGroup>& unscored,
                        const std::vector<SubEntryWithoutResult>& withoutResult) {
    QString closing = u"第一步操作结束！"_s;
    if (!unscored.empty()) {
        vb::SkippedSteps names;
        for (const SubEventGroup& s : unscored)
            names.note(meet::lanePlace(s.event, s.group, {}, {}, 0), QString());
        closing += u"\n\n"_s + names.report(u"以下全能子项在主席台统计表中找不到成绩，其全能分按0累计："_s) +
                   u"\n请在主席台统计表中补上这些子项的成绩和评分，再重新进行本步骤的操作。"_s;
    }
    vb::SkippedSteps athletes;
    for (const SubEntryWithoutResult& a : withoutResult) {
        const bool named = std::any_of(unscored.begin(), unscored.end(), [&a](const SubEventGroup& s) {
            return s.event == a.subEvent.event && s.group == a.subEvent.group;
        });
        if (!named)
            athletes.note(meet::lanePlace(a.subEvent.event, a.subEvent.group, {}, {}, 0) + u' ' + a.name, {});
    }
    if (!athletes.isEmpty())
        closing += u"\n\n"_s +
                   athletes.report(u"以下运动员的全能子项没有成绩，其全能分只累计了其余子项："_s) +
                   u"\n如是漏录，请在主席台统计表中补上其成绩和评分，再重新进行本步骤的操作。"_s;
    return closing;
}

// The sub-events a combined total entry expects, trimmed, each between "%": "%100米%跳远%".
QString expectedSubEvents(const meet::CombinedEventDef& def) {
    QString expected = u"%"_s;
    for (int s = 1; s <= def.SubEventCount; ++s)
        expected += vb::trim(def.SubEventCodes[size_t(s)]) + u'%';
    return expected;
}

// A pupil as step 1's refusals name him, with a note beside his sex: "五年级二班 王浩（男，单位不同）".
QString pupilText(const meet::Pupil& p, const QString& note = {}) {
    QStringList said;
    if (p.sex != meet::Sex::Neither) said << meet::sexLabel(p.sex);
    if (!note.isEmpty()) said << note;
    return p.unit + u' ' + p.name + (said.isEmpty() ? QString() : u"（"_s + said.join(u"，"_s) + u'）');
}

// Whether a code is a sub-entry of the combined event `totalCode` (trimmed).
bool isSubEntryOf(const QString& code, const QString& totalCode) {
    return meet::isSubEntry(code) && vb::trim(meet::combinedOf(code)) == totalCode;
}

// Why the total entry at `at` (a place in the name and code order, as `pupils` and `order` are), of which
// no sub-entry is its pupil's, cannot be summed: its row is nobody's, or the sub-entries of its event under
// its name are namesakes', named with what tells them apart (unit, sex), so the teacher sees that they were
// not given to him. Follows "… 全能项没有展开子项！"; "" when neither is so: his sub-entries are missing, as
// step 1 asks.
QString whyNotSummed(EntryRows& rows, const std::vector<meet::RowPupil>& pupils,
                     const std::vector<int>& order, size_t at) {
    const meet::RowPupil& who = pupils[at];
    const QString& totalCode = rows[order[at]].trimmedEvent();
    if (who.pupil.name.isEmpty()) return u"\n该全能报名的姓名为空，不知是谁的报名。"_s;
    if (who.eitherOfTwo)
        return u"\n该全能报名没有填写性别，而 "_s + who.pupil.unit + u' ' + who.pupil.name +
               u" 有男有女，不能确定是谁的报名。请在报名表中填写其性别，再重新进行本步骤的操作。"_s;
    QStringList namesakes;
    for (size_t j = 0; j < pupils.size(); ++j) {
        const meet::RowPupil& other = pupils[j];
        if (other.pupil.name != who.pupil.name || !isSubEntryOf(rows[order[j]].trimmedEvent(), totalCode))
            continue;
        QString differs;
        if (other.eitherOfTwo)
            differs = u"没有填写性别，不能确定是谁的"_s;
        else if (other.pupil.unit != who.pupil.unit && other.pupil.sex != who.pupil.sex)
            differs = u"单位和性别不同"_s;
        else if (other.pupil.unit != who.pupil.unit)
            differs = u"单位不同"_s;
        else
            differs = u"性别不同"_s;
        const QString line = pupilText(other.pupil, differs);
        if (!namesakes.contains(line)) namesakes << line;
    }
    if (namesakes.isEmpty()) return {};
    return u"\n"_s + pupilText(who.pupil) + u" 在报名表中没有 "_s + totalCode +
           u" 的子项报名；以下同名运动员的子项报名不是他的，不能累计到他的全能分：\n"_s +
           namesakes.join(u'\n') +
           u"\n请在报名表中改正这些报名的单位或性别，或为他扩展子项报名，再重新进行本步骤的操作。"_s;
}

// The sub-entries of the total entry at order[first]: the rows of its pupil (meet::rowsByPupil over the
// name and code order, `his`) that follow it, one per sub-event of its combined event; a namesake's rows,
// of another class or sex, are never among them, wherever they sort. A code that is none of the event's
// sub-events, a sub-entry in its final without a result and sub-events never found are asked about; each
// sub-entry without a result goes to `withoutResult`; each row taken is marked in `taken`. The sum of
// their 全能分, nullopt when the step stops.
std::optional<double> sumSubEntries(EntryRows& rows, const std::vector<int>& order, size_t first,
                                    std::span<const size_t> his, const meet::CombinedEventDef& def,
                                    const Finals& finals, std::vector<SubEntryWithoutResult>& withoutResult,
                                    std::vector<bool>& taken, ui::Asking& asking) {
    QString expected = expectedSubEvents(def);
    const QString followed = rows[order[first]].trimmedName();
    double points = 0;
    size_t last = first;
    auto next = std::upper_bound(his.begin(), his.end(), first);
    for (int n = 0; n < def.SubEventCount && next != his.end(); ++n, ++next) {
        last = *next;
        taken[last] = true;
        const EntryRow& sub = rows[order[last]];
        const QString status = finalStatus(finals, sub, followed);
        const QString subCode = sub.trimmedEvent();
        const QString key = meet::isSubEntry(subCode) ? u"%"_s + meet::subEventOf(subCode) + u'%' : QString();
        if (!key.isEmpty() && expected.contains(key)) {
            expected.replace(key, u"%"_s);
            if (isNoneOrZero(sub.combinedResult))
                withoutResult.push_back({{subCode, sub.trimmedGroup()}, followed});
        } else if (!asking.ask(status + u' ' + meet::textOf(sub.name) + u" 所报全能项目 "_s + subCode +
                               u" 不属于全能子项，继续吗？"_s)) {
            return std::nullopt;
        }
        if (status == inFinal && isNoneOrZero(sub.combinedResult) &&
            !asking.ask(status + u' ' + followed + u" 所报全能项目的子项 "_s + subCode +
                        u" 尚无成绩!继续吗？"_s))
            return std::nullopt;
        if (!sub.combinedPoints.isNull()) points += sub.combinedPoints.number();
    }
    // Also when his rows end before every sub-event was seen: the user decides, never a silent 0.
    if (expected != u"%"_s && !asking.ask(meet::textOf(rows[order[last]].name) + u" 应报全能子项"_s +
                                          expected + u"在表内未找到，继续吗？"_s))
        return std::nullopt;
    return points;
}

// Each combined total entry's 全能分: the sum of its pupil's sub-entries', whose codes begin with the
// total's code and "%". A total entry that is nobody's, or of which no sub-entry is its pupil's while a
// namesake's are there, stops the step saying why. False when the step stops.
bool sumCombinedTotals(EntryRows& rows, const Finals& finals, const meet::MeetLists& lists,
                       std::vector<SubEntryWithoutResult>& withoutResult, ui::Asking& asking) {
    const std::vector<int> order = rows.sortedBy(nameEventSort);
    // Read in the name and code order: the rows of each pupil in that order.
    const std::vector<meet::RowPupil> pupils = meet::pupilsOf(meet::entryRows(rows.recordset()));
    const meet::RowsByPupil byPupil = meet::rowsByPupil(pupils);
    std::vector<bool> taken(order.size(), false);
    for (size_t i = 0; i < order.size(); ++i) {
        if (taken[i]) continue;
        EntryRow& total = rows[order[i]];
        if (!total.event) {
            asking.tell(u"项目码不能为空!,请检查运动员："_s + meet::textOf(total.name));
            return false;
        }
        const QString totalCode = total.trimmedEvent();
        if (!meet::isCombined(totalCode)) continue;
        const int k = lists.combinedEventIndex(totalCode);
        if (k == 0) {
            asking.tell(meet::textOf(total.name) + totalCode +
                        u" 全能项目尚未确认.请打开项目表检查并确认是否有此项目。"_s);
            return false;
        }
        const int pupil = byPupil.pupilOf[i];
        const std::span<const size_t> his =
            pupil == meet::RowsByPupil::nobody ? std::span<const size_t>() : byPupil.rowsOf(pupil);
        if (std::none_of(his.begin(), his.end(),
                         [&](size_t j) { return isSubEntryOf(rows[order[j]].trimmedEvent(), totalCode); }))
            if (const QString why = whyNotSummed(rows, pupils, order, i); !why.isEmpty()) {
                asking.tell(total.trimmedName() + u" 全能项没有展开子项！"_s + why);
                return false;
            }
        const std::optional<double> sum = sumSubEntries(rows, order, i, his, lists.CombinedEvents[size_t(k)],
                                                        finals, withoutResult, taken, asking);
        if (!sum) return false;
        total.combinedPoints = *sum;
    }
    return true;
}

} // namespace

StepEnd combinedResults(ado::Recordset& entries, const Finals& finals, const meet::MeetLists& lists,
                        ui::Asking& asking) {
    if (lists.CombinedEventCount() == 0) {
        asking.tell(u"当前项目数为0,请打开项目表进行确定."_s);
        return StepEnd::Refused;
    }
    if (!heatsAndEntriesHaveRows(finals, entries, asking)) return StepEnd::Refused;

    EntryRows rows(entries);
    clearCombined(rows);
    std::vector<SubEventGroup> unscored;
    const SubEntries read = readSubEntryResults(rows, finals, unscored, asking);
    if (read == SubEntries::Stopped) return StepEnd::Stopped;
    if (read == SubEntries::None) {
        asking.tell(u"表中未发现全能项目的子项报名，请在报名表内进行检查和扩展子项报名！"_s);
        return StepEnd::Stopped;
    }
    std::vector<SubEntryWithoutResult> withoutResult;
    if (!sumCombinedTotals(rows, finals, lists, withoutResult, asking)) return StepEnd::Stopped;

    rows.write(CombinedResult | CombinedPoints | Total);
    return committed(entries, asking, combinedClosing(unscored, withoutResult));
}

// ---- step 2 ----

namespace {

QString describeRow(const EntryRow& row) {
    return meet::textOf(row.name) + u"（项目 "_s + meet::textOf(row.event) + u"，组 "_s +
           meet::textOf(row.group) + u'）';
}

} // namespace

StepEnd combinedPlaces(ado::Recordset& entries, const meet::MeetLists& lists, ui::Asking& asking) {
    if (!lists.ScoringConfirmed) {
        asking.tell(text::scoringNotConfirmed);
        return StepEnd::Refused;
    }
    if (entries.recordCount() == 0) return StepEnd::Refused;

    // Only the combined total entries take places here; an entry without 项目码 stops the step.
    EntryRows rows(entries, CombinedPoints, [](const vb::Variant& event) {
        return event.isMissing() || meet::isCombined(event.isText() ? event.rawText() : event.text());
    });
    const std::vector<int> order = rows.sortedBy(eventGroupSort);

    struct Member {
        int row;
        int16_t value;
    };
    std::vector<std::vector<Member>> blocks;
    QString currentKey;
    bool open = false;
    for (int idx : order) {
        if (idx < 0) continue;
        const EntryRow& row = rows[idx];
        QString cause;
        if (!row.event) cause = u"项目码为空："_s;
        if (cause.isEmpty() && !meet::isCombined(row.trimmedEvent())) continue;
        if (cause.isEmpty() && !row.group) cause = u"组码为空："_s;
        if (cause.isEmpty() && row.combinedPoints.isNull()) cause = u"全能分为空："_s;
        int16_t value = 0;
        if (cause.isEmpty()) {
            try {
                value = vb::cint(row.combinedPoints.number());
            } catch (const vb::Error&) {
                cause = u"全能分超出 -32768 到 32767："_s;
            }
        }
        if (!cause.isEmpty()) {
            asking.tell(u"过程中出错！"_s + cause + describeRow(row));
            return StepEnd::Stopped;
        }
        const QString key = row.trimmedEvent() + row.trimmedGroup();
        if (!open || key != currentKey) {
            blocks.emplace_back();
            currentKey = key;
            open = true;
        }
        blocks.back().push_back({idx, value});
    }

    for (const std::vector<Member>& block : blocks) {
        std::vector<double> totals;
        totals.reserve(block.size());
        for (const Member& m : block)
            totals.push_back(m.value);
        const std::vector<int16_t> places = meet::placesAmong(totals, meet::RankOrder::LargestFirst);
        for (size_t m = 0; m < block.size(); ++m) {
            const int place = places[m];
            EntryRow& row = rows[block[m].row];
            row.touched = true;
            // A total of 0 takes no place, and below the eighth place nothing of an earlier run stays: a
            // rerun gives what a first run gives.
            if (place == 0 || place > 8) {
                row.place = QString();
                row.points = 0.0;
                row.finalResult = 0.0;
                continue;
            }
            row.place = meet::placeText(place);
            const auto sharing = std::count(places.begin(), places.end(), places[m]);
            row.points = lists.pointsFor(row.trimmedEvent(), row.trimmedGroup(), place, int(sharing));
            row.finalResult = row.combinedPoints;
        }
    }

    rows.write(Place | Points | FinalResult);
    // Stored at once, as every step stores its work: a later "否" to saving the table loses nothing.
    return committed(entries, asking, u"第二步操作结束！"_s);
}

// ---- step 3 ----

namespace {

// A lane of a final, for the messages: where it stands, and whose and what it holds.
QString describeLane(const FinalRow& final, int lane) {
    const FinalLane& l = final.lanes[size_t(lane - 1)];
    const QString name = vb::trim(l.name.text());
    const QString code = vb::trim(l.code.text());
    QString what = meet::lanePlace(final.event, final.group, final.round, final.heatNumber, lane) + u"："_s;
    what += name.isEmpty() ? u"姓名为空"_s : u"姓名 "_s + name;
    if (!code.isEmpty()) what += u"，编码 "_s + code;
    return what + u"，成绩 "_s + vb::trim(l.result.text());
}

// The lanes with a result in the finals step 3 scores (neither combined events nor their sub-events)
// that no entry took: no athlete of the event and group has the lane's name. Told at the step's end,
// since their results reach nobody's 最后成绩.
// The lanes some entry took, by a final's place among the finals' rows and the lane from 1.
using OwnedLanes = std::vector<std::array<bool, 9>>;

QString unownedLanesMessage(const Finals& finals, const OwnedLanes& owned) {
    vb::SkippedSteps lanes;
    for (const FinalRow& f : finals.rows()) {
        const QString code = vb::trim(f.event);
        if (meet::isSubEntry(code) || meet::isCombined(code)) continue;
        for (int k = 1; k <= int(f.lanes.size()); ++k) {
            if (owned[size_t(&f - finals.rows().data())][size_t(k)]) continue;
            const meet::ResultReading& result = f.lanes[size_t(k - 1)].read.result;
            if (!result.isValue() || result.value == 0) continue;
            lanes.note(describeLane(f, k), QString());
        }
    }
    if (lanes.isEmpty()) return {};
    return u"\n\n"_s +
           lanes.report(
               u"以下决赛成绩在本项目本组的报名中找不到其运动员（按姓名查找），没有填入运动员成绩表："_s) +
           u"\n请在主席台统计表中改正或补上姓名（只有编码时可用“转换”菜单按编码转换姓名和单位），"
           u"再重新进行本步骤的操作。"_s;
}

// What the check of a final's places quotes of it.
class FinalTexts final : public resultsdesk::HeatTexts {
public:
    explicit FinalTexts(const FinalRow& final) : m_final(final) {}
    QString heat() const override {
        return meet::lanePlace(m_final.event, m_final.group, m_final.round, m_final.heatNumber, 0);
    }
    Lane lane(int lane) const override {
        const FinalLane& l = m_final.lanes[size_t(lane - 1)];
        return {l.result.text(), l.place.text(), l.name.text()};
    }

private:
    const FinalRow& m_final;
};

// Where a final's places do not fit its results, by the rule 校核 judges a heat by (placeContradictions, in
// its event's order, each lane's athlete named): a lane with a result and no place, or a place a result
// corrected after the heat was placed no longer fits. Step 3 would score such places as they stand (a
// medal, points), or pass the athlete over. Each final is judged from its lanes as they were read, and
// named with its findings, in table order; "" when every place fits. A final whose places cannot be
// judged, its event's order unknown or a result that is no result, is told alone, as the step tells such
// a result.
QString placesNotFitting(const Finals& finals, const std::vector<bool>& scored,
                         const meet::MeetLists& lists) {
    QStringList named;
    std::array<resultsdesk::LaneReading, 8> lanes;
    for (size_t at = 0; at < finals.rows().size(); ++at) {
        if (!scored[at]) continue;
        const FinalRow& f = finals.rows()[at];
        for (size_t k = 0; k < lanes.size(); ++k)
            lanes[k] = f.lanes[k].read;
        const FinalTexts texts(f);
        QStringList findings;
        try {
            findings = resultsdesk::placeContradictions(lanes, meet::resultOrder(lists, f.event), texts);
        } catch (const vb::Error& e) {
            return e.description();
        }
        if (!findings.isEmpty()) named << texts.heat() + u"：\n"_s + findings.join(u'\n');
    }
    if (named.isEmpty()) return {};
    return u"以下决赛的名次与成绩不符，本步骤未进行：\n"_s + named.join(u'\n') +
           u"\n请在主席台统计表中改正这些名次（“校核”也会指出它们），再重新进行本步骤的操作。"_s;
}

// How many athletes of a final share a place: its lanes with that place and a result.
int placedAlike(const FinalRow& final, int place) {
    int sharing = 0;
    for (const FinalLane& lane : final.lanes) {
        if (lane.read.place == place && !lane.read.result.isMissing()) ++sharing;
    }
    return sharing;
}

// The event groups whose entries hold a result, place or points of an earlier run while 比赛进程 now holds
// no final of theirs (a final row deleted by mistake): step 3 empties those, so its closing names each
// group with the number of its entries emptied, in code and group order; "" when there is none.
QString withoutFinalMessage(const std::map<SubEventGroup, int>& emptied) {
    if (emptied.empty()) return {};
    vb::SkippedSteps groups;
    for (const auto& [group, count] : emptied)
        groups.note(meet::lanePlace(group.event, group.group, {}, {}, 0) + u"（"_s + QString::number(count) +
                        u" 人）"_s,
                    QString());
    return u"\n\n"_s +
           groups.report(u"以下项目组的报名原有成绩，主席台统计表中却已没有其决赛行，这些运动员的最后成绩、"
                         u"名次和得分已清空："_s) +
           u"\n如是误删了决赛行，请在主席台统计表中补回该组的决赛，再重新进行本步骤的操作。"_s;
}

// Whether an entry holds something of an earlier step 3: a final result, a place or points.
bool holdsScore(const EntryRow& row) {
    return !isNoneOrZero(row.finalResult) || !vb::trim(row.place.text()).isEmpty() ||
           !isNoneOrZero(row.points);
}

// The entries of the lanes that fit more than one of them, or of two lanes of one heat, cannot be given
// those lanes' places. What an earlier run credited them (a meet scored before such namesakes were told
// apart) would stay, and step 5 and the team totals would add it up: their result, place, points, record
// mark, medal, bonus and total are emptied and stored, nothing else is written, and the lanes are named.
StepEnd unplaceSharedEntries(ado::Recordset& entries, EntryRows& rows, const LaneOwners& owners,
                             const QStringList& shared, ui::Asking& asking) {
    for (const int i : owners.sharedEntries()) {
        EntryRow& row = rows[i];
        row.finalResult = 0.0;
        row.place = QString();
        row.points = 0.0;
        row.record = QString();
        row.medal = QString();
        row.bonus = 0.0;
        row.total = 0.0;
        row.touched = true;
    }
    rows.write(FinalResult | Place | Points | Record | Medal | Bonus | Total);
    if (!commitEntries(entries, asking)) return StepEnd::CommitFailed;
    asking.tell(meet::sharedLanesMessage(shared, text::sharedLanesUnplaced, u"再重新进行本步骤的操作"_s));
    return StepEnd::Unplaced;
}

} // namespace

StepEnd finalResults(ado::Recordset& entries, const Finals& finals, const meet::MeetLists& lists,
                     ui::Asking& asking, const std::function<void()>& goingAhead) {
    if (!lists.ScoringConfirmed) {
        asking.tell(text::scoringNotConfirmed);
        return StepEnd::Refused;
    }
    if (goingAhead) goingAhead();
    if (!heatsAndEntriesHaveRows(finals, entries, asking)) return StepEnd::Refused;

    EntryRows rows(entries);
    // A second final of an event and group is found before anything is written.
    enum class Kind : char { Ordinary, SubEntry, Combined };
    std::vector<Kind> kinds(size_t(rows.size()));
    LaneOwners::HeatsOf finalOf(size_t(rows.size()));
    // Step 2 leaves the entries in event and group order: the final of the entry before is tried first.
    int before = -1;
    for (int i = 0; i < rows.size(); ++i) {
        const EntryRow& row = rows[i];
        const QString& code = row.trimmedEvent();
        kinds[size_t(i)] = meet::isCombined(code)   ? Kind::Combined
                           : meet::isSubEntry(code) ? Kind::SubEntry
                                                    : Kind::Ordinary;
        if (kinds[size_t(i)] != Kind::Ordinary) continue;
        const bool asBefore = before >= 0 && rows[before].trimmedEvent() == code &&
                              rows[before].trimmedGroup() == row.trimmedGroup();
        finalOf[size_t(i)] = asBefore ? finalOf[size_t(before)] : finals.of(code, row.trimmedGroup());
        before = i;
        if (finalOf[size_t(i)].size() > 1) {
            asking.tell(u"提示：主席台主屏内统计表中的 "_s + code + u"  "_s + row.trimmedGroup() +
                        u" 组的决赛记录行不能多于一行，请处理后再重新进行本步骤的操作！"_s);
            return StepEnd::Stopped;
        }
    }

    // Lanes no entry can be given are judged before the finals' places: a final whose places do not fit
    // leaves those lanes' entries no credit of an earlier run either.
    const LaneOwners owners(finals, rows.rows(), finalOf);
    if (const QStringList shared = owners.sharedLines(); !shared.isEmpty())
        return unplaceSharedEntries(entries, rows, owners, shared, asking);

    // Every final scored is judged before anything is written.
    std::vector<bool> scored(finals.rows().size(), false);
    for (const std::span<const FinalRow* const> ofEntry : finalOf)
        if (ofEntry.size() == 1) scored[size_t(ofEntry.front() - finals.rows().data())] = true;
    if (const QString notFitting = placesNotFitting(finals, scored, lists); !notFitting.isEmpty()) {
        asking.tell(notFitting);
        return StepEnd::Stopped;
    }
    OwnedLanes owned(finals.rows().size());
    // The scoring rule of each final's event and group, looked up once for all its lanes.
    std::vector<const meet::PlaceScoring*> ruleOf(finals.rows().size(), nullptr);
    // The text of each place a final's lanes hold, made once for every entry placed there.
    std::array<QString, 9> placeTexts;
    const auto placeTextOf = [&placeTexts](int place) {
        if (place < 1 || place >= int(placeTexts.size())) return meet::placeText(place);
        QString& text = placeTexts[size_t(place)];
        if (text.isNull()) text = meet::placeText(place);
        return text;
    };
    std::map<SubEventGroup, int> emptiedWithoutFinal;
    for (int i = 0; i < rows.size(); ++i) {
        EntryRow& row = rows[i];
        if (kinds[size_t(i)] == Kind::Combined) continue;
        // What an earlier run stored is read of the entries without a final only: those it empties.
        if (kinds[size_t(i)] == Kind::Ordinary && finalOf[size_t(i)].empty()) {
            rows.readResults(i, FinalResult | Place | Points);
            if (holdsScore(row)) ++emptiedWithoutFinal[{row.trimmedEvent(), row.trimmedGroup()}];
        }
        row.finalResult = 0.0;
        row.place = QString();
        row.points = 0.0;
        row.total = 0.0;
        row.touched = true;
        if (kinds[size_t(i)] == Kind::SubEntry) continue;

        int placed = 0;
        if (finalOf[size_t(i)].size() == 1) {
            for (const auto& [taken, k] : owners.lanesOf(i)) {
                const FinalLane& lane = taken->lanes[size_t(k - 1)];
                const size_t at = size_t(taken - finals.rows().data());
                owned[at][size_t(k)] = true;
                const std::optional<double> result = laneResult(*taken, k, asking);
                if (!result) return StepEnd::Stopped;
                row.finalResult = *result;
                const int place = lane.read.place;
                if (place == 0) continue;
                placed = place;
                row.place = placeTextOf(place);
                // The final's codes as stored are the entry's trimmed ones: that is how it was found.
                if (!ruleOf[at]) ruleOf[at] = &lists.scoringOf(row.trimmedEvent(), row.trimmedGroup());
                // Athletes sharing a place share the points of the places they fill: two sharing 2nd each
                // get half of 2nd's and 3rd's.
                row.points = ruleOf[at]->sharedPoints(place, placedAlike(*taken, place));
            }
        }
        if (placed == 0) row.points = 0.0;
        if (isNoneOrZero(row.finalResult)) {
            row.place = QString();
            row.points = 0.0;
        }
    }

    rows.write(FinalResult | Place | Points | Total);
    return committed(entries, asking,
                     u"第三步操作结束！"_s + withoutFinalMessage(emptiedWithoutFinal) +
                         unownedLanesMessage(finals, owned));
}

// ---- step 4 ----

std::vector<StandingRecord> readRecords(const ado::Recordset& rs) {
    namespace rec = db::records;
    std::vector<StandingRecord> out;
    out.reserve(size_t(rs.recordCount()));
    for (int r = 0; r < rs.recordCount(); ++r)
        out.push_back({rs.viewValue(r, rec::pos::event).text(), rs.viewValue(r, rec::pos::group).text(),
                       rs.viewValue(r, rec::pos::record)});
    return out;
}

namespace {

bool digitsOnly(const QString& s) {
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// How a record breaker is rewarded: scheme "1" a uniform bonus `value`, "2" `value` times the points, "3"
// a bonus asked for each winner.
struct BonusScheme {
    QString scheme;
    double value = 0;
};

// Step 4's questions of the bonus: the scheme and, for schemes 1 and 2, the value confirmed. Without a
// standing record nobody can break one: the medals are given without a scheme asked. nullopt when the user
// stops or an answer is refused (told).
std::optional<BonusScheme> askBonusScheme(bool anyRecord, ui::Asking& asking) {
    if (!anyRecord) return BonusScheme{};
    const QString scheme = vb::trim(asking.askText(text::schemePrompt));
    if (scheme != u"1"_s && scheme != u"2"_s && scheme != u"3"_s) {
        asking.tell(u"输入错误，只能是1，2，3"_s);
        return std::nullopt;
    }
    BonusScheme chosen{scheme};
    if (scheme != u"3"_s) {
        QString answer = asking.askText(scheme == u"1"_s ? text::uniformBonusPrompt : text::factorPrompt);
        if (vb::trim(answer).isEmpty()) answer = u"0"_s;
        const QString question = scheme == u"1"_s
                                     ? u"将按照分值 "_s + answer + u" 进行加分，继续吗？"_s
                                     : u"将按照运动员自身得分的 "_s + answer + u" 倍进行加分，继续吗？"_s;
        if (!asking.ask(question)) return std::nullopt;
        try {
            chosen.value = vb::cint(vb::val(answer));
        } catch (const vb::Error&) {
            asking.tell(u"加分值 "_s + answer + u" 超出范围，只能在 -32768 到 32767 之间！"_s);
            return std::nullopt;
        }
    }
    return chosen;
}

// The standing records by event and group as stored.
using Standing = QHash<std::pair<QString, QString>, QString>;

// The first record row of each event and group, by their codes as stored, its record trimmed.
Standing standingRecords(const std::vector<StandingRecord>& records) {
    Standing standing;
    for (const StandingRecord& r : records) {
        const std::pair<QString, QString> key{r.event, r.group};
        if (!standing.contains(key)) standing.insert(key, vb::trim(r.record.text()));
    }
    return standing;
}

// The standing record of each entry (by its place among the rows), in `order`: the entries of one event
// and group follow one another there, so each event and group is looked up once.
std::vector<QString> recordsOf(EntryRows& rows, const std::vector<int>& order, const Standing& standing) {
    std::vector<QString> records(size_t(rows.size()));
    int before = -1;
    for (int idx : order) {
        const EntryRow& row = rows[idx];
        const bool sameAsBefore = before >= 0 && rows[before].trimmedEvent() == row.trimmedEvent() &&
                                  rows[before].trimmedGroup() == row.trimmedGroup();
        records[size_t(idx)] =
            sameAsBefore ? records[size_t(before)] : standing.value({row.trimmedEvent(), row.trimmedGroup()});
        before = idx;
    }
    return records;
}

bool hasRecord(const QString& record) {
    return !record.isEmpty() && record != u"0"_s;
}

// A 历史记录 whose rows hold no record (the start fills a row for every event and group) is as good as empty.
bool holdsAnyRecord(const std::vector<StandingRecord>& records) {
    return std::any_of(records.begin(), records.end(),
                       [](const StandingRecord& r) { return hasRecord(vb::trim(r.record.text())); });
}

// A finding of step 4's checks of the entries: the entry's event and group, for the order, and its line.
struct EntryFinding {
    SubEventGroup where;
    QString line;
};

// Tells the findings of one of step 4's checks in event and group order, under `heading`, then what to
// correct (`correct`) before the step runs again; true when there is none.
bool noneFound(std::vector<EntryFinding>& found, const QString& heading, const QString& correct,
               ui::Asking& asking) {
    if (found.empty()) return true;
    std::stable_sort(found.begin(), found.end(),
                     [](const EntryFinding& a, const EntryFinding& b) { return a.where < b.where; });
    vb::SkippedSteps lines;
    for (const EntryFinding& f : found)
        lines.note(f.line, QString());
    asking.tell(lines.report(heading) + u"\n请在主席台统计表中"_s + correct +
                u"（“校核”也会指出它们），重新进行第三步后，再进行本步骤的操作。"_s);
    return false;
}

// The race results below one second among the entries step 4 gives medals and records by: each would take
// its medal, record mark and bonus by a slip of the hand. Named in event and group order, as 校核 names them
// in a heat, before anything is asked or written; false then.
bool noRaceResultBelowOneSecond(EntryRows& rows, const meet::MeetLists& lists, ui::Asking& asking) {
    std::vector<EntryFinding> found;
    for (const EntryRow& row : rows.rows()) {
        const QString code = row.trimmedEvent();
        if (meet::isSubEntry(code) || meet::isCombined(code) || !meet::isTimedEvent(lists, code)) continue;
        if (isNoneOrZero(row.finalResult) || !meet::isBelowOneSecond(row.finalResult.number())) continue;
        const QString where =
            meet::lanePlace(code, row.trimmedGroup(), {}, {}, 0) + u' ' + row.trimmedName() + u' ';
        found.push_back(
            {{code, row.trimmedGroup()},
             meet::belowOneSecondMessage(
                 where, meet::resultDisplayText(row.finalResult.number(), meet::ResultForm::Time))});
    }
    return noneFound(found, u"以下径赛的最后成绩不足 1 秒，不能据此标定奖牌、破记录和加分，本步骤未进行："_s,
                     u"改正这些成绩"_s, asking);
}

// The entries with a result and no place among those step 4 gives medals by: each would go without its
// medal and record mark. Named in event and group order, each athlete with the heat and lane of its final
// where one holds him, before anything is asked or written; false then.
bool noResultWithoutPlace(EntryRows& rows, const Finals& finals, const meet::MeetLists& lists,
                          ui::Asking& asking) {
    std::vector<int> unplaced;
    for (int i = 0; i < rows.size(); ++i) {
        const EntryRow& row = rows[i];
        if (meet::isSubEntry(row.trimmedEvent()) || isNoneOrZero(row.finalResult)) continue;
        if (meet::readPlace(row.place.text()) == 0) unplaced.push_back(i);
    }
    if (unplaced.empty()) return true;
    LaneOwners::HeatsOf heats(size_t(rows.size()));
    for (int i : unplaced)
        heats[size_t(i)] = finals.of(rows[i].trimmedEvent(), rows[i].trimmedGroup());
    const LaneOwners owners(finals, rows.rows(), heats);
    std::vector<EntryFinding> found;
    for (int i : unplaced) {
        const EntryRow& row = rows[i];
        const QString& event = row.trimmedEvent();
        QString where = meet::lanePlace(event, row.trimmedGroup(), {}, {}, 0);
        if (const std::span<const LaneOwners::Lane> lanes = owners.lanesOf(i); !lanes.empty()) {
            const auto& [f, lane] = lanes.front();
            where = meet::lanePlace(f->event, f->group, f->round, f->heatNumber, lane);
        }
        found.push_back(
            {{event, row.trimmedGroup()},
             where + u' ' + row.trimmedName() + u" 成绩 "_s +
                 meet::resultDisplayText(row.finalResult.number(), meet::resultFormOf(lists, event))});
    }
    return noneFound(found,
                     u"以下运动员有最后成绩却没有名次，不能据此标定奖牌、破记录和加分，本步骤未进行："_s,
                     u"补上这些名次"_s, asking);
}

// The value of every record an entry with a result is compared with: the seconds or metres it names ("2:25"
// is 145), whatever way it was typed. A record that is no result is told and stops the step (nullopt)
// before anything is written.
std::optional<QHash<QString, double>> recordValues(EntryRows& rows, const std::vector<int>& order,
                                                   const std::vector<QString>& records, ui::Asking& asking) {
    QHash<QString, double> values;
    for (int idx : order) {
        EntryRow& row = rows[idx];
        if (meet::isSubEntry(row.trimmedEvent())) continue;
        const QString& record = records[size_t(idx)];
        if (isNoneOrZero(row.finalResult) || !hasRecord(record) || values.contains(record)) continue;
        const meet::ResultReading reading = meet::readResult(record);
        if (!reading.isValue()) {
            asking.tell(meet::invalidResultMessage(
                u"历史记录 "_s + meet::lanePlace(row.trimmedEvent(), row.trimmedGroup(), {}, {}, 0), record));
            return std::nullopt;
        }
        values.insert(record, reading.value);
    }
    return values;
}

// The medal of a place: after a shared first the next athlete is third, so there is no silver.
QString medalOf(int place) {
    if (place == 1) return u"金牌"_s;
    if (place == 2) return u"银牌"_s;
    if (place == 3) return u"铜牌"_s;
    return QString();
}

// Scheme 3: the bonus of a winner with a record to compare, asked until it is typed in digits. The result
// and the record are written as the new-record list writes them (an 800米 of 151.2 is "2:31.20").
double askedBonus(const EntryRow& row, const QString& place, const QString& record,
                  const meet::MeetLists& lists, ui::Asking& asking) {
    const QString event = row.trimmedEvent();
    const QString prompt =
        event + u' ' + row.trimmedGroup() + u"  组的 "_s + meet::textOf(row.name) + u" 成绩是:"_s +
        meet::resultDisplayText(row.finalResult.number(), meet::resultFormOf(lists, event)) + u" 名次是:"_s +
        place + u" 得分: "_s + (row.points.isMissing() ? QString() : meet::pointsText(row.points.number())) +
        u" 该项目组的当前记录是： "_s + meet::resultDisplayText(lists, record, event) +
        u" ,请输入其加分值:"_s;
    QString answer = asking.askText(prompt);
    while (!digitsOnly(answer)) {
        asking.tell(u"加分值不合法 请重输"_s);
        answer = asking.askText(prompt);
    }
    return vb::val(answer);
}

// The record mark of an entry with a result and a record, and the bonus of a winner who broke it.
void markRecord(EntryRow& row, const QString& record, double recordValue, const BonusScheme& bonus,
                const meet::MeetLists& lists, ui::Asking& asking) {
    const int place = meet::readPlace(row.place.text());
    if (bonus.scheme == u"3"_s && place == 1)
        row.bonus = askedBonus(row, meet::placeText(place), record, lists, asking);
    const double s = row.finalResult.number();
    const double r = recordValue;
    const bool equalled = meet::sameValue(s, r);
    const bool broken = !equalled && (meet::isTimedEvent(lists, row.trimmedEvent()) ? s < r : s > r);
    // The mark names the record as every result is written, whatever way it was typed ("平2:45.30").
    const auto shownRecord = [&] { return meet::resultDisplayText(lists, record, row.trimmedEvent()); };
    if (broken) {
        if (place != 1) return;
        row.record = u"破"_s + shownRecord();
        if (bonus.scheme == u"1"_s)
            row.bonus = bonus.value;
        else if (bonus.scheme == u"2"_s)
            row.bonus =
                row.points.isMissing() ? vb::Variant::null() : vb::Variant(bonus.value * row.points.number());
    } else if (equalled) {
        row.record = u"平"_s + shownRecord();
    }
}

} // namespace

StepEnd recordsAndMedals(ado::Recordset& entries, const std::vector<StandingRecord>& records,
                         const Finals& finals, const meet::MeetLists& lists, ui::Asking& asking) {
    if (!asking.ask(text::recordsQuestion)) return StepEnd::Refused;
    if (lists.EventCount() == 0) {
        asking.tell(meet::emptyEventsMessage);
        return StepEnd::Refused;
    }
    EntryRows rows(entries, FinalResult | Place | Points);
    if (!noRaceResultBelowOneSecond(rows, lists, asking)) return StepEnd::Refused;
    if (!noResultWithoutPlace(rows, finals, lists, asking)) return StepEnd::Refused;
    const bool anyRecord = holdsAnyRecord(records);
    const std::optional<BonusScheme> bonus = askBonusScheme(anyRecord, asking);
    if (!bonus) return StepEnd::Refused;
    if (entries.recordCount() == 0) return StepEnd::Refused;

    const std::vector<int> order = rows.sortedBy(eventGroupSort);
    const std::vector<QString> recordOf = recordsOf(rows, order, standingRecords(records));
    const std::optional<QHash<QString, double>> values = recordValues(rows, order, recordOf, asking);
    if (!values) return StepEnd::Stopped;

    for (int idx : order) {
        EntryRow& row = rows[idx];
        row.record = QString();
        row.medal = QString();
        row.bonus = 0.0;
        row.total = 0.0;
        row.touched = true;
        if (meet::isSubEntry(row.trimmedEvent())) continue;
        row.medal = medalOf(meet::readPlace(row.place.text()));
        const QString& record = recordOf[size_t(idx)];
        if (isNoneOrZero(row.finalResult) || !hasRecord(record)) continue;
        markRecord(row, record, values->value(record), *bonus, lists, asking);
    }

    rows.write(Record | Medal | Bonus | Total);
    return committed(entries, asking, anyRecord ? u"第四步操作结束！"_s : text::medalsWithoutRecords);
}

// ---- step 5 ----

StepEnd totals(ado::Recordset& entries, ui::Asking& asking) {
    if (entries.recordCount() == 0) return StepEnd::Refused;
    EntryRows rows(entries, Points | Bonus);
    for (EntryRow& row : rows.rows()) {
        const double p = isNoneOrZero(row.points) ? 0.0 : row.points.number();
        const double b = row.bonus.isMissing() ? 0.0 : row.bonus.number();
        // Shared places give halves and thirds: the total keeps them.
        row.total = p + b;
        row.touched = true;
    }
    rows.write(Total);
    return committed(entries, asking, u"第五步操作结束！"_s);
}

// ---- 清除成绩 ----

StepEnd clearResults(ado::Recordset& entries, ui::Asking& asking) {
    if (!asking.ask(text::clearQuestion)) return StepEnd::Refused;
    EntryRows rows(entries);
    for (EntryRow& row : rows.rows()) {
        row.combinedResult = row.combinedPoints = row.finalResult = 0.0;
        row.place = QString();
        row.points = row.bonus = 0.0;
        row.record = row.medal = QString();
        row.total = 0.0;
        row.touched = true;
    }
    rows.write(CombinedResult | CombinedPoints | FinalResult | Place | Points | Bonus | Record | Medal |
               Total);
    return commitEntries(entries, asking) ? StepEnd::Done : StepEnd::CommitFailed;
}

} // namespace scoring
