#pragma once

// The one way the workbook readers report a file they cannot read: a vb::Error whose description names the
// file and says why, so the importer's message can show it.

#include "platform/vb/Error.h"

#include <QString>

namespace excel {

[[noreturn]] void failToRead(const QString& path, const QString& reason, int number = vb::err::ExcelRefused);

} // namespace excel
