#pragma once

// The spreadsheet's own numbers for alignments, borders and window states, so that report writers pass
// the same values the spreadsheet's object model takes.

namespace excel {

// Horizontal and vertical alignment.
constexpr int xlGeneral = 1;
constexpr int xlLeft = -4131;
constexpr int xlCenter = -4108;
constexpr int xlRight = -4152;
constexpr int xlFill = 5;
constexpr int xlJustify = -4130;
constexpr int xlCenterAcrossSelection = 7;
constexpr int xlDistributed = -4117;
constexpr int xlTop = -4160;
constexpr int xlBottom = -4107;

// Text orientation besides plain degrees (-90 … 90).
constexpr int xlHorizontal = -4128;
constexpr int xlVertical = -4166; // letters stacked
constexpr int xlUpward = -4171;
constexpr int xlDownward = -4170;

// Border indices.
constexpr int xlDiagonalDown = 5;
constexpr int xlDiagonalUp = 6;
constexpr int xlEdgeLeft = 7;
constexpr int xlEdgeTop = 8;
constexpr int xlEdgeBottom = 9;
constexpr int xlEdgeRight = 10;
constexpr int xlInsideVertical = 11;
constexpr int xlInsideHorizontal = 12;

// Border line styles and weights.
constexpr int xlContinuous = 1;
constexpr int xlNone = -4142;
constexpr int xlLineStyleNone = -4142;
constexpr int xlHairline = 1;
constexpr int xlThin = 2;
constexpr int xlMedium = -4138;
constexpr int xlThick = 4;

// Colours.
constexpr int xlColorIndexAutomatic = -4105;
constexpr int xlColorIndexNone = -4142;

// Window states.
constexpr int xlNormal = -4143;
constexpr int xlMinimized = -4140;
constexpr int xlMaximized = -4137;

// Page orientation and paper of a printed sheet.
constexpr int xlPortrait = 1;
constexpr int xlLandscape = 2;
constexpr int xlPaperA4 = 9;

// The sheet's extent.
constexpr int maxRows = 1048576;
constexpr int maxColumns = 16384;

// Width of a column that nobody changed, in character units, and the height of a row nobody changed, in
// points: the defaults of the written file format.
constexpr double standardWidth = 8.43;
constexpr double standardHeight = 15.0;
constexpr double standardFontSize = 11.0;
// The name a cell's font answers when nobody set one. The written file shows such cells in 宋体, the
// standard font of a Chinese desktop spreadsheet (XlsxWriter).
inline constexpr const char16_t* standardFontName = u"Calibri";

// The longest text a cell holds.
constexpr int maxCellText = 32767;

} // namespace excel
