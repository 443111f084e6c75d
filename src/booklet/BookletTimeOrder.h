#pragma once

// The order of the programme booklet: the event groups whose grid cell holds a first-round time, by
// planned time, and the lines of the contents and schedule sheets that list them.

#include <QString>

#include <functional>
#include <vector>

namespace booklet {

struct GridCell {
    int row = 0;
    int col = 0;
    bool operator==(const GridCell&) const = default;
};

// The cells of rows 1..rows-1 and columns 1..cols-1 that go into the booklet, in booklet order. A cell
// goes in when it has a first-round part, it does not end with the taken mark "/" and its key sorts below
// "99-99-99:99". The key is the times of its trimmed text from its first-round part on (firstRoundTimes:
// "05-12-08:30决赛05-13-15:00"). Keys compare character code by character code, never by collation, so "--"
// times come first and a time without a final before the same time with one; equal keys keep the scan order
// (upper row first, then left column).
std::vector<GridCell> BookletTimeOrder(int rows, int cols, const std::function<QString(int, int)>& cellText);

// "n.event/group/cell": a line of the contents sheets.
QString contentsLine(int n, const QString& event, const QString& group, const QString& cell);
// The contents line with the cell's first-round part labelled "初赛：" in place of "预时": a line of the
// schedule.
QString scheduleLine(int n, const QString& event, const QString& group, const QString& cell);

} // namespace booklet
