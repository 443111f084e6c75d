#pragma once

#include "platform/excel/ReadBook.h"
#include "platform/excel/XlsRecords.h"

#include <QByteArray>
#include <QString>

namespace excel {

// Reads an .xls workbook (the older binary format) through FreeXL: sheets in tab order, whole numbers and
// decimals as numbers, texts as texts, dates and times as their serial numbers. The format's saved active
// tab is not available, so the first sheet counts as the active one, and every sheet as visible. A file
// that cannot be read raises vb::Error whose description names the file and the reason.
ReadBook readXls(const QString& path);

// kestrune-xls in the folder of the running executable, where the build puts it beside the program and the
// tests. The fuzz targets run none: theirs is a stand-in that answers as the reading program would.
QString xlsReaderProgram();

// The reading program, started for every .xls, and what it may take. FreeXL trusts the record lengths and
// cell positions a file declares, and a damaged file can make it write out of bounds, loop or allocate
// gigabytes: it therefore reads in a program of its own, in a process group of its own, whose end, however
// it comes, reads as an unreadable file, and ends everything that program started.
struct XlsReading {
    QString program = xlsReaderProgram();
    // A damaged or hostile file can still take longer than any real workbook.
    int timeoutMs = 60000;
    // More than any real .xls can hold.
    qsizetype maxBytes = qsizetype(256) << 20;
    // The address space the reading program may take (XlsRecords.h); a file that needs more is too large.
    quint64 memoryLimit = xlsrecords::DefaultMemoryLimit;
};
ReadBook readXls(const QString& path, const XlsReading& reading);

// The records the reading program hands back for the file at path, checked and made a workbook; a refusal
// among them, or records that are not whole, raise vb::Error as readXls does.
ReadBook bookFromXlsRecords(const QString& path, const QByteArray& records);

} // namespace excel
