/*
 * Shows one heat's results in large type, laid out in proportion to the window. The constructor
 * makes the result texts hidden and the heat picker visible; Command1_Click turns the picked entry
 * into an announcement, and announce() fills the texts and shows them in place of the picker.
 * Form_Resize places the texts on a grid of 14 rows and 9 columns. Both fit the unit and athlete
 * names to their rows afterwards, and Form_Resize then calls liftPanel().
 */
#include "honours/FrmggX.h"

#include "db/TableHeats.h"
#include "honours/Announcement.h"
#include "honours/FrmGG.h"
#include "meet/MeetData.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Label.h"
#include "platform/ui/Line.h"
#include "platform/ui/TabStrip.h"

#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

constexpr uint32_t blue = 0xFF0000; // OLE colours are 0x00BBGGRR

// A unit's or an athlete's name too long for its lane's row steps down in type, from the size of the row's
// other texts, until it shows whole. A unit's name takes as many lines as its row holds; an athlete's stays
// on one line, as a name broken over two reads as two, and steps down further if it must (a name of seven or
// eight characters at the display's first size).
void fitLaneTexts(const std::array<ui::Label*, 8>& texts, const std::array<ui::Label*, 8>& places,
                  bool oneLine) {
    const double smallest = oneLine ? 4.0 : 6.0;
    for (size_t i = 0; i < texts.size(); ++i) {
        ui::Label* l = texts[i];
        const QRect room = l->contentsRect();
        QFont font = l->font();
        // Starts from the place label's size, not the text's own, so that a name shrunk for an
        // earlier heat grows back when a shorter one follows.
        for (double size = places[i]->font().pointSizeF();; size -= 0.5) {
            font.setPointSizeF(size);
            // The height of 1 << 20 is as good as unlimited, so the rectangle that comes back
            // tells the height the wrapped text needs.
            const QRect needed = QFontMetrics(font).boundingRect(
                QRect(0, 0, room.width(), 1 << 20), int(l->alignment()) | (oneLine ? 0 : Qt::TextWordWrap),
                l->text());
            // A line taller than a low row is no matter: the name stays readable, centred on it.
            const bool fits = needed.width() <= room.width() && (oneLine || needed.height() <= room.height());
            // Ends at the lower limit even when the text still does not fit, so the loop cannot
            // run on to a zero size.
            if (fits || size - 0.5 < smallest) break;
        }
        if (font != l->font()) l->setFont(font);
    }
}

// Whole twips as the layout's 16-bit column arithmetic gives them: nearest, halves to even.
int whole(double twips) {
    return static_cast<int>(std::nearbyint(twips));
}

} // namespace

