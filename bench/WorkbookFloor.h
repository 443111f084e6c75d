#pragma once

// libxlsxwriter writing the cells of a finished workbook model: the floor of each workbook figure. The
// cells are taken once, sheet by sheet in tab order: every value, and every empty cell the writer visits
// (the framed lines of the forms). A framed cell gets one thin, centred format.

#include "platform/vb/Variant.h"

#include <QByteArray>
#include <QString>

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
    };
    std::vector<Cell> cells;
};

std::vector<FloorSheet> floorSheetsOf(const excel::Workbook& book);

void writeFloorWorkbook(const std::vector<FloorSheet>& sheets, const QString& path);

size_t floorCellCount(const std::vector<FloorSheet>& sheets);

// The floor's measured loop: the sheets written once per iteration, each time into a new file of a folder
// of its own; the counter "cells" tells how many cells a write holds.
void measureFloorWrites(benchmark::State& state, const std::vector<FloorSheet>& sheets);

// What a workbook step leaves the process holding: its anonymous memory before the first run (`before`) and
// once the runs are over and the desk has been idle for a second and a half, as counters `before_MiB` and
// `kept_MiB` (not `anon_MiB`, so that the step is still compared with its floor by time).
void countKeptMemory(benchmark::State& state, double before);

// The floor of reading a workbook: libzip inflating every part of the .xlsx file and pugixml parsing it,
// each cell of a sheet's rows touched, no model built. Answers the cells touched; 0 when the file is no
// package.
size_t readFloorWorkbook(const QString& path);
