#include "stats/CountGridView.h"

#include "db/TableAthletes.h"
#include "meet/MeetData.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/FlexGrid.h"

using namespace Qt::StringLiterals;

namespace stats {

void showCountGrid(ui::FlexGrid& grid, const CountGrid& counts) {
    grid.setRows(counts.rows());
    grid.setCols(counts.cols());
    for (int r = 0; r < counts.rows(); ++r)
        for (int c = 0; c < counts.cols(); ++c)
            grid.setTextMatrix(r, c, counts.at(r, c));
    // Headings as long as "少年男子甲组" are read whole: a column widens to its longest text, up to a limit
    // that keeps a long name list from pushing the counts out of sight.
    for (int c = 0; c < counts.cols(); ++c)
        grid.widenColToText(c, 3600);
}

CountGrid gridTexts(const ui::FlexGrid& grid) {
    CountGrid texts(grid.rows(), grid.cols());
    for (int r = 0; r < grid.rows(); ++r)
        for (int c = 0; c < grid.cols(); ++c)
            texts.at(r, c) = grid.textMatrix(r, c);
    return texts;
}

void openEntries(ui::Adodc& control) {
    control.setConnectionString(meet::MeetData::current().connection());
    control.setRecordSource(u"select * from "_s + db::athletes::table);
    control.refresh();
}

} // namespace stats