FrmggX::FrmggX() {
    setCaption(u"公告"_s);
    setScaleSize(8850, 6390);

    Label1 = add<ui::Label>(u"Label1"_s, {1597, 360, 5655, 855}, u"比赛成绩公告"_s);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setForeColor(255);
    QFont title(u"宋体"_s);
    title.setPointSize(42);
    Label1->setFont(title);
    Line1 = add<ui::Line>(u"Line1"_s, {0, 0, 0, 0});
    Line2 = add<ui::Line>(u"Line2"_s, {0, 0, 0, 0});
    for (ui::Line* l : {Line1, Line2}) {
        l->setBorderColor(blue);
        l->setBorderWidth(2);
    }
    const int remWidths[] = {2055, 2055, 2415, 2535};
    for (int i = 0; i < 4; ++i)
        LblRem[size_t(i)] =
            add<ui::Label>(u"LblRem"_s + QString::number(i), {0, 0, remWidths[i], 255}, u"Label3"_s);
    const QString headings[] = {u"名次"_s, u"道次"_s, u"号码"_s, u"姓名"_s, u"单位"_s, u"成绩"_s, u"备注"_s};
    for (int i = 0; i < 7; ++i) {
        Label2[size_t(i)] = add<ui::Label>(u"Label2"_s + QString::number(i), {0, 0, 855, 375}, headings[i]);
        Label2[size_t(i)]->setAlignment(Qt::AlignCenter);
    }
    const QString laneNames[] = {u"LblMc"_s, u"LblDc"_s, u"LblHm"_s, u"LblXm"_s, u"LblDw"_s, u"LblCj"_s};
    const QString placeholders[] = {u"mc"_s, u"dc"_s, u"hm"_s, u"xm"_s, u"dw"_s, u"cj"_s};
    // laneNames and placeholders follow the order of laneColumns(), whose pointers lead to the
    // members themselves, so storing through them fills LblMc to LblCj.
    const auto columns = laneColumns();
    for (size_t k = 0; k < columns.size(); ++k)
        for (int i = 0; i < 8; ++i) {
            ui::Label* l = add<ui::Label>(laneNames[k] + QString::number(i), {0, 0, k == 5 ? 1000 : 900, 255},
                                          placeholders[k]);
            l->setAlignment(k == 5 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
            (*columns[k])[size_t(i)] = l;
        }
    // The texts wait for the first announcement.
    for (QWidget* w : controls())
        w->hide();

    // Made after the loop that hides the controls, so the picker, the options and the buttons stay
    // visible.
    Frame2 = add<QGroupBox>(u"Frame2"_s, {990, 240, 7035, 795}, u"选择要公告的竟赛小组："_s);
    CmbxiaozuHao =
        addTo<ui::ComboBox>(Frame2, u"CmbxiaozuHao"_s, {360, 240, 4575, 300}, ui::ComboBox::DropDownList);
    Frame1 = add<QGroupBox>(u"Frame1"_s, {360, 1150, 7095, 2295}, u"附加选项"_s);
    Cmbopt = addTo<ui::ComboBox>(Frame1, u"Cmbopt"_s, {240, 360, 2400, 300}, ui::ComboBox::DropDownList);
    TabStrip1 = addTo<ui::TabStrip>(
        Frame1, u"TabStrip1"_s, {240, 840, 6600, 1260},
        QStringList{u"天气"_s, u"温度"_s, u"湿度"_s, u"气压"_s, u"风向"_s, u"风速"_s, u"时间"_s, u"地点"_s});
    Command1 = add<QPushButton>(u"Command1"_s, {3150, 5760, 1695, 495}, u"公 告"_s);
    Command2 = add<QPushButton>(u"Command2"_s, {5070, 5760, 1455, 495}, u"关 闭"_s);

    ui::on(Command1, &QPushButton::clicked, this, &FrmggX::Command1_Click);
    ui::on(Command2, &QPushButton::clicked, this, &FrmggX::Command2_Click);
}

// The order is relied on by index: announce() pairs it with its texts, and Form_Resize treats 3 as
// the name, 4 as the unit and 5 as the result.
std::array<std::array<ui::Label*, 8>*, 6> FrmggX::laneColumns() {
    return {&LblMc, &LblDc, &LblHm, &LblXm, &LblDw, &LblCj};
}

void FrmggX::Form_Load() {
    centre();
    // Command1_Click gets the heat number back out of the entry's text, so heatPickerEntries() and
    // heatNumberOf() must agree on its form.
    CmbxiaozuHao->addItems(honours::heatPickerEntries(*meet::MeetData::current().stored(db::heat::table)));
}

void FrmggX::announce(const honours::ResultAnnouncement& a) {
    const std::array<const std::array<QString, 8>*, 6> texts{&a.place, &a.lane, &a.code,
                                                             &a.name,  &a.unit, &a.result};
    const auto columns = laneColumns();
    for (size_t k = 0; k < columns.size(); ++k)
        for (size_t i = 0; i < 8; ++i)
            (*columns[k])[i]->setCaption((*texts[k])[i]);
    // The buttons go too: they stand where the lanes' rows fall, and the public sees only the results.
    for (QWidget* w : std::initializer_list<QWidget*>{Frame1, Frame2, Command1, Command2})
        w->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Line1, Line2})
        w->show();
    for (ui::Label* l : Label2)
        l->show();
    for (auto* column : columns)
        for (ui::Label* l : *column)
            l->show();
    for (size_t i = 0; i < 4; ++i) {
        LblRem[i]->show();
        LblRem[i]->setCaption(a.header[i]);
    }
    Label2[0]->setCaption(a.firstHeading);
    // Follows the captions, since the fit measures the new texts.
    fitLaneTexts(LblDw, LblMc, false);
    fitLaneTexts(LblXm, LblMc, true);
}

QRect FrmggX::announcementArea() const {
    QRect area;
    // Controls inside a frame are left out, as their positions are relative to the frame and not
    // to the client area. Uniting with the empty starting rectangle gives just the other one, so
    // the origin is not drawn in.
    for (const QWidget* w : controls())
        if (w->isVisibleTo(this) && w->parentWidget() == client())
            area |= QRect(client()->mapToGlobal(w->pos()), w->size());
    return area;
}

