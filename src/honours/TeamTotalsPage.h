#pragma once

// The team-totals web page: an HTML page headed by its title, then one block of rows per unit, its name and
// total spanning its group rows, the heading row repeated between two units. Written as GBK with CR LF, as
// the page declares (gb2312), with characters GBK lacks as numeric entities.

#include "honours/HonoursTables.h"

namespace honours {

// The page's lines, made from the compiled team-totals grid (`grid` row 0 its headings, `groups` the
// height of a unit's block): units from column 0, groups from column 1, events from row 0, every value
// and the title with &, < and > escaped. The title, as typed, is the page's <title> and, unless it is
// blank, the heading above the table. Once the units are ranked (a place in the grid's last column), a
// column "名次" beside the total shows each unit's place.
QStringList teamTotalsPage(const TextRows& grid, int groups, const QString& title);

// Why a typed page name cannot be used ("" when it can): a path separator, "..", or a character a file
// name cannot hold.
QString pageNameProblem(const QString& name);

} // namespace honours
