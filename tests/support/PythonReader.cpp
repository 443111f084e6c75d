/*
 * Runs short Python scripts in a child process and hands back what they print. Each script is
 * passed with -c and gets the workbook's path as its argument; cell lists and sheet names travel
 * on standard input. A failed run does not throw: its error text takes the place of the result, so
 * a comparison in a test fails and shows the reason.
 */
#include "support/PythonReader.h"
#include "support/Deadlines.h"

#include <QProcess>
#include <QProcessEnvironment>

using namespace Qt::StringLiterals;

namespace testsupport {

bool openpyxlAvailable() {
    // A missing interpreter gives a negative result and a failed import a non-zero exit code, so
    // both count as not available.
    return QProcess::execute(u"/usr/bin/python3"_s, {u"-c"_s, u"import openpyxl"_s}) == 0;
}

namespace {

QString runPythonWithInput(const QString& script, const QString& argument, const QString& input) {
    QProcess python;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Makes Python read and print UTF-8 whatever the locale, to match toUtf8() and fromUtf8()
    // below; Chinese names could otherwise be garbled or stop the script.
    env.insert(u"PYTHONIOENCODING"_s, u"utf-8"_s);
    python.setProcessEnvironment(env);
    python.start(u"/usr/bin/python3"_s, {u"-c"_s, script, argument});
    python.write(input.toUtf8());
    // The scripts read standard input to its end, so without this they would wait until the
    // deadline.
    python.closeWriteChannel();
    // The exit code means something only once the process has finished, hence the order of the two
    // tests.
    if (!python.waitForFinished(HangMs) || python.exitCode() != 0)
        return u"python failed: "_s + QString::fromUtf8(python.readAllStandardError());
    return QString::fromUtf8(python.readAllStandardOutput());
}

} // namespace

QString runPython(const QString& script, const QString& argument) {
    return runPythonWithInput(script, argument, {});
}

QString printSetupsOf(const QString& path) {
    // A fit the file leaves out counts as 1, but a stored 0 stays 0: width left out and height 0
    // give "1x0". Areas lose their sheet name, the part before "!".
    static const QString script = uR"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
def text(v):
    return "-" if v is None else str(v)
for ws in wb.worksheets:
    if ws.sheet_state != "visible":
        continue
    p = ws.page_setup
    fitted = ws.sheet_properties.pageSetUpPr is not None and ws.sheet_properties.pageSetUpPr.fitToPage
    # The file leaves out a fit of 1, its default.
    fit = "%sx%s" % (text(p.fitToWidth or 1 if p.fitToWidth != 0 else 0),
                     text(p.fitToHeight or 1 if p.fitToHeight != 0 else 0)) if fitted else "-"
    areas = ws.print_area or []
    if isinstance(areas, str):
        areas = areas.split(",")
    area = ",".join(a.split("!")[-1] for a in areas) or "-"
    m = ws.page_margins
    line = "%s %s paper %s fit %s titles %s area %s margins %g,%g,%g,%g" % (
        ws.title, text(p.orientation), text(p.paperSize), fit, text(ws.print_title_rows), area,
        m.left, m.right, m.top, m.bottom)
    if ws.print_options.horizontalCentered:
        line += " centred"
    print(line)
)PY"_s;
    return runPython(script, path);
}

QString cellLooksOf(const QString& path, const QStringList& cells) {
    // Each line must hold exactly one "!", since the split is unpacked into two names; otherwise
    // the script stops and the error text comes back.
    static const QString script = uR"PY(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
for where in sys.stdin.read().split("\n"):
    if not where:
        continue
    sheet, address = where.split("!")
    c = wb[sheet][address]
    line = "%s %s" % (where, "" if c.value is None else c.value)
    if c.alignment.shrink_to_fit:
        line += " shrink"
    if c.alignment.wrap_text:
        line += " wrap"
        height = wb[sheet].row_dimensions[c.row].height
        if height:
            line += " height %g" % height
    print(line)
)PY"_s;
    return runPythonWithInput(script, path, cells.join(u'\n'));
}

QStringList textsPastTheirCells(const QString& path, const QString& sheet) {
    // In a column 8 wide, 初一(4)班 counts 3 × 2 + 3 = 9 units and is listed. For a merged range the
    // widths of its columns are added up and compared with the text of its top-left cell.
    static const QString script = uR"PY(
import sys, unicodedata, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb[sys.stdin.read()]
default = ws.sheet_format.defaultColWidth or 8.43
# A width the file gives a run of columns at once stands for each of them.
def width(c):
    for d in ws.column_dimensions.values():
        if d.customWidth and d.min is not None and d.min <= c <= (d.max or d.min):
            return d.width
    return default
spans = {(m.min_row, m.min_col): (m.min_col, m.max_col) for m in ws.merged_cells.ranges}
def room(cell):
    first, last = spans.get((cell.row, cell.column), (cell.column, cell.column))
    return sum(width(c) for c in range(first, last + 1))
def units(text):
    return sum(2 if unicodedata.east_asian_width(ch) in "WF" else 1 for ch in text)
for row in ws.iter_rows():
    for cell in row:
        if cell.value is None or cell.alignment.wrap_text:
            continue
        if units(str(cell.value)) > room(cell):
            print("%s %s %.2f" % (cell.coordinate, cell.value, room(cell)))
)PY"_s;
    // Skipping empty parts drops the one after the last newline and makes no output an empty list.
    // A failed run still gives a non-empty list.
    return runPythonWithInput(script, path, sheet).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace testsupport
