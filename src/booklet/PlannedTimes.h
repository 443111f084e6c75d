#pragma once

// The texts of the planned-time grid: a cell holds its count part ("3小组23人", " 2小组15人" in a sub-event
// row, "12 人") followed by its planned times ("预时05-12-08:30决赛05-13-15:00"), and during a booklet run
// the taken mark "/". The time buttons, the clear and the store work on that text alone.

#include <QString>
#include <QStringList>

#include <optional>

namespace booklet {

// The count part of an event group with heats: N "小组" M "人"; a sub-event row's N has a leading blank.
QString heatCountText(int heats, int athletes, bool subEventRow);
// The count part of an event group with entries but no heats: N " 人".
QString entryCountText(int entries);

// Why a time button refuses the current cell, or nothing when it may write. `fields` are the month, day,
// hour and minute fields as typed; each must be two ASCII digits or "--" once trimmed.
std::optional<QString> timeButtonRefusal(int row, int col, int rowSel, int colSel, const QString& cellText,
                                         const QStringList& fields);
// MM-DD-hh:mm from the four fields, each trimmed.
QString timeText(const QStringList& fields);

// The cell with its first-round part set to "预时" + time: an earlier one is replaced, a final part follows.
QString withFirstRoundTime(const QString& cell, const QString& time);
// The cell with its final part set to "决赛" + time, replacing whatever followed an earlier "决赛".
QString withFinalTime(const QString& cell, const QString& time);
// The cell cut back to its count part: up to its first "人"; a cell with times but no "人" is cut before
// its first time part; a cell without either is unchanged.
QString withoutTimes(const QString& cell);

// The cell without the taken mark: a trimmed text ending with "/" loses that one "/"; otherwise unchanged.
QString withoutTakenMark(const QString& cell);
// The cell's times from its first-round part on, without the "预时" that opens it
// ("05-12-08:30决赛05-13-15:00" of "3小组23人预时05-12-08:30决赛05-13-15:00"); nothing when the cell has no
// first-round part.
std::optional<QString> firstRoundTimes(const QString& cell);
// The cell with the "预时" that opens its first-round part written as `label`; a cell without one unchanged.
QString withFirstRoundLabel(const QString& cell, const QString& label);

// What the store keeps of a cell (after withoutTakenMark): from its first "预时" to the end, else from its
// first "决赛", else the single blank that stands for no time.
QString storedTime(const QString& cell);

} // namespace booklet
