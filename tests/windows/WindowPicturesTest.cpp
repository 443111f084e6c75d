// Every window of the program as a user first sees it over a whole meet: each one opened the way the
// program opens it, pictured, and looked over for what a user would notice at once — a caption, label or
// button whose text does not fit its control, two controls lying over each other, a control cut off at the
// edge of its window or frame, a grid without rows. The window classes are checked against the sources, so
// a new window without its picture fails.

#include "app/FrmChair.h"
#include "app/FrmHelp.h"
#include "app/Program.h"
#include "arrangement/FrmBP.h"
#include "booklet/FrmCE.h"
#include "certificates/FrmJiangZhang.h"
#include "certificates/FrmtoAward.h"
#include "checkin/FrmJLB.h"
#include "db/TableAthletes.h"
#include "db/TableCertificateTemplates.h"
#include "db/TablePupils.h"
#include "entries/FrmApply.h"
#include "entries/FrmBmCheck.h"
#include "exchange/FrmDaoRu.h"
#include "exchange/FrmNetS.h"
#include "honours/FrmGG.h"
#include "honours/FrmPJL.h"
#include "honours/FrmZF.h"
#include "honours/FrmggX.h"
#include "meet/MeetData.h"
#include "meet/MeetLists.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "recordsheets/FrmTSaiBiao.h"
#include "rounds/FrmLQset.h"
#include "rounds/FrmSaiXu.h"
#include "rounds/FrmSaici.h"
#include "scoring/frmBaoming.h"
#include "setup/FrmHisJL.h"
#include "setup/FrmINname.h"
#include "setup/FrmJFset.h"
#include "setup/FrmUnit.h"
#include "setup/FrmXiang.h"
#include "setup/FrmZu.h"
#include "stats/FrmJX.h"
#include "stats/FrmQurry.h"
#include "stats/FrmRS.h"
#include "stats/FrmRsUnit.h"
#include "stats/FrmUZ.h"
#include "stats/FrmXiangZu.h"
#include "support/GuiTestMain.h"
#include "support/MeetBuilder.h"
#include "support/MeetRows.h"
#include "support/ProgramTest.h"
#include "support/Screenshots.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDirIterator>
#include <QFile>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using namespace Qt::StringLiterals;

