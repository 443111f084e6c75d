#include "resultsdesk/VenueRows.h"

#include "db/TableHeats.h"
#include "meet/EventCode.h"
#include "meet/Places.h"
#include "meet/ResultText.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Transaction.h"
#include "platform/excel/CellBook.h"
#include "platform/ui/Asking.h"
#include "platform/vb/Runtime.h"
#include "platform/vb/SkippedSteps.h"
#include "platform/vb/Variant.h"
#include "resultsdesk/HeatPlaces.h"

#include <algorithm>
#include <span>
#include <vector>

using namespace Qt::StringLiterals;

namespace resultsdesk {

namespace {

constexpr int firstDataRow = 2;
// The heat numbers of imported rows: 新1, 新2, …
const QString newHeatPrefix = u"新"_s;
constexpr int rowsWithoutQuestion = 100;

// An athlete's name or a unit's name: the scoring finds an athlete by his name as entered, so its blanks
// inside (阿依 古丽) are part of it.
bool isNameColumn(int field) {
    namespace pos = db::heat::pos;
    return (field >= pos::name(1) && field <= pos::name(db::heat::laneCount)) ||
           (field >= pos::unit(1) && field <= pos::unit(db::heat::laneCount));
}

bool isResultColumn(int field) {
    namespace pos = db::heat::pos;
    return field >= pos::result(1) && field <= pos::result(db::heat::laneCount);
}

bool isPlaceColumn(int field) {
    namespace pos = db::heat::pos;
    return field >= pos::place(1) && field <= pos::place(db::heat::laneCount);
}

} // namespace

QString sheetCellName(int row, int column) {
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

std::optional<QString> cleanVenueCell(const QString& cell, bool keepInnerBlanks) {
    // Most cells hold no blank, carriage return or line feed at all: they are kept as they are.
    if (std::none_of(cell.cbegin(), cell.cend(),
                     [](QChar c) { return c == u' ' || c == u'\n' || c == u'\r'; }))
        return cell.isEmpty() ? std::nullopt : std::optional<QString>(cell);
    QString stored = vb::trim(cell);
    if (stored.isEmpty()) return std::nullopt;
    const auto removed = [keepInnerBlanks](QChar c) {
        return c == u'\n' || c == u'\r' || (c == u' ' && !keepInnerBlanks);
    };
    if (std::any_of(stored.cbegin(), stored.cend(), removed)) stored.removeIf(removed);
    return stored;
}

QString venueSheetRefusal(const QString& b2, const QString& c2, const QStringList& events,
                          const QStringList& groups) {
    if (!events.contains(vb::trim(b2))) return b2 + u"不属于规定的项目码，不能导入。"_s;
    if (!groups.contains(vb::trim(c2))) return c2 + u"不属于规定的组码，不能导入。"_s;
    return {};
}

QString venueDuplicateMessage(const QString& event, const QString& group, const QString& round) {
    return u"统计表中已有 "_s + event + group + round + u" 的比赛结果，不能继续重复添加！"_s;
}

VenueSheetTexts::VenueSheetTexts(const excel::CellBook& book, int sheet, int columns) : m_columns(columns) {
    // A sheet of results holds about a text for each of the cells taken: room for them at once.
    m_texts.reserve(std::min(book.cells(sheet).size(), size_t(1) << 20));
    // Row 2 is read always, a later row only while its column A is not blank; a row the file leaves out
    // holds nothing.
    book.forEachRow(sheet, [&](int row, std::span<const excel::CellBook::Cell> cells) {
        if (row < firstDataRow) return true;
        if (m_rows == 0 && row > firstDataRow) m_rows = 1; // row 2 left out: read, empty
        if (row != firstDataRow + m_rows) return false;
        if (row > firstDataRow && (cells.front().column != 1 || vb::trim(book.text(cells.front())).isEmpty()))
            return false;
        m_texts.resize(size_t(m_rows + 1) * size_t(m_columns));
        QString* texts = m_texts.data() + size_t(m_rows) * size_t(m_columns);
        for (const excel::CellBook::Cell& cell : cells) {
            if (cell.column > m_columns) break;
            texts[cell.column - 1] = book.text(cell);
        }
        ++m_rows;
        return true;
    });
    m_texts.resize(size_t(m_rows) * size_t(m_columns));
}

const QString& VenueSheetTexts::noText() {
    static const QString none;
    return none;
}

namespace {

// `cell(row, column)` gives a reference to a cell's text (VenueSheetTexts::text).
template <class CellOf>
VenueRows readRows(const CellOf& cell, int fieldCount, ui::Asking& asking, const QString& sheetName) {
    VenueRows out;
    int r = firstDataRow;
    bool asked = false;
    do {
        VenueRow row;
        row.reserve(size_t(std::max(fieldCount - 1, 0)));
        // Whether the heat's event (its first field) is a combined event's sub-entry: asked at its first
        // place.
        std::optional<bool> isSub;
        const auto subEntry = [&isSub](const VenueRow& read) {
            if (!isSub) isSub = meet::isSubEntry(read.front().value_or(QString()));
            return *isSub;
        };
        for (int c = 1; c < fieldCount; ++c) {
            const auto& text = cell(r, c + 1);
            std::optional<QString> value;
            // A result and a place are taken as they are read: blanks, tabs and line breaks at the ends are
            // no part of them, and between their characters they make them none ("1 2" is no place 12),
            // never two run together. A sub-entry's place cells hold points, cleaned as any other cell.
            if (isResultColumn(c) || (isPlaceColumn(c) && !subEntry(row))) {
                if (const QString taken = meet::storedResultText(text); !taken.isEmpty()) value = taken;
            } else {
                value = cleanVenueCell(text, isNameColumn(c));
            }
            if (isResultColumn(c) && value && !meet::isResultText(*value)) {
                out.rows.clear();
                const auto at = [&row](int position) {
                    return row[size_t(position - 1)].value_or(QString());
                };
                namespace pos = db::heat::pos;
                const QString where = u"工作表“"_s + sheetName + u"”的单元格 "_s + sheetCellName(r, c + 1) +
                                      u"（"_s +
                                      meet::lanePlace(at(pos::event), at(pos::group), at(pos::round),
                                                      cell(r, 1), c - pos::result(1) + 1) +
                                      u"）"_s;
                out.refusal = meet::invalidResultMessage(where, *value) + u"整张表没有导入。"_s;
                return out;
            }
            if (isPlaceColumn(c) && value && !subEntry(row)) {
                if (!meet::isPlaceText(*value)) {
                    out.rows.clear();
                    const QString where =
                        u"工作表“"_s + sheetName + u"”的单元格 "_s + sheetCellName(r, c + 1);
                    out.refusal = meet::invalidPlaceMessage(where, *value) + u"整张表没有导入。"_s;
                    return out;
                }
                // A place's digits differ from its one form only by zeros in front.
                if (value->startsWith(u'0'))
                    if (const int place = meet::readPlace(*value); place > 0) value = meet::placeText(place);
            }
            row.push_back(std::move(value));
        }
        out.rows.push_back(std::move(row));
        ++r;
        if (r > rowsWithoutQuestion && !asked) {
            asked = true;
            if (!asking.ask(u"行数太多，要继续吗？"_s)) break;
        }
    } while (!vb::trim(cell(r, 1)).isEmpty());
    return out;
}

} // namespace

VenueRows readVenueRows(const VenueSheetTexts& sheet, int fieldCount, ui::Asking& asking,
                        const QString& sheetName) {
    return readRows([&sheet](int row, int column) -> const QString& { return sheet.text(row, column); },
                    fieldCount, asking, sheetName);
}

namespace {

// The field of a heat as read from the sheet (fields from 1, as 比赛进程 numbers them).
std::optional<QString>& field(VenueRow& row, int position) {
    return row[size_t(position - 1)];
}
const std::optional<QString>& field(const VenueRow& row, int position) {
    return row[size_t(position - 1)];
}

QString textOf(const std::optional<QString>& cell) {
    return cell.value_or(QString());
}

std::optional<QString> cellOf(const vb::Variant& value) {
    if (value.isMissing()) return std::nullopt;
    return value.text();
}

} // namespace

QString unplacedVenueLane(const std::vector<VenueRow>& rows, const QString& sheetName) {
    namespace pos = db::heat::pos;
    for (size_t r = 0; r < rows.size(); ++r) {
        const VenueRow& row = rows[r];
        if (int(row.size()) < pos::place(db::heat::laneCount)) continue;
        QStringList results, places;
        for (int lane = 1; lane <= db::heat::laneCount; ++lane) {
            results << textOf(field(row, pos::result(lane)));
            places << textOf(field(row, pos::place(lane)));
        }
        const QList<int> lanes = unplacedLanes(textOf(field(row, pos::event)), results, places);
        if (lanes.isEmpty()) continue;
        const int lane = lanes.front();
        // The sheet's column A holds the heat number, each field the column after its position.
        const QString where = u"工作表“"_s + sheetName + u"”的单元格 "_s +
                              sheetCellName(firstDataRow + int(r), pos::place(lane) + 1) + u"（"_s +
                              meet::lanePlace(textOf(field(row, pos::event)), textOf(field(row, pos::group)),
                                              textOf(field(row, pos::round)), {}, lane) +
                              u"）"_s;
        return unplacedLaneMessage(where, results[lane - 1]) + u"整张表没有导入。"_s;
    }
    return {};
}

std::vector<UnknownCode> fillNamesFromCodes(std::vector<VenueRow>& rows, const AthleteLookup& byCode) {
    namespace pos = db::heat::pos;
    std::vector<UnknownCode> unknown;
    for (size_t r = 0; r < rows.size(); ++r) {
        VenueRow& row = rows[r];
        if (int(row.size()) < pos::place(db::heat::laneCount)) continue;
        const QString group = vb::trim(textOf(field(row, pos::group)));
        for (int lane = 1; lane <= db::heat::laneCount; ++lane) {
            const QString code = vb::trim(textOf(field(row, pos::code(lane))));
            if (code.isEmpty()) continue;
            const std::optional<LaneIdentity> athlete = byCode.find(group, code);
            if (!athlete) {
                unknown.push_back({int(r), lane, code});
                continue;
            }
            field(row, pos::name(lane)) = cellOf(athlete->filled);
            field(row, pos::unit(lane)) = cellOf(athlete->unit);
        }
    }
    return unknown;
}

void placeUnplacedHeats(std::vector<VenueRow>& rows, const meet::MeetLists& lists) {
    namespace pos = db::heat::pos;
    for (VenueRow& row : rows) {
        if (int(row.size()) < pos::place(db::heat::laneCount)) continue;
        QStringList results, places;
        for (int lane = 1; lane <= db::heat::laneCount; ++lane) {
            results << textOf(field(row, pos::result(lane)));
            places << textOf(field(row, pos::place(lane)));
        }
        const QString event = textOf(field(row, pos::event));
        const std::optional<QStringList> placed = placesOfUnplacedHeat(
            lists, event, results, places,
            meet::lanePlace(event, textOf(field(row, pos::group)), textOf(field(row, pos::round)), {}, 0));
        if (!placed) continue;
        for (int lane = 1; lane <= db::heat::laneCount; ++lane)
            if (!meet::isMissingResult(results[lane - 1])) field(row, pos::place(lane)) = (*placed)[lane - 1];
    }
}

QString unknownCodesMessage(const std::vector<VenueRow>& rows, const QStringList& numbers,
                            const std::vector<UnknownCode>& unknown) {
    namespace pos = db::heat::pos;
    if (unknown.empty()) return {};
    vb::SkippedSteps lanes;
    for (const UnknownCode& u : unknown) {
        const VenueRow& row = rows[size_t(u.row)];
        lanes.note(meet::lanePlace(textOf(field(row, pos::event)), textOf(field(row, pos::group)),
                                   textOf(field(row, pos::round)), numbers.value(u.row), u.lane),
                   u"编码 "_s + u.code);
    }
    return lanes.report(u"以下各道的编码在报名表的本组中找不到，姓名和单位没有填写，请核对编码后用“转换”菜单"
                        u"按编码转换姓名和单位："_s);
}

QStringList venueHeatNumbers(int count, const QSet<QString>& existing) {
    QStringList numbers;
    int k = 0;
    while (numbers.size() < count) {
        const QString number = newHeatPrefix + QString::number(++k);
        if (!existing.contains(number)) numbers << number;
    }
    return numbers;
}

QStringList storeVenueRows(ado::Recordset& heats, const std::vector<VenueRow>& rows) {
    const int numberColumn = heats.fieldIndex(db::heat::col::heatNumber);
    if (numberColumn < 0) (void)heats.field(db::heat::col::heatNumber); // says which field is missing
    // Only a number of the new ones' form can stand in their way.
    QSet<QString> existing;
    for (int i = 0; i < heats.recordCount(); ++i)
        if (QString number = heats.viewValue(i, numberColumn).text(); number.startsWith(newHeatPrefix))
            existing.insert(std::move(number));
    const QStringList numbers = venueHeatNumbers(int(rows.size()), existing);
    // The sheet's columns follow the heat number, column for column; each value is made once, in its place.
    std::vector<std::vector<vb::Variant>> values(rows.size());
    for (size_t r = 0; r < rows.size(); ++r) {
        const VenueRow& read = rows[r];
        std::vector<vb::Variant>& row = values[r];
        const size_t count = std::max(read.size() + 1, size_t(numberColumn) + 1);
        row.reserve(count);
        for (size_t c = 0; c < count; ++c) {
            if (c >= 1 && c <= read.size() && read[c - 1])
                row.emplace_back(*read[c - 1]);
            else if (c == size_t(numberColumn))
                row.emplace_back(numbers[qsizetype(r)]);
            else
                row.push_back(vb::Variant::null());
        }
    }
    ado::Transaction transaction(heats.connection());
    heats.appendRows(values);
    transaction.commit();
    return numbers;
}

QString handAddedHeatNumber(const std::optional<QString>& lastHeatNumber) {
    if (!lastHeatNumber) return u"1"_s;
    return vb::trim(*lastHeatNumber) + u'b';
}

} // namespace resultsdesk
