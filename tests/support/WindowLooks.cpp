#include "support/WindowLooks.h"

#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "support/Screenshots.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRadioButton>
#include <QStyle>
#include <QTableView>
#include <QTextLayout>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace testsupport {
namespace {

// Controls that lie over each other by design.
struct DesignedOverlay {
    const char* window;
    const char* first;
    const char* second;
    const char* reason;
};

const DesignedOverlay designedOverlays[] = {
    {"FrmNetS", "TabStrip1", "FrmNetBM0", "the page of the tab strip's first tab, laid over its page area"},
    {"FrmNetS", "TabStrip1", "FrmNetBM1", "the page of the tab strip's second tab, laid over its page area"},
    {"FrmNetS", "TabStrip1", "FrmNetBM2", "the page of the tab strip's third tab, laid over its page area"},
    {"FrmNetS", "TabStrip1", "FrmNetBM3", "the page of the tab strip's fourth tab, laid over its page area"},
    {"FrmNetS", "TabStrip1", "FrmNetBM4", "the page of the tab strip's fifth tab, laid over its page area"},
    {"FrmBmCheck", "TabStrip1", "Frame1", "the page of the tab strip's first tab, laid over its page area"},
    {"FrmBmCheck", "TabStrip1", "Frame2", "the page of the tab strip's second tab, laid over its page area"},
    {"FrmBmCheck", "TabStrip1", "Frame3", "the page of the tab strip's third tab, laid over its page area"},
    {"FrmJLB", "TabStrip1", "Frame1", "the first round's page of the tab strip, laid over its page area"},
    {"FrmJLB", "TabStrip1", "Frame2", "the later rounds' page of the tab strip, laid over its page area"},
    {"FrmApply", "DataGrid1", "CmbUnit", "the picker laid over the grid cell it fills"},
    {"FrmCE", "TabStrip1", "FramML", "the contents page of the tab strip, laid over its page area"},
    {"FrmCE", "TabStrip1", "Framface", "the cover page of the tab strip, laid over its page area"},
    {"FrmCE", "TabStrip1", "FramIn", "the third page of the tab strip, laid over its page area"},
    {"FrmQurry", "Label8", "Text5", "the number box stands in the blank between 前 and 条 of its label"},
};

bool isDesignedOverlay(const QString& window, const QString& a, const QString& b) {
    for (const DesignedOverlay& o : designedOverlays) {
        if (QString::fromLatin1(o.window) != window) continue;
        const QString first = QString::fromLatin1(o.first), second = QString::fromLatin1(o.second);
        if ((a == first && b == second) || (a == second && b == first)) return true;
    }
    return false;
}

// A control's text as it is drawn: without the access-key marks.
QString shownText(QString text) {
    text.replace(u"&&"_s, u"\x01"_s);
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// The room a text needs in a control's own font: its widest line and its lines' height; wrapped at
// `wrapWidth` when that is given.
QSize textSize(const QWidget* w, const QString& text, int wrapWidth = 0) {
    const QFontMetrics fm(w->font());
    if (wrapWidth > 0) return fm.boundingRect(QRect(0, 0, wrapWidth, 100000), Qt::TextWordWrap, text).size();
    const QStringList lines = text.split(u'\n');
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, fm.horizontalAdvance(line));
    return {widest, int(lines.size()) * fm.height()};
}

// The room the mark of an option button or a check box takes before its text.
int markWidth(const QAbstractButton* button) {
    const QStyle* style = button->style();
    const bool check = qobject_cast<const QCheckBox*>(button);
    return style->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth) +
           style->pixelMetric(check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing);
}

