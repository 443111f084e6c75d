#pragma once

// What the .xls reading program hands the program on its standard output, record by record, and what the
// program checks before it believes a byte of it. Integers are little-endian; a text is its length in
// bytes (32 bits) followed by its UTF-8 bytes, as FreeXL gives them.
//   the header "KXLS1"
//   'F' code (32 bits, signed): the file cannot be read; FreeXL's error code, or one of ours below.
//       Nothing follows.
//   'B' date mode (1 byte: 0 for the 1900 system, 1 for 1904): once, before the first sheet
//   'S' name: a sheet, in tab order; the cells after it are its cells
//   'N' row (32 bits, from 0) column (16 bits, from 0) number (64-bit IEEE)
//   'T' row column text
//   'D' row column text: a date, a time or both, as FreeXL writes them ("yyyy-mm-dd hh:mm:ss")
//   'E' the end of the workbook. Nothing follows.
// Plain C++ on purpose: the reading program links FreeXL and the C library, nothing else.

#include <cstdint>
#include <string_view>

namespace excel::xlsrecords {

inline constexpr std::string_view Header = "KXLS1";

enum Tag : char {
    FailureTag = 'F',
    DateModeTag = 'B',
    SheetTag = 'S',
    NumberTag = 'N',
    TextTag = 'T',
    DateTag = 'D',
    EndTag = 'E',
};

// Our own reasons for refusing a file; FreeXL's codes are all negative.
enum Refusal : std::int32_t {
    PasswordProtected = 1,
    NoSheets = 2,
    LargerThanTheFormat = 3,
};

// The most a sheet of the format holds.
inline constexpr std::uint32_t MaxRows = 65536;
inline constexpr std::uint32_t MaxColumns = 256;

} // namespace excel::xlsrecords
