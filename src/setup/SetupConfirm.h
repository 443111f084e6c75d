#pragma once

// The walks of the set-up windows over plain rows: numbering a new event, the confirms of the events,
// groups, units and historical-records tables with what each publishes into the meet lists, the unit
// codes and entry passwords, and the sex of a group. The windows read their tables into these rows, show
// the messages in order and ask the closing question; nothing here shows a window or touches a table.

#include "meet/MeetLists.h"
#include "platform/vb/Variant.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace setup {

// What a confirm walk tells the user: the messages in the order they are shown (OK boxes), then, unless
// the walk stopped, the closing Yes/No question.
struct ConfirmOutcome {
    QStringList messages;
    bool stopped = false;
    QString closingQuestion; // empty when stopped
    int stoppedAtRow = 0;    // 1-based row of a refused value, where the walk names one
};

// "系统已接受 " + the count in the number form with its leading blank + the window's wording.
QString acceptedQuestion(int count, const QString& wording);

// ---- events (项目) ----

using EventRow = meet::EventRow;

// The code "添  加" gives a new event: "项目" and one more than the highest number read from the third
// character on of any code (项目3, 跳高, 项目12 give 项目13; 男子100米 alone gives 项目101).
QString nextEventCode(const std::vector<vb::Variant>& codes);

// "确  定" of the events window: the lists read 项目's rows (meet::MeetLists::readEvents), and the confirm
// says what the reading found.
ConfirmOutcome confirmEvents(const std::vector<EventRow>& rows, meet::MeetLists& lists);

// ---- groups (分组) ----

// "确  定" of the groups window: the lists read 分组's codes (meet::MeetLists::readGroups), and the confirm
// says what the reading found.
ConfirmOutcome confirmGroups(const std::vector<vb::Variant>& codes, meet::MeetLists& lists);

// ---- units (单位) ----

// Exactly two characters, each an ASCII digit 0 to 9 (full-width digits are not).
bool isUnitCode(const QString& code);

// The refusal of "添加到单位表" for the typed name and code before the table is searched; "" when they
// may be looked up (the window then refuses an existing name or code).
QString unitAddRefusal(const QString& typedName, const QString& typedCode);

// The unit's trimmed code and a draw 1 to 100, "0" appended when shorter than 4 characters.
QString entryPassword(const QString& trimmedCode, int draw);

// A name with every line feed and carriage return replaced by a blank, then trimmed.
QString cleanUnitName(const QString& name);

struct UnitRow {
    vb::Variant name;
    vb::Variant code;
    vb::Variant password;
    bool passwordMade = false; // set by the confirm when it gave the row a new password
};

// "确 定" of the units window. Pass 1 cleans every name and gives a new password to every unit whose
// password is blank and whose code is valid (`draw` answers 1 to 100), and publishes UnitCount and
// UnitList; pass 2 refuses blank names, invalid codes and duplicates. The window stores the rows as this
// leaves them, whether pass 2 refused the table or not.
ConfirmOutcome confirmUnits(std::vector<UnitRow>& rows, meet::MeetLists& lists,
                            const std::function<int()>& draw);

// ---- historical records (历史记录) ----

// 性别 of a group name: "男" when it holds 男, then "女" when it holds 女 (both give 女), else empty.
QString sexOfGroup(const QString& group);

struct RecordPair {
    QString event;
    QString group;
    QString sex;
};

// The rows a fill or "重 置" adds: every event and group of the meet lists (events outer, groups in
// competition order) that no existing row holds, each once.
std::vector<RecordPair> missingRecordRows(const meet::MeetLists& lists,
                                          const std::vector<RecordPair>& existing);

// "确  定" of the records window over the 记录 values in row order; stoppedAtRow names a refused value.
ConfirmOutcome confirmRecords(const std::vector<vb::Variant>& records, const meet::MeetLists& lists);

} // namespace setup
