#pragma once

// Workbooks made to exhaust a reader, a few KB each once compressed: a sheet part named by a thousand tabs,
// shared strings that unpack to half a gigabyte, a million tiny cells, and ordinary large lists beside them.
// The reader's tests check that each is read or refused within bounded memory; the benchmark times them.

#include <QString>

#include <zip.h>

#include <map>
#include <string>
#include <vector>

namespace testsupport {

// A part given as a head, a piece repeated many times and a tail, handed to the archive as it is
// compressed: a part of half a gigabyte never sits in memory.
struct RepeatedPart {
    std::string head;
    std::string piece;
    zip_uint64_t times = 0;
    std::string tail;

    zip_uint64_t size() const { return head.size() + piece.size() * times + tail.size(); }
    // Copies up to length bytes from offset on; gives how many.
    zip_uint64_t copy(zip_uint64_t offset, char* out, zip_uint64_t length) const;
};

using WorkbookParts = std::map<std::string, RepeatedPart>;

struct HostileWorkbook {
    const char* what;
    WorkbookParts parts;
    const char* outcome; // "read N tabs", or what the refusal says
};

// Every case, in the order the tests report them.
std::vector<HostileWorkbook> hostileWorkbooks();

// Writes the parts as an .xlsx package; an empty text when written, else libzip's reason.
QString writeWorkbookPackage(const QString& path, const WorkbookParts& parts);

} // namespace testsupport
