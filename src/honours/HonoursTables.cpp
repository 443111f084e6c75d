/*
 * Reads trimmed texts from stored tables and checks the meet lists before a statistic, which may
 * go on only when listsRefusal() answers an empty text.
 */
#include "honours/HonoursTables.h"

#include "meet/MeetLists.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

using namespace Qt::StringLiterals;

namespace honours {

QString storedText(const ado::Recordset& rs, int viewRow, int column) {
    return vb::trim(rs.viewValue(viewRow, column).text());
}

QString countsMessage() {
    return u"项目数,分组数,单位数不能为0！"_s;
}

QString noEntriesMessage() {
    return u"运动员成绩表不能为空！请确认当前成绩表！"_s;
}

QString listsRefusal(const meet::MeetLists& lists) {
    // A single zero count is enough to refuse.
    if (lists.GroupCount() == 0 || lists.EventCount() == 0 || lists.UnitCount() == 0) return countsMessage();
    return {};
}

} // namespace honours
