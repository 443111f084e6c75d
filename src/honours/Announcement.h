#pragma once

// What the announcement panel and display read of the stored 比赛进程 their window hands them: the heat
// list's entries, the heat number an entry names, one heat's ResultAnnouncement, and the rotation's interval.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace meet {
struct MeetLists;
}

namespace ado {
class Recordset;
}

namespace honours {

// "第" + 小组序号 + "小组-----" + 项目码 + " " + 组码 + " " + 属性 for every heat of `heats`, in table order;
// a Null column stands as nothing.
QStringList heatPickerEntries(const ado::Recordset& heats);

// The heat number an entry names: the text before its first "小组", without its first character.
QString heatNumberOf(const QString& entry);

struct ResultAnnouncement {
    std::array<QString, 4> header; // heat, event, group, round
    QString firstHeading;          // "名次", or "评分" for a combined-event sub-event
    // Lane L (1..8) at index L − 1.
    std::array<QString, 8> place, lane, code, name, unit, result;
};

// The announcement of one heat, read from `heats`, the stored 比赛进程: lane columns as stored (Null as
// empty), lane numbers " 1" … " 8", results written as every result a person reads
// (meet::resultDisplayText in the form of the heat's event in `lists`: an 800米 of 151.2 is "2:31.20"; a
// result of 0 or a text that is no result trimmed, as typed). A heat number no row has any longer gives the
// header with nothing behind its labels and every lane text empty but the lane numbers.
ResultAnnouncement announcementOf(const meet::MeetLists& lists, const ado::Recordset& heats,
                                  const QString& heatNumber);

// Where the panel stands so that it covers nothing of the announcement (the rectangle from the title down
// to the last lane's row): where it is when it covers nothing; otherwise centred under the display window,
// else over it, else inside it below or above the announcement — the first of these that lies whole on the
// screen. Where it is when none does. Rectangles in screen pixels, the windows' outer frames.
QPoint panelPlaceOffTheAnnouncement(const QRect& panel, const QRect& display, const QRect& announcement,
                                    const QRect& screen);

// The rotation's interval in milliseconds from the answer typed: its leading number taken to whole
// seconds (halves to even); 0 (no rotation) for Cancel, no number, 0 or less.
int rotationMilliseconds(const QString& answer);

} // namespace honours
