#pragma once

// libxlsxwriter writing the cells of a finished workbook model: the floor of each workbook figure. The
// cells are taken once, sheet by sheet in tab order: every value, and every empty cell the writer visits
// (the framed lines of the forms). A framed cell gets one thin, centred format.

#include "platform/excel/PageSetup.h"
#include "platform/excel/XlsxWriter.h"
#include "platform/vb/Variant.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>
#include <xlsxwriter.h>

namespace benchmark {
class State;
}
namespace excel {
class Workbook;
}

struct FloorSheet {
    QByteArray name;
    bool hidden = false;
    struct Cell {
        lxw_row_t row;
        lxw_col_t column;
        vb::Variant::Kind kind;
        QByteArray text;
        double number;
        bool framed;
        int format; // FloorBook's formats; -1 in the cells-only floor
    };
    std::vector<Cell> cells;
};

// The whole workbook as the program's writer states it to libxlsxwriter, taken once: every format in the
// order the writer first uses it, and per sheet in tab order its rows formatted as a whole (their heights),
// its cells (the empty ones only where the writer writes them), its selection, its page setup, whether it is
// hidden or the active sheet. Sheets with column widths, column or sheet formats, or merges are refused:
// the floor writes what certificates hold.
struct FloorBook {
    std::vector<excel::FileFormat> formats;
    struct Row {
        lxw_row_t row;
        double height;
        int format;
    };
    struct Sheet {
        FloorSheet content;
        bool active = false;
        std::vector<Row> rows;
        lxw_row_t selectionTop, selectionBottom;
        lxw_col_t selectionLeft, selectionRight;
        excel::PageSetup setup;
        std::vector<lxw_row_t> breaks; // 0-based, ending in 0; empty when none
    };
    std::vector<Sheet> sheets;
    QByteArray title;
};

FloorBook floorBookOf(const excel::Workbook& book);

void writeFloorBook(const FloorBook& book, const QString& path);

// The measured loop of a whole-workbook floor, as measureFloorWrites.
void measureFloorBookWrites(benchmark::State& state, const FloorBook& book);

std::vector<FloorSheet> floorSheetsOf(const excel::Workbook& book);

void writeFloorWorkbook(const std::vector<FloorSheet>& sheets, const QString& path);

size_t floorCellCount(const std::vector<FloorSheet>& sheets);

// The floor's measured loop: the sheets written once per iteration, each time into a new file of a folder
// of its own; the counter "cells" tells how many cells a write holds, "file_cells" how many its last file
// holds (countFileCells).
void measureFloorWrites(benchmark::State& state, const std::vector<FloorSheet>& sheets);

// The cells the workbook file at `path` holds, as a reader of the file finds them (readFloorWorkbook), as the
// counter "file_cells": a workbook figure and its floor both count the last file they wrote, so that the
// smoke run sees whether they wrote the same cells.
void countFileCells(benchmark::State& state, const QString& path);

// What a workbook step leaves the process holding: its anonymous memory before the first run (`before`) and
// once the runs are over and the desk has been idle for a second and a half, as counters `before_MiB` and
// `kept_MiB` (not `anon_MiB`, so that the step is still compared with its floor by time).
void countKeptMemory(benchmark::State& state, double before);

// The floor of reading a workbook: libzip inflating every part of the .xlsx file and pugixml parsing it,
// each cell of a sheet's rows touched, no model built. Answers the cells touched; 0 when the file is no
// package.
size_t readFloorWorkbook(const QString& path);

// The floor of a sheet's rows read for storing: libzip inflating every part of the .xlsx file and pugixml
// parsing it, then the first worksheet's rows from `firstRow` on, while column A holds something, each handed
// to `row` as the UTF-8 texts of its first `columns` cells as the file holds them (a shared string's text, a
// number as written or, written with more than 15 digits, as the spreadsheet shows it, an inline string's
// text), nullptr where the row has none. The texts live until the
// next row. Answers the rows handed; 0 when the file is no package.
size_t readFloorSheetRows(const QString& path, int firstRow, int columns,
                          const std::function<void(const std::vector<const char*>& cells)>& row);