namespace {

class WindowPicturesTest;

struct WindowCase {
    const char* name; // the window class as declared under src/
    std::function<ui::Form&(WindowPicturesTest&)> open;
};

void PrintTo(const WindowCase& c, std::ostream* os) {
    *os << c.name;
}

// Controls that lie over each other by design.
struct DesignedOverlay {
    const char* window;
    const char* first;
    const char* second;
    const char* reason;
};

const DesignedOverlay designedOverlays[] = {
    {"FrmNetS", "TabStrip1", "FrmNetBM0", "the page of the tab strip's first tab, laid over its page area"},
    {"FrmBmCheck", "TabStrip1", "Frame1", "the page of the tab strip's first tab, laid over its page area"},
    {"FrmJLB", "TabStrip1", "Frame1", "the first round's page of the tab strip, laid over its page area"},
    {"FrmCE", "TabStrip1", "FramML", "the contents page of the tab strip, laid over its page area"},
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

class WindowPicturesTest : public testsupport::ProgramTest {
public:
    FrmChair& chair() { return *ui::loadedForm<FrmChair>(); }
    testsupport::ScriptedDialogs& dialogs() { return m_dialogs; }

    template <class T> T& opened(QAction* item) {
        item->trigger();
        testsupport::settleEvents();
        return *ui::loadedForm<T>();
    }
    template <class T> T& shown() {
        T& w = ui::form<T>();
        w.show();
        testsupport::settleEvents();
        return w;
    }

    // The results window of the first event-group run in lane heats, compiled for its later round.
    FrmSaici& compiledRound() {
        FrmSaici& w = opened<FrmSaici>(chair().mnuSaici);
        const auto heat = std::find_if(m_meet.heats().begin(), m_meet.heats().end(),
                                       [](const testsupport::MeetBuilder::Heat& h) { return !h.special; });
        w.CmbXiang->setText(heat->event);
        w.CmbZu->setText(heat->group);
        w.Combo1->setText(u"初赛"_s);
        w.Combo2->setText(u"00.00"_s);
        w.Command2->click();
        testsupport::settleEvents();
        return w;
    }

    // The query window with the entries whose group code holds "组", every column shown.
    FrmQurry& queried() {
        FrmQurry& w = opened<FrmQurry>(chair().mnuCount);
        for (int i = 0; i < w.List1->listCount(); ++i)
            if (w.List1->list(i) == db::athletes::col::group) w.List1->setListIndex(i);
        w.Option2->setChecked(true);
        w.Option2_Click();
        w.Text2->setText(u"组"_s);
        w.Command2->click();
        w.Command5->click();
        testsupport::settleEvents();
        return w;
    }

    // The display window with the first heat announced from the panel.
    FrmggX& announcedHeat() {
        FrmGG& panel = opened<FrmGG>(chair().mnuJSfen);
        panel.CmbxiaozuHao->setListIndex(0);
        panel.Command1->click();
        testsupport::settleEvents();
        return *ui::loadedForm<FrmggX>();
    }

protected:
    void SetUp() override {
        ProgramTest::SetUp();
        m_meet.write(m_folder.mainDatabase());
        // The name list the units sent before their entries, and one certificate template.
        testsupport::MeetRows rows(m_folder.mainDatabase());
        for (size_t i = 0; i < 40; ++i) {
            const testsupport::MeetBuilder::Entry& e = m_meet.entries()[i];
            rows.pupil({{db::pupils::col::unit, e.unit},
                        {db::pupils::col::name, e.name},
                        {db::pupils::col::sex, e.sex}});
        }
        rows.certificateTemplate({{db::certtemplates::col::templateName, u"单项奖状"_s},
                                  {db::certtemplates::col::paperSize, u"A4"_s},
                                  {db::certtemplates::col::orientation, u"横向"_s}});
        rows.write();
        // The places, medals, points and records the scoring gives at the end of the meet.
        sql(u"update 运动员 set 最后成绩 = 11 + (rowid % 29) / 10.0, 名次 = 1 + rowid % 8, "
            u"总分 = 9 - rowid % 8, 奖牌 = case rowid % 8 when 0 then '金牌' when 1 then '银牌' when 2 then "
            u"'铜牌' end, "
            u"记录 = case when rowid % 53 = 0 then '破' end"_s);
        sql(u"insert into 历史记录 (项目码, 组码, 记录) select distinct 项目码, 组码, '11.5' from 运动员"_s);
        ASSERT_TRUE(Module1::Main());
        testsupport::settleEvents();
    }

    const testsupport::MeetBuilder m_meet{
        {.entries = 600, .units = 12, .events = 12, .groups = 6, .seed = 24}};
};

const std::vector<WindowCase>& windowCases() {
    using T = WindowPicturesTest;
    static const std::vector<WindowCase> cases{
        {"FrmChair", [](T& t) -> ui::Form& { return t.chair(); }},
        {"FrmHelp", [](T& t) -> ui::Form& { return t.opened<FrmHelp>(t.chair().mnuHelp); }},
        {"FrmINname", [](T& t) -> ui::Form& { return t.opened<FrmINname>(t.chair().mnuIN); }},
        {"FrmNetS", [](T& t) -> ui::Form& { return t.opened<FrmNetS>(t.chair().mnuNetBM); }},
        {"FrmUnit", [](T& t) -> ui::Form& { return t.opened<FrmUnit>(t.chair().mnuUnit); }},
        {"FrmXiang", [](T& t) -> ui::Form& { return t.opened<FrmXiang>(t.chair().mnuXiang); }},
        {"FrmZu", [](T& t) -> ui::Form& { return t.opened<FrmZu>(t.chair().mnuZU); }},
        {"FrmJFset", [](T& t) -> ui::Form& { return t.opened<FrmJFset>(t.chair().mnuJF); }},
        {"FrmHisJL", [](T& t) -> ui::Form& { return t.opened<FrmHisJL>(t.chair().mnuHisJL); }},
        {"FrmApply", [](T& t) -> ui::Form& { return t.opened<FrmApply>(t.chair().mnuApply); }},
        {"FrmBmCheck", [](T& t) -> ui::Form& { return t.shown<FrmBmCheck>(); }},
        {"FrmDaoRu", [](T& t) -> ui::Form& { return t.shown<FrmDaoRu>(); }},
        {"FrmQurry", [](T& t) -> ui::Form& { return t.queried(); }},
        {"FrmJX",
         [](T& t) -> ui::Form& {
             FrmJX& w = t.opened<FrmJX>(t.chair().mnuJX);
             w.Cmdtongji->click();
             return w;
         }},
        {"FrmXiangZu", [](T& t) -> ui::Form& { return t.opened<FrmXiangZu>(t.chair().mnuFZ); }},
        {"FrmRS",
         [](T& t) -> ui::Form& {
             FrmRS& w = t.opened<FrmRS>(t.chair().mnuRS);
             w.Cmdtj->click();
             return w;
         }},
        {"FrmUZ",
         [](T& t) -> ui::Form& {
             FrmUZ& w = t.opened<FrmUZ>(t.chair().mnuUZ);
             w.Cmdtongji->click();
             return w;
         }},
        {"FrmRsUnit", [](T& t) -> ui::Form& { return t.opened<FrmRsUnit>(t.chair().mnuRsUnit); }},
        {"FrmJLB", [](T& t) -> ui::Form& { return t.opened<FrmJLB>(t.chair().mnuBrush); }},
        {"FrmBP", [](T& t) -> ui::Form& { return t.shown<FrmBP>(); }},
        {"FrmSaici", [](T& t) -> ui::Form& { return t.compiledRound(); }},
        {"FrmLQset", [](T& t) -> ui::Form& { return t.shown<FrmLQset>(); }},
        {"FrmSaiXu",
         [](T& t) -> ui::Form& {
             FrmSaiXu& w = t.opened<FrmSaiXu>(t.chair().mnuSC);
             if (meet::MeetData::current().lists().CombinedEventCount == 0)
                 t.dialogs()
                     .expectMessage(
                         u"提示：当前全能项目数为0，如果有全能项目请先到项目表窗口重新确认。不需确认并继续吗"_s)
                     .answer(ui::msg::Yes);
             w.Command2->click();
             return w;
         }},
        {"FrmCE",
         [](T& t) -> ui::Form& {
             // The booklet window says so on opening when the meet has no combined event.
             if (meet::MeetData::current().lists().CombinedEventCount == 0)
                 t.dialogs().expectMessage(
                     u"当前全能项目数为0，若有全能比赛项目，请到项目表窗口重新确认。"_s);
             return t.opened<FrmCE>(t.chair().mnuZhiXuCe);
         }},
        {"FrmTSaiBiao",
         [](T& t) -> ui::Form& {
             FrmTSaiBiao& w = t.opened<FrmTSaiBiao>(t.chair().mnuYDY);
             w.CmdShowTS->click();
             return w;
         }},
        {"frmBaoming", [](T& t) -> ui::Form& { return t.opened<frmBaoming>(t.chair().mnuBaoming); }},
        {"FrmPJL",
         [](T& t) -> ui::Form& {
             FrmPJL& w = t.opened<FrmPJL>(t.chair().mnuJLtj);
             w.CmdJL->click();
             w.Cmdtj->click();
             return w;
         }},
        {"FrmZF",
         [](T& t) -> ui::Form& {
             FrmZF& w = t.opened<FrmZF>(t.chair().mnuZF);
             w.CmdZF->click();
             return w;
         }},
        {"FrmGG", [](T& t) -> ui::Form& { return t.opened<FrmGG>(t.chair().mnuJSfen); }},
        {"FrmggX", [](T& t) -> ui::Form& { return t.announcedHeat(); }},
        {"FrmJiangZhang", [](T& t) -> ui::Form& { return t.shown<FrmJiangZhang>(); }},
        {"FrmtoAward", [](T& t) -> ui::Form& { return t.shown<FrmtoAward>(); }},
    };
    return cases;
}

// The window classes declared under src/.
std::set<QString> windowClassesInSources() {
    const QString sources = QString::fromUtf8(KESTRUNE_TEST_SOURCE_DIR) + u"/src"_s;
    static const QRegularExpression declaration(
        u"class\\s+(\\w+)\\s*(?:final\\s*)?:\\s*public\\s+ui::Form\\b"_s);
    std::set<QString> found;
    QDirIterator it(sources, {u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& m : declaration.globalMatch(text))
            found.insert(m.captured(1));
    }
    return found;
}

TEST(WindowList, EveryWindowClassInTheSourcesHasItsPicture) {
    const std::set<QString> declared = windowClassesInSources();
    ASSERT_FALSE(declared.empty()) << "no window found under " << KESTRUNE_TEST_SOURCE_DIR;
    std::set<QString> pictured;
    for (const WindowCase& c : windowCases())
        pictured.insert(QString::fromLatin1(c.name));
    for (const QString& name : declared)
        EXPECT_TRUE(pictured.count(name)) << name.toStdString() << " is a window without a picture";
    for (const QString& name : pictured)
        EXPECT_TRUE(declared.count(name)) << name.toStdString() << " is no longer a window under src/";
}

class EveryWindow : public WindowPicturesTest, public testing::WithParamInterface<WindowCase> {};

TEST_P(EveryWindow, ShowsItsTextsWholeItsControlsApartAndItsGridsWithRows) {
    const WindowCase& c = GetParam();
    const QString name = QString::fromLatin1(c.name);
    ui::Form& window = c.open(*this);
    window.show();
    testsupport::settleEvents();
    testsupport::keepScreenshot(window.grab().toImage(), u"window-"_s + name + u".png"_s);

    EXPECT_EQ(clippedTexts(window), QStringList()) << "texts cut off";
    EXPECT_EQ(overlaps(window, name), QStringList()) << "controls over each other";
    EXPECT_EQ(cutAtTheEdge(window, name), QStringList()) << "controls cut off at the edge of their container";
    EXPECT_EQ(gridsWithoutRows(window), QStringList()) << "grids without rows";
}

INSTANTIATE_TEST_SUITE_P(Windows, EveryWindow, testing::ValuesIn(windowCases()),
                         [](const testing::TestParamInfo<WindowCase>& shot) {
                             return std::string(shot.param.name);
                         });

} // namespace
