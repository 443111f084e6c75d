#pragma once

// The set-up tables of a test's meet in a line, for tests whose windows or walks read the meet lists: the
// table holds the units, groups or events given (in that order, replacing its rows; units get the codes
// 01, 02, …), and the owner of the meet's data reads its lists afresh, as the program does when it reads
// a table again. The lists are never written by hand: they are what the stored tables say.
//
//   testsupport::storeGroups(m_folder.mainDatabase(), {u"男甲"_s, u"女甲"_s});
//   const meet::MeetLists& lists = meet::MeetData::current().lists();

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace testsupport {

void storeUnits(const QString& database, const QStringList& names);
void storeGroups(const QString& database, const QStringList& codes);
// Every event with an empty 小组容量 (not arranged).
void storeEvents(const QString& database, const QStringList& codes);
// Each event with its 小组容量 as given.
void storeEvents(const QString& database, const std::vector<std::pair<QString, QString>>& codesAndCapacities);

// The owner's set-up tables (项目, 分组, 单位) read again from the file where it holds them open, and its
// lists read afresh from them and from 计分值表.
void rereadMeetLists();

} // namespace testsupport
