#pragma once

// What a window says when a print job has ended: where no printer is set up the printout is a PDF in the
// output folder, and the user learns where it is instead of waiting at a printer. The printer itself
// says nothing.

#include "platform/printer/Backend.h"

namespace ui {

// Names the PDF a printout was written to ("打印内容已保存为 PDF 文件：…", and that no viewer opened it when
// none did); a printout that went to a printer, or nothing printed, says nothing.
void showPrintout(const printer::Printout& printout);

} // namespace ui
