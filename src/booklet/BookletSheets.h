#pragma once

// The sheets of the programme booklet, each written from plain data: the event groups in booklet order
// and what the heats and entries hold. Lines stand in rows 3, 5, 7 … of column B; the heat and entry lists
// keep their own row arithmetic, three rows per block in a different order for each layout.

#include "booklet/BookletSources.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace excel {
class Workbook;
class Worksheet;
} // namespace excel

namespace booklet {

// One event group taken into the booklet: its event code, group code, trimmed cell text (with its taken
// mark) and the heat capacity of its event (a sub-event row: of its sub-event). 0 makes it a field event
// group, 1 to 8 a lane event group, above 8 a special one.
struct BookletItem {
    QString event;
    QString group;
    QString cell;
    int capacity = 0;
    bool isTrack() const { return capacity != 0; }
};

enum class Listing { All, Track, Field };

struct Cover {
    QString title, organiser, dates, venue;
};

// Sheet names in the order they are added; the tabs end the other way round.
inline const QStringList& bookletSheetNames() {
    static const QStringList names{QStringLiteral("封面"),     QStringLiteral("总目录"),
                                   QStringLiteral("径赛目录"), QStringLiteral("径赛内容"),
                                   QStringLiteral("田赛目录"), QStringLiteral("田赛内容"),
                                   QStringLiteral("比赛日程")};
    return names;
}

void writeCover(excel::Worksheet& sheet, const Cover& cover);
// Contents line n in row 2n + 1, column B, for the event groups of the listing, numbered from 1.
void writeContents(excel::Worksheet& sheet, const std::vector<BookletItem>& items, Listing listing);
// Schedule line n in row 2n + 1, column B, for every event group.
void writeSchedule(excel::Worksheet& sheet, const std::vector<BookletItem>& items);

// The heading of an event group on the list sheets: n "、" event " /" group " /" cell.
QString eventGroupHeading(int n, const BookletItem& item);

// "径赛内容": every track event group with heats, its heading in column A and its heats below: lane heats
// as rows of names, units and (unless hidden) codes under the lane numbers, special heats as blocks of
// eight slots with names, codes and units. `yield` runs after each event group.
void writeTrackHeatSheet(excel::Worksheet& sheet, const std::vector<BookletItem>& items,
                         const BookletSources& sources, bool showLaneCodes,
                         const std::function<void()>& yield);
// "田赛内容": every field event group with entries, its heading and its entrants in blocks of eight, each
// with its own code, name and unit, in entry order.
void writeFieldEntrySheet(excel::Worksheet& sheet, const std::vector<BookletItem>& items,
                          const BookletSources& sources, const std::function<void()>& yield);

// The seven sheets of the booklet, added in front of one another in bookletSheetNames() order (the tabs end
// reversed), every column left-aligned and every row centred vertically; then the default sheets hidden.
void writeProgrammeBooklet(excel::Workbook& book, const std::vector<BookletItem>& items,
                           const BookletSources& sources, const Cover& cover, bool showLaneCodes,
                           const std::function<void()>& yield);

} // namespace booklet
