/*
 * Reads an .xls workbook through FreeXL and flattens it into one string of tagged binary records.
 * After the header come the date mode, then each sheet's name followed by its filled cells, then
 * an end tag. Any refusal replaces all of that with a single failure record, so a consumer sees
 * either a complete book or an error code. Running out of memory is thrown instead.
 */
#include "platform/excel/FreeXlRecords.h"

#include "platform/excel/XlsRecords.h"

#include <freexl.h>

#include <cstring>
#include <new>

namespace excel {

namespace {

using namespace xlsrecords;

// Owns the FreeXL handle, so every early return and the thrown bad_alloc close it. Copying is
// barred because two owners would close it twice.
class FreeXlHandle {
public:
    FreeXlHandle() = default;
    ~FreeXlHandle() {
        if (m_handle) freexl_close(m_handle);
    }
    FreeXlHandle(const FreeXlHandle&) = delete;
    FreeXlHandle& operator=(const FreeXlHandle&) = delete;
    // For freexl_open to fill; a handle stored by an open that then fails is closed as well.
    const void** out() { return &m_handle; }
    const void* get() const { return m_handle; }

private:
    const void* m_handle = nullptr;
};

class Records {
public:
    Records() { m_out.append(Header); }
    // Moves the buffer out, so this is the last call on the object.
    std::string take() { return std::move(m_out); }

    void tag(Tag t) { m_out.push_back(static_cast<char>(t)); }
    void byte(std::uint8_t v) { m_out.push_back(static_cast<char>(v)); }
    void u16(std::uint16_t v) { little(v, 2); }
    void u32(std::uint32_t v) { little(v, 4); }
    void number(double v) {
        std::uint64_t bits = 0;
        // Copies the bit pattern, so the double arrives unchanged, without rounding through text.
        std::memcpy(&bits, &v, sizeof bits);
        little(bits, 8);
    }
    void text(const char* s) {
        // A null pointer is written like an empty text, with length 0. The length comes first and
        // no terminator follows.
        const std::size_t size = s ? std::strlen(s) : 0;
        u32(static_cast<std::uint32_t>(size));
        if (size) m_out.append(s, size);
    }
    void cell(Tag t, std::uint32_t row, std::uint16_t column) {
        tag(t);
        u32(row);
        u16(column);
    }
    // A refusal ends the records: what was written after the header is dropped.
    void fail(std::int32_t code) {
        // Cutting back to the header removes sheets already written. The code may be negative; the
        // cast keeps its 32 bits.
        m_out.resize(Header.size());
        tag(FailureTag);
        u32(static_cast<std::uint32_t>(code));
    }

private:
    // Lowest byte first whatever the machine's own order: 0x0102 in two bytes becomes 02 01.
    void little(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            m_out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }

    std::string m_out;
};

// Fills the records; false when the file was refused (the refusal is in the records).
bool readBook(const char* path, Records& out) {
    FreeXlHandle handle;
    const auto failed = [&](int rc) {
        // FreeXL's own shortage is the process's: the file needs more memory than it may take.
        if (rc == FREEXL_INSUFFICIENT_MEMORY) throw std::bad_alloc();
        out.fail(rc);
        return false;
    };
    if (const int rc = freexl_open(path, handle.out()); rc != FREEXL_OK) return failed(rc);
    unsigned int password = 0;
    // Checked before any sheet is touched, so a protected book is reported as such. If the query
    // itself fails, reading goes on.
    if (freexl_get_info(handle.get(), FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED)
        return failed(PasswordProtected);
    unsigned int dateMode = FREEXL_BIFF_DATEMODE_1900;
    freexl_get_info(handle.get(), FREEXL_BIFF_DATEMODE, &dateMode);
    unsigned int count = 0;
    if (const int rc = freexl_get_info(handle.get(), FREEXL_BIFF_SHEET_COUNT, &count); rc != FREEXL_OK)
        return failed(rc);
    if (count == 0) return failed(NoSheets);
    out.tag(DateModeTag);
    out.byte(dateMode == FREEXL_BIFF_DATEMODE_1904 ? 1 : 0);

    // FreeXL takes a 16-bit sheet index; the second bound keeps the cast from wrapping round to
    // sheet 0.
    for (unsigned int i = 0; i < count && i <= 0xFFFF; ++i) {
        const auto index = static_cast<unsigned short>(i);
        const char* name = nullptr;
        if (const int rc = freexl_get_worksheet_name(handle.get(), index, &name); rc != FREEXL_OK)
            return failed(rc);
        out.tag(SheetTag);
        out.text(name);
        // The dimension and cell calls below take no sheet index and work on the sheet selected
        // here.
        if (const int rc = freexl_select_active_worksheet(handle.get(), index); rc != FREEXL_OK)
            return failed(rc);
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (const int rc = freexl_worksheet_dimensions(handle.get(), &rows, &columns); rc != FREEXL_OK)
            return failed(rc);
        // FreeXL passes on the size a sheet declares, and a damaged file can declare billions of rows.
        if (rows > MaxRows || columns > MaxColumns) return failed(LargerThanTheFormat);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (const int rc = freexl_get_cell_value(handle.get(), r, c, &cell); rc != FREEXL_OK)
                    return failed(rc);
                // Row and column, both from 0, go with every cell, so cells of other types, such
                // as empty ones, can be left out without shifting the rest.
                switch (cell.type) {
                case FREEXL_CELL_INT:
                    out.cell(NumberTag, r, c);
                    // A 32-bit integer fits a double exactly, so both number types share one
                    // record.
                    out.number(double(cell.value.int_value));
                    break;
                case FREEXL_CELL_DOUBLE:
                    out.cell(NumberTag, r, c);
                    out.number(cell.value.double_value);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    out.cell(TextTag, r, c);
                    out.text(cell.value.text_value);
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    // FreeXL delivers dates and times as text; their own tag keeps them apart from
                    // ordinary strings.
                    out.cell(DateTag, r, c);
                    out.text(cell.value.text_value);
                    break;
                default:
                    break;
                }
            }
        }
    }
    // Written only once every sheet was read; a refused file ends with its failure record instead.
    out.tag(EndTag);
    return true;
}

} // namespace

std::string freeXlRecords(const char* path) {
    Records out;
    // The result can be ignored because a refusal is already in the records.
    readBook(path, out);
    return out.take();
}

} // namespace excel
