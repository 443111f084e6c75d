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
// Plain C++ on purpose: both sides include it, the program's reader (XlsReader.cpp) and the reading program,
// which links FreeXL and the C and C++ runtimes only, none of Qt (kestrune_xlsread).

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

// The reading program's status when it ran out of its memory: the file needs more than it may take.
inline constexpr int OutOfMemoryStatus = 3;

// The address space the reading program may take, unless it is handed another limit. A real meet's entry
// workbook or venue sheet needs a few MB; FreeXL allocates every cell a sheet declares, about 265 MB for a
// sheet declaring the whole grid of the format, so three such sheets still read, and a hostile file that
// declares hundreds of them is refused long before it takes the desk machine's memory.
inline constexpr std::uint64_t DefaultMemoryLimit = std::uint64_t(1) << 30;

// The most a sheet of the format holds.
inline constexpr std::uint32_t MaxRows = 65536;
inline constexpr std::uint32_t MaxColumns = 256;

} // namespace excel::xlsrecords
