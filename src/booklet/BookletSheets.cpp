#include "booklet/BookletSheets.h"

#include "booklet/BookletTimeOrder.h"
#include "platform/excel/Constants.h"
#include "platform/excel/PrintLayout.h"
#include "platform/excel/Range.h"
#include "platform/excel/Workbook.h"
#include "platform/excel/Worksheet.h"
#include "platform/vb/Runtime.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace booklet {

namespace {

constexpr int lanes = 8;
constexpr int lineColumn = 2;

// Every value goes in as text; an empty text leaves the cell empty, as the spreadsheet would show it.
void put(excel::Worksheet& sheet, int row, int column, const QString& text) {
    if (!text.isEmpty()) sheet.Cells(row, column).setValue(text);
}

QString textOf(const vb::Variant& v) {
    return v.isMissing() ? QString() : v.text();
}

QString trimmedOf(const vb::Variant& v) {
    return v.isMissing() ? QString() : vb::trim(v.text());
}

// A row of names or units under the eight lanes or slots, once written: a long name (seven or eight
// characters are common) shrinks into its cell and stays in its row; a class's full name, a unit's or a
// relay team's, wraps onto the lines it needs. Only the look of the cells.
void textsWhole(excel::Worksheet& sheet, int row) {
    vb::resumeNext([&] { excel::keepTextsWhole(sheet, {row, 2, row, lanes + 1}); });
}

// The rows of a list sheet that go on one page: an event group's heading with the first block it heads,
// then each further block.
class PageBlocks {
public:
    void heading(int row) { m_heading = row; }
    void block(int first, int last) {
        m_blocks.push_back({m_heading > 0 ? m_heading : first, last});
        m_heading = 0;
    }
    // The sheet fitted to the page width, a page begun before a block that would run over its bottom.
    void keepOnPages(excel::Worksheet& sheet) const {
        // Only how the sheet prints: a sheet that could not be fitted prints as the spreadsheet's default.
        vb::resumeNext([&] {
            excel::fitTableToPageWidth(sheet);
            excel::keepBlocksOnOnePage(sheet, m_blocks);
        });
    }

private:
    int m_heading = 0;
    std::vector<excel::RowBlock> m_blocks;
};

bool listed(const BookletItem& item, Listing listing) {
    return listing == Listing::All || (listing == Listing::Track) == item.isTrack();
}

// One block of a special heat: the eight slots from `first`, names in row r, codes in r + 1, units in r + 2.
void writeSpecialBlock(excel::Worksheet& sheet, int r, const FirstRoundHeat& heat, int first,
                       const BookletSources& sources) {
    for (int p = 1; p <= lanes; ++p) {
        const vb::Variant& v = heat.slots[static_cast<size_t>(first + p - 2)];
        if (v.isMissing()) continue;
        const QString id = vb::trim(v.text());
        put(sheet, r, p + 1, sources.idToName(id));
        put(sheet, r + 1, p + 1, v.text());
        put(sheet, r + 2, p + 1, sources.idToUnit(id));
    }
    textsWhole(sheet, r);
    textsWhole(sheet, r + 2);
}

// Lane heats under the lane numbers, the numbers going with the first heat; returns the row after the last
// heat's rows.
int writeLaneHeats(excel::Worksheet& sheet, int h, const std::vector<const FirstRoundHeat*>& heats,
                   bool showCodes, PageBlocks& pages) {
    for (int lane = 1; lane <= lanes; ++lane)
        put(sheet, h + 2, lane + 1, QString::number(lane));
    int r = h + 3;
    for (const FirstRoundHeat* heat : heats) {
        for (int lane = 1; lane <= lanes; ++lane) {
            put(sheet, r, lane + 1, textOf(heat->slots[static_cast<size_t>(lane - 1)]));
            put(sheet, r + 1, lane + 1, textOf(heat->slots[static_cast<size_t>(lanes + lane - 1)]));
            if (showCodes)
                put(sheet, r + 2, lane + 1, textOf(heat->slots[static_cast<size_t>(2 * lanes + lane - 1)]));
        }
        textsWhole(sheet, r);
        textsWhole(sheet, r + 1);
        pages.block(r, r + (showCodes ? 2 : 1));
        r += showCodes ? 4 : 3;
    }
    return r;
}

// Special heats, block 2 and 3 only where slot 9 or 17 is not Null; returns the row after them. A heat's
// blocks go on one page.
int writeSpecialHeats(excel::Worksheet& sheet, int h, const std::vector<const FirstRoundHeat*>& heats,
                      const BookletSources& sources, PageBlocks& pages) {
    int r = h + 2;
    for (const FirstRoundHeat* heat : heats) {
        const int first = r;
        writeSpecialBlock(sheet, r, *heat, 1, sources);
        if (!heat->slots[8].isMissing()) {
            r += 4;
            writeSpecialBlock(sheet, r, *heat, 9, sources);
        }
        if (!heat->slots[16].isMissing()) {
            r += 4;
            writeSpecialBlock(sheet, r, *heat, 17, sources);
        }
        pages.block(first, r + 2);
        r += 5;
    }
    return r;
}

} // namespace