void FrmggX::liftPanel() {
    FrmGG* panel = ui::loadedForm<FrmGG>();
    if (!panel) return;
    const QScreen* shown = screen();
    const QRect area = shown ? shown->availableGeometry() : QRect();
    panel->move(honours::panelPlaceOffTheAnnouncement(panel->frameGeometry(), frameGeometry(),
                                                      announcementArea(), area));
    ui::raiseWindow(panel);
}

void FrmggX::Command1_Click() {
    ui::raiseWindow(this);
    if (CmbxiaozuHao->listIndex() < 0) {
        ui::msgBox(u"请选择要公告的竞赛小组"_s);
        return;
    }
    announce(honours::announcementOf(meet::MeetData::current().lists(),
                                     *meet::MeetData::current().stored(db::heat::table),
                                     honours::heatNumberOf(CmbxiaozuHao->currentText())));
}

void FrmggX::Command2_Click() {
    hide();
}

void FrmggX::Form_Resize() {
    const int H = ui::height(this);
    const int W = ui::width(this);
    // Only a window small in both directions is left as it is; one 3000 high and 6000 wide is
    // still laid out.
    if (H < 4000 && W < 5000) return;
    // With H = 7000 a row is 500: the rules fall at 1800 and 2400, the headings at 2030 between
    // them, and the eight lanes run from 2500 to 6500.
    const double rowH = H / 14.0;
    const int colW = whole(W / 9.0);
    ui::setLeft(Label1, W / 2.0 - ui::width(Label1) / 2.0);
    ui::setTop(Label1, 0.6 * rowH);
    const int line1 = whole(4 * rowH - 0.4 * rowH);
    const int line2 = whole(5 * rowH - 0.2 * rowH);
    Line1->setEndPoints(colW, line1, W - colW, line1);
    Line2->setEndPoints(colW, line2, W - colW, line2);
    // Strictly above 60%: on a screen 15000 high, 9000 is not tall and 9001 is. Narrowing both
    // sides to float keeps a last-digit error of the double product from deciding the equal case.
    const bool tall = static_cast<float>(H) > static_cast<float>(0.6 * ui::screenHeight());

    for (int i = 0; i < 4; ++i) {
        ui::Label* l = LblRem[size_t(i)];
        // These texts end 300 above the upper rule when tall and 100 above it otherwise.
        if (tall) {
            ui::setHeight(l, rowH);
            ui::setFontSize(l, 16);
            ui::setTop(l, line1 - rowH - 300);
        } else {
            ui::setTop(l, line1 - ui::height(l) - 100);
        }
        ui::setLeft(l, 80 + (i + 1) * (1.5 * colW));
    }
    for (int i = 0; i < 7; ++i) {
        ui::Label* l = Label2[size_t(i)];
        const double top = 4 * rowH + 30;
        ui::setLeft(l, (i + 1) * colW);
        ui::setTop(l, top);
        ui::setHeight(l, line2 - top - 20);
        if (tall) ui::setFontSize(l, 16);
    }
    const double lefts[] = {double(colW), 2.0 * colW, 3.0 * colW, 4.0 * colW, 5.0 * colW, 6.3 * colW};
    const auto columns = laneColumns();
    for (size_t k = 0; k < columns.size(); ++k)
        for (int i = 0; i < 8; ++i) {
            ui::Label* l = (*columns[k])[size_t(i)];
            // The result takes its top from the unit label of its lane, which works because column
            // 4 is placed before column 5.
            ui::setTop(l, k == 5 ? ui::top(LblDw[size_t(i)]) : i * rowH + 5 * rowH);
            ui::setHeight(l, rowH);
            if (tall) ui::setFontSize(l, 16);
            double left = lefts[k];
            // In large type the name and unit move left and get set widths: with colW = 1000 the
            // name spans 3800 to 4800 and the unit 4800 to 5850, short of the result at 6300.
            if (tall && k == 3) {
                left = 3.8 * colW;
                ui::setWidth(l, colW);
            } else if (tall && k == 4) {
                left = 4.8 * colW;
                ui::setWidth(l, colW + 50);
            }
            ui::setLeft(l, left);
        }
    // Needs the final widths and heights and LblMc's type size, so it follows the loop, which has
    // also put the names back to 16 points when tall.
    fitLaneTexts(LblDw, LblMc, false);
    fitLaneTexts(LblXm, LblMc, true);
    liftPanel();
}