QString describe(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// Whether a text of that size shows whole in the room. A line's box holds blank room above and below the
// glyphs, so a text is cut only when its glyphs are, where its alignment puts its lines.
bool fits(const QWidget* w, const QString& text, QSize need, QSize room, Qt::Alignment alignment) {
    if (need.width() > room.width()) return false;
    // The line as laid out, glyphs of a fallback font included, gives the baseline.
    QTextLayout layout(text.section(u'\n', 0, 0), w->font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(1 << 20);
    layout.endLayout();
    const int ascent = qRound(line.ascent());
    const int lineHeight = qRound(line.height());
    const QRect ink = QFontMetrics(w->font()).tightBoundingRect(QString(text).replace(u'\n', u' '));
    int offset = 0;
    if (alignment & Qt::AlignBottom) offset = room.height() - need.height();
    if (alignment & Qt::AlignVCenter) offset = (room.height() - need.height()) / 2;
    const int inkTop = offset + ascent + ink.top();
    const int inkBottom = offset + need.height() - lineHeight + ascent + ink.bottom();
    // A pixel of a glyph's smoothed edge is no cut.
    return inkTop >= -1 && inkBottom <= room.height() + 1;
}

QString rectText(const QRect& r) {
    return u"(%1,%2 %3×%4)"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Where a control shows in its container.
QRect area(const QWidget* w) {
    // A label's box may run under its neighbours; what shows is its text.
    if (const auto* label = qobject_cast<const QLabel*>(w); label && !label->text().isEmpty()) {
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect inner = label->contentsRect();
        return QFontMetrics(label->font())
            .boundingRect(inner, flags, label->text())
            .intersected(inner)
            .translated(w->pos());
    }
    // So may an option button's or a check box's: what shows is its mark and its text.
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const auto* button = static_cast<const QAbstractButton*>(w);
        const int shown = markWidth(button) + textSize(button, shownText(button->text())).width();
        return QRect(w->pos(), QSize(std::min(shown, w->width()), w->height()));
    }
    return w->geometry();
}

// Whether the first data row of a table shows inside its viewport with something in it.
bool showsDataRow(const QTableView& view, int firstDataRow, int firstDataColumn) {
    const QAbstractItemModel* model = view.model();
    if (model == nullptr || model->rowCount() <= firstDataRow) return false;
    const int top = view.rowViewportPosition(firstDataRow);
    if (top < 0 || top >= view.viewport()->height() || view.rowHeight(firstDataRow) <= 0) return false;
    for (int c = firstDataColumn; c < model->columnCount(); ++c)
        if (!model->index(firstDataRow, c).data().toString().trimmed().isEmpty()) return true;
    return false;
}

} // namespace

// The texts that do not fit their controls.
QStringList clippedTexts(const ui::Form& window) {
    QStringList found;
    auto report = [&](const QWidget* w, const QString& text, QSize need, QSize room) {
        found << u"%1 「%2」 needs %3×%4 px, has %5×%6"_s.arg(describe(w), text)
                     .arg(need.width())
                     .arg(need.height())
                     .arg(room.width())
                     .arg(room.height());
    };
    const QString caption = window.caption();
    if (textSize(&window, caption).width() > window.width())
        report(&window, caption, textSize(&window, caption), window.size());
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        if (!w->isVisible() || qobject_cast<const QMenu*>(w)) continue;
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            const QString text = label->text();
            if (text.isEmpty()) continue;
            const QSize room = label->contentsRect().size();
            const QSize need = textSize(label, text, label->wordWrap() ? room.width() : 0);
            if (!fits(label, text, need, room, label->alignment())) report(label, text, need, room);
        } else if (const auto* box = qobject_cast<const QGroupBox*>(w)) {
            const QString text = shownText(box->title());
            const QSize need = textSize(box, text);
            if (need.width() + 2 * box->style()->pixelMetric(QStyle::PM_LayoutLeftMargin) > box->width())
                report(box, text, need, box->size());
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            const QString text = shownText(button->text());
            if (text.isEmpty()) continue;
            QSize need = textSize(button, text);
            QSize room = button->size();
            if (qobject_cast<const QCheckBox*>(button) || qobject_cast<const QRadioButton*>(button)) {
                room.rwidth() -= markWidth(button);
            } else {
                room.rwidth() -= 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin) / 2;
            }
            if (!fits(button, text, need, room, Qt::AlignVCenter)) report(button, text, need, room);
        }
    }
    return found;
}

// Pairs of visible controls of one container that lie over each other, designed overlays left out.
QStringList overlaps(const ui::Form& window, const QString& windowName) {
    QStringList found;
    const QList<QWidget*>& controls = window.controls();
    for (qsizetype i = 0; i < controls.size(); ++i) {
        const QWidget* a = controls[i];
        if (!a->isVisible()) continue;
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget* b = controls[j];
            if (!b->isVisible() || b->parentWidget() != a->parentWidget()) continue;
            // Twips rounded to pixels may put neighbours one pixel into each other.
            const QRect both = area(a).intersected(area(b));
            if (both.width() <= 1 || both.height() <= 1) continue;
            if (isDesignedOverlay(windowName, a->objectName(), b->objectName())) continue;
            found << u"%1 %2 and %3 %4"_s.arg(describe(a), rectText(area(a)), describe(b), rectText(area(b)));
        }
    }
    return found;
}

// Visible controls that reach past the edge of their container (the window's client area or a frame), so
// that part of them is cut off, designed exceptions left out.
QStringList cutAtTheEdge(const ui::Form& window, const QString& windowName) {
    QStringList found;
    for (const QWidget* w : window.controls()) {
        if (!w->isVisible() || w->parentWidget() == nullptr) continue;
        const QRect room = w->parentWidget()->rect();
        if (room.contains(area(w))) continue;
        if (isDesignedOverlay(windowName, w->objectName(), w->parentWidget()->objectName())) continue;
        found << u"%1 %2 in %3 %4"_s.arg(describe(w), rectText(area(w)), describe(w->parentWidget()),
                                         rectText(room));
    }
    return found;
}

// The visible grids that show no data row.
QStringList gridsWithoutRows(const ui::Form& window) {
    QStringList found;
    for (const ui::DataGrid* grid : window.findChildren<ui::DataGrid*>())
        if (grid->isVisible() && !showsDataRow(*grid->view(), 0, 0)) found << describe(grid);
    for (const ui::FlexGrid* grid : window.findChildren<ui::FlexGrid*>())
        if (grid->isVisible() && !showsDataRow(*grid, grid->fixedRows(), grid->fixedCols()))
            found << describe(grid);
    return found;
}

QStringList lookOver(const ui::Form& window, const QString& windowName) {
    if (!window.isVisible()) return {windowName + u" is not shown"_s};
    QStringList found;
    for (const QString& f : clippedTexts(window))
        found << u"text cut off: "_s + f;
    for (const QString& f : overlaps(window, windowName))
        found << u"controls over each other: "_s + f;
    for (const QString& f : cutAtTheEdge(window, windowName))
        found << u"control cut at the edge: "_s + f;
    return found;
}

QStringList keepLookedOverPicture(ui::Form& window, const QString& windowName, const QString& fileName) {
    keepScreenshot(window.grab().toImage(), fileName);
    return lookOver(window, windowName);
}

} // namespace testsupport