void writeCover(excel::Worksheet& sheet, const Cover& cover) {
    put(sheet, 3, 2, cover.title);
    put(sheet, 22, 3, u"举办单位："_s + cover.organiser);
    put(sheet, 24, 3, u"比赛时间："_s + cover.dates);
    put(sheet, 26, 3, u"比赛地点："_s + cover.venue);
    excel::fitOnOnePage(sheet);
}

void writeContents(excel::Worksheet& sheet, const std::vector<BookletItem>& items, Listing listing) {
    int n = 0;
    for (const BookletItem& item : items) {
        if (!listed(item, listing)) continue;
        ++n;
        put(sheet, 2 * n + 1, lineColumn, contentsLine(n, item.event, item.group, item.cell));
    }
}

void writeSchedule(excel::Worksheet& sheet, const std::vector<BookletItem>& items) {
    int n = 0;
    for (const BookletItem& item : items) {
        ++n;
        put(sheet, 2 * n + 1, lineColumn, scheduleLine(n, item.event, item.group, item.cell));
    }
}

QString eventGroupHeading(int n, const BookletItem& item) {
    return QString::number(n) + u"、"_s + item.event + u" /"_s + item.group + u" /"_s + item.cell;
}

void writeTrackHeatSheet(excel::Worksheet& sheet, const std::vector<BookletItem>& items,
                         const BookletSources& sources, bool showLaneCodes,
                         const std::function<void()>& yield) {
    int r = 0;
    int n = 0;
    PageBlocks pages;
    for (const BookletItem& item : items) {
        if (!item.isTrack()) continue;
        ++n;
        ++r;
        // An event group without heats uses up its number and leaves its row empty.
        const std::vector<const FirstRoundHeat*> heats = sources.heatsOf(item.event, item.group);
        if (heats.empty()) continue;
        const int h = r;
        put(sheet, h, 1, eventGroupHeading(n, item));
        pages.heading(h);
        r = item.capacity <= lanes ? writeLaneHeats(sheet, h, heats, showLaneCodes, pages)
                                   : writeSpecialHeats(sheet, h, heats, sources, pages);
        if (yield) yield();
    }
    pages.keepOnPages(sheet);
}

void writeFieldEntrySheet(excel::Worksheet& sheet, const std::vector<BookletItem>& items,
                          const BookletSources& sources, const std::function<void()>& yield) {
    int r = 0;
    int n = 0;
    PageBlocks pages;
    for (const BookletItem& item : items) {
        if (item.isTrack()) continue;
        ++n;
        ++r;
        const std::vector<const Entrant*> entrants = sources.entrantsOf(item.event, item.group);
        if (entrants.empty()) continue;
        const int h = r;
        put(sheet, h, 1, eventGroupHeading(n, item));
        pages.heading(h);
        r = h + 2;
        const int count = static_cast<int>(entrants.size());
        for (int first = 0; first < count; first += lanes) {
            ++r;
            const int m = std::min(lanes, count - first);
            for (int p = 1; p <= m; ++p) {
                const Entrant& e = *entrants[static_cast<size_t>(first + p - 1)];
                if (e.name.isMissing()) continue;
                put(sheet, r, p + 1, trimmedOf(e.id));
                put(sheet, r + 1, p + 1, vb::trim(e.name.text()));
                put(sheet, r + 2, p + 1, trimmedOf(e.unit));
            }
            textsWhole(sheet, r + 1);
            textsWhole(sheet, r + 2);
            pages.block(r, r + 2);
            r += 4;
        }
        if (yield) yield();
    }
    pages.keepOnPages(sheet);
}

void writeProgrammeBooklet(excel::Workbook& book, const std::vector<BookletItem>& items,
                           const BookletSources& sources, const Cover& cover, bool showLaneCodes,
                           const std::function<void()>& yield) {
    const QStringList& names = bookletSheetNames();
    for (int i = 0; i < names.size(); ++i) {
        // Each new sheet goes in front of the one before it.
        excel::Worksheet& sheet = book.Worksheets().Add();
        // The booklet's own names, which a workbook takes; one it refused would leave the sheet its own
        // name and its whole content.
        vb::resumeNext([&] { sheet.setName(names[i]); });
        sheet.Columns().setHorizontalAlignment(excel::xlLeft);
        sheet.Rows().setVerticalAlignment(excel::xlCenter);
        switch (i) {
        case 0:
            writeCover(sheet, cover);
            break;
        case 1:
            writeContents(sheet, items, Listing::All);
            break;
        case 2:
            writeContents(sheet, items, Listing::Track);
            break;
        case 3:
            writeTrackHeatSheet(sheet, items, sources, showLaneCodes, yield);
            break;
        case 4:
            writeContents(sheet, items, Listing::Field);
            break;
        case 5:
            writeFieldEntrySheet(sheet, items, sources, yield);
            break;
        default:
            writeSchedule(sheet, items);
            break;
        }
        if (yield && i < names.size() - 1) yield();
    }
    // The empty default sheets out of view; one the workbook lacks, or would have to show as its last
    // visible sheet, stays as it is, which hides nothing of the booklet.
    for (const QString& name : {u"sheet1"_s, u"sheet2"_s, u"sheet3"_s})
        vb::resumeNext([&] { book.Worksheets(name).setVisible(false); });
}

} // namespace booklet
