/*
 * Turns the stored heat table into texts for the announcement display and works out where and when
 * to show them. The heat number makes a round trip: it is written into a list caption, cut out of
 * the chosen caption again, and then used to find the row. The functions keep no state between
 * calls, so each announcement reflects the table passed in.
 */
#include "honours/Announcement.h"

#include "db/TableHeats.h"
#include "meet/EventCode.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/vb/Runtime.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace honours {

namespace {

QString column(const ado::Recordset& heats, int row, int position) {
    return heats.viewValue(row, position).text();
}

} // namespace

QStringList heatPickerEntries(const ado::Recordset& heats) {
    namespace pos = db::heat::pos;
    QStringList entries;
    for (int r = 0; r < heats.recordCount(); ++r)
        entries << u"第"_s + column(heats, r, pos::heatNumber) + u"小组"_s + u"-----"_s +
                       column(heats, r, pos::event) + u" "_s + column(heats, r, pos::group) + u" "_s +
                       column(heats, r, pos::round);
    return entries;
}

// For "第12小组-----…" the marker is found at 3, left(3) gives "第12" and mid(1) leaves "12". An entry
// without the marker loses only its first character.
QString heatNumberOf(const QString& entry) {
    const qsizetype at = entry.indexOf(u"小组"_s);
    return (at < 0 ? entry : entry.left(at)).mid(1);
}

ResultAnnouncement announcementOf(const meet::MeetLists& lists, const ado::Recordset& heats,
                                  const QString& heatNumber) {
    namespace pos = db::heat::pos;
    int row = -1;
    // The first matching row wins. The Null test matters because a Null number reads as empty text
    // and would otherwise match an empty heat number.
    for (int r = 0; r < heats.recordCount() && row < 0; ++r)
        if (heats.viewValue(r, pos::heatNumber).text() == heatNumber &&
            !heats.viewValue(r, pos::heatNumber).isNull())
            row = r;

    ResultAnnouncement a;
    const auto text = [&](int position) { return row < 0 ? QString() : column(heats, row, position); };
    a.header = {u"第 "_s + heatNumber + u" 小组"_s, u"项目： "_s + text(pos::event),
                u"分组： "_s + text(pos::group), text(pos::round)};
    a.firstHeading = meet::isCombinedSubEntry(text(pos::event)) ? u"评分"_s : u"名次"_s;
    for (int lane = 1; lane <= db::heat::laneCount; ++lane) {
        const size_t i = static_cast<size_t>(lane - 1);
        a.name[i] = text(pos::name(lane));
        const QString typed = text(pos::result(lane));
        // A typed text that reads as no result is kept, trimmed, so remarks in a result column
        // still appear.
        a.result[i] = meet::readResult(typed).isMissing()
                          ? vb::trim(typed)
                          : meet::resultDisplayText(lists, typed, text(pos::event));
        a.unit[i] = text(pos::unit(lane));
        a.code[i] = text(pos::code(lane));
        a.place[i] = text(pos::place(lane));
        a.lane[i] = u" "_s + QString::number(lane);
    }
    return a;
}

QPoint panelPlaceOffTheAnnouncement(const QRect& panel, const QRect& display, const QRect& announcement,
                                    const QRect& screen) {
    if (!panel.intersects(announcement)) return panel.topLeft();
    // The inner max keeps the upper bound from falling below the lower one when the panel is wider
    // than the screen, which std::clamp does not allow. The + 1 is there because QRect::right() is
    // the last pixel inside.
    const int left = std::clamp(display.left() + (display.width() - panel.width()) / 2, screen.left(),
                                std::max(screen.left(), screen.right() + 1 - panel.width()));
    const int tops[] = {display.bottom() + 1, display.top() - panel.height(), announcement.bottom() + 1,
                        announcement.top() - panel.height()};
    for (const int top : tops) {
        const QRect there(QPoint(left, top), panel.size());
        if (screen.contains(there) && !there.intersects(announcement)) return there.topLeft();
    }
    return panel.topLeft();
}

int rotationMilliseconds(const QString& answer) {
    const double seconds = std::nearbyint(vb::val(answer));
    // The negated test also turns away NaN. "2.5" rounds to 2 and gives 2000, while "0.5" rounds
    // to 0 and gives 0.
    if (!(seconds >= 1)) return 0;
    const double ms = seconds * 1000;
    // Capped before the cast, since converting a double beyond int's range is undefined.
    return ms > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(ms);
}

} // namespace honours
