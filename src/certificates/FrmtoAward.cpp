/*
 * Lays out certificate templates on a scaled preview of the paper, stores them and prints them.
 * Opening a template copies its stored boxes into a fixed set of text boxes, which most tools then
 * edit one at a time through SelectedBoxIndex. Place and size live in m_boxes and reach the
 * widgets through placeBox, while text, colour and font size are read back from the widgets.
 * saveLayout writes the shown boxes back when the sample or window is closed and before printing.
 * Form_Load must run first: it binds both recordsets and captures the defaults clearBoxes needs.
 */
#include "certificates/FrmtoAward.h"

#include "certificates/TemplatePrint.h"
#include "db/TableCertificateBoxes.h"
#include "db/TableCertificateTemplates.h"
#include "meet/MeetData.h"
#include "platform/ado/Recordset.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/printer/Printer.h"
#include "platform/ui/Adodc.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Handler.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/PictureBox.h"
#include "platform/ui/PrintoutMessage.h"
#include "platform/ui/TableBinding.h"
#include "platform/ui/TextBox.h"
#include "platform/vb/Error.h"
#include "platform/vb/Runtime.h"
#include "setup/SetupWindows.h"

#include <QGroupBox>
#include <QPushButton>

#include <cmath>

using namespace Qt::StringLiterals;
using certificates::TemplateBox;

namespace {

namespace tcol = db::certtemplates::col;

// The caption a box carries until the user types into it: box 3 reads "文本 3".
QString defaultBoxText(int index) {
    return u"文本 "_s + QString::number(index);
}

} // namespace

// Builds the controls and connects the handlers, but reads no data; recordsets, defaults and lists
// wait for Form_Load.
FrmtoAward::FrmtoAward() {
    setCaption(u"奖状证书"_s);
    setScaleSize(14400, 9600);

    Frame1 = add<QGroupBox>(u"Frame1"_s, {120, 60, 14160, 2400}, u"设计模版"_s);
    DGrid1 = addTo<ui::DataGrid>(Frame1, u"DGrid1"_s, {120, 300, 7200, 1980});
    addTo<ui::Label>(Frame1, u"Label1"_s, {7500, 360, 1000, 300}, u"模版名:"_s);
    TextM = addTo<ui::TextBox>(Frame1, u"TextM"_s, {8520, 320, 2400, 360});
    addTo<ui::Label>(Frame1, u"Label2"_s, {7500, 860, 1000, 300}, u"幅面:"_s);
    Combo1 = addTo<ui::ComboBox>(Frame1, u"Combo1"_s, {8520, 820, 2400, 360});
    addTo<ui::Label>(Frame1, u"Label3"_s, {7500, 1360, 1000, 300}, u"打印方式:"_s);
    Combo2 = addTo<ui::ComboBox>(Frame1, u"Combo2"_s, {8520, 1320, 2400, 360});
    CmdaDD = addTo<QPushButton>(Frame1, u"CmdaDD"_s, {11280, 300, 1560, 450}, u" 添加 >>"_s);
    cmdDel = addTo<QPushButton>(Frame1, u"cmdDel"_s, {11280, 840, 1560, 450}, u"删 除"_s);
    CmdOpen = addTo<QPushButton>(Frame1, u"CmdOpen"_s, {11280, 1380, 1560, 450}, u"打 开"_s);
    Adodc1 = addTo<ui::Adodc>(Frame1, u"Adodc1"_s, {13000, 300, 1000, 330});
    Adodc2 = addTo<ui::Adodc>(Frame1, u"Adodc2"_s, {13000, 840, 1000, 330});
    // The two data controls only carry recordsets for the code below, so the user does not see
    // them.
    Adodc1->hide();
    Adodc2->hide();
    Combo1->addItems({u"A5"_s, u"A4"_s, u"A3"_s});
    Combo2->addItems({u"横向"_s, u"纵向"_s});

    Frame2 = add<QGroupBox>(u"Frame2"_s, {120, 2520, 14160, 6960}, u"模版大样"_s);
    // The design area stays hidden until CmdOpen_Click opens a sample.
    Frame2->hide();
    CmdAddText = addTo<QPushButton>(Frame2, u"CmdAddText"_s, {120, 300, 1500, 420}, u"添加文本框"_s);
    CmdDelText = addTo<QPushButton>(Frame2, u"CmdDelText"_s, {1740, 300, 1500, 420}, u"删除文本框"_s);
    CmdFont = addTo<QPushButton>(Frame2, u"CmdFont"_s, {120, 800, 1500, 420}, u"字 体"_s);
    CmdColor = addTo<QPushButton>(Frame2, u"CmdColor"_s, {1740, 800, 1500, 420}, u"颜 色"_s);
    addTo<ui::Label>(Frame2, u"Label4"_s, {120, 1340, 600, 300}, u"大小："_s);
    Combo3 = addTo<ui::ComboBox>(Frame2, u"Combo3"_s, {720, 1300, 900, 360});
    CmdReSize = addTo<QPushButton>(Frame2, u"CmdReSize"_s, {1740, 1280, 1500, 420}, u"刷 新"_s);
    CmdPrint = addTo<QPushButton>(Frame2, u"CmdPrint"_s, {120, 1820, 3120, 480}, u"打 印"_s);
    Combo4 = addTo<ui::ComboBox>(Frame2, u"Combo4"_s, {120, 2440, 3120, 360});
    addTo<ui::Label>(Frame2, u"Label6"_s, {120, 2900, 1800, 300}, u"备用关键词："_s);
    List2 = addTo<ui::ListBox>(Frame2, u"List2"_s, {120, 3220, 3120, 3600});
    Pic1 = addTo<ui::PictureBox>(Frame2, u"Pic1"_s, {3360, 120, 8130, 6600});
    Label5 = addTo<ui::Label>(
        Frame2, u"Label5"_s, {11640, 300, 2400, 6420},
        u"    提示：点击按钮可在打印幅面(右边白色区域)内添加或删除文本框，选定文本框后可编写修改其文字内容，"
        u"先选中文本框再用鼠标点击其左边框并拖动可调整其摆放位置，设定其字体颜色、大小，为提高拟稿速度点选备"
        u"用"
        u"关键词，则可粘贴到文本框中。打印时，文本框的边线将不会打印出来。最多可使用20个文本框。"_s);
    Label5->setWordWrap(true);
    Label5->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Boxes are numbered from 1 and slot 0 of the array stays empty, which lets a SelectedBoxIndex
    // of 0 mean that no box is picked.
    for (int i = 1; i <= certificates::maxBoxes; ++i) {
        ui::TextBox* box = addTo<ui::TextBox>(Pic1, u"Text1(%1)"_s.arg(i), {0, 0, 735, 270}, u"文本"_s);
        // The boxes as designed: the window's CJK font at 9 points, the window-text colour.
        box->setFontSize(9);
        box->hide();
        Text1[std::size_t(i)] = box;
        // A box is picked as soon as the mouse button goes down in it. The lambda captures i by
        // value, so each box reports its own number.
        ui::on(box, &ui::TextBox::mouseDown, this, [this, i] { Text1_Click(i); });
        ui::on(box, &ui::TextBox::textChanged, this, [this, i] { Text1_Change(i); });
        // The key goes through unchanged; the box is measured before it lands and again after.
        ui::on(box, &ui::TextBox::keyPress, this, [this, i] { Text1_KeyPress(i); });
    }

    ui::on(CmdaDD, &QPushButton::clicked, this, &FrmtoAward::CmdaDD_Click);
    ui::on(cmdDel, &QPushButton::clicked, this, &FrmtoAward::cmdDel_Click);
    ui::on(CmdOpen, &QPushButton::clicked, this, &FrmtoAward::CmdOpen_Click);
    ui::on(CmdAddText, &QPushButton::clicked, this, &FrmtoAward::CmdAddText_Click);
    ui::on(CmdDelText, &QPushButton::clicked, this, &FrmtoAward::CmdDelText_Click);
    ui::on(CmdFont, &QPushButton::clicked, this, &FrmtoAward::CmdFont_Click);
    ui::on(CmdColor, &QPushButton::clicked, this, &FrmtoAward::CmdColor_Click);
    ui::on(Combo3, &ui::ComboBox::click, this, &FrmtoAward::Combo3_Click);
    ui::on(CmdReSize, &QPushButton::clicked, this, &FrmtoAward::CmdReSize_Click);
    ui::on(CmdPrint, &QPushButton::clicked, this, &FrmtoAward::CmdPrint_Click);
    ui::on(Pic1, &ui::PictureBox::mouseMove, this, &FrmtoAward::Pic1_MouseMove);
    ui::on(Combo4, &ui::ComboBox::click, this, &FrmtoAward::Combo4_Click);
    ui::on(List2, &ui::ListBox::click, this, &FrmtoAward::List2_Click);
    ui::on(DGrid1, &ui::DataGrid::keyPress, this, &FrmtoAward::DGrid1_KeyPress);
}

// Order matters here: the recordsets are bound first, then the preview geometry and the defaults
// are recorded, and only then does clearBoxes run, because it copies those defaults into every
// box.
void FrmtoAward::Form_Load() {
    centre();
    Adodc2->setConnectionString(meet::MeetData::current().connection());
    // This recordset holds the boxes of all templates together; templateBoxes and
    // storeTemplateBoxes pick out the rows of one template by name.
    Adodc2->setRecordSource(u"select * from "_s + db::certboxes::table);
    Adodc2->refresh();
    ui::bindTable(*Adodc1, *DGrid1, meet::MeetData::current().connection(), db::certtemplates::table);

    // The preview as designed, kept in the window's own singles.
    m_design = {float(3360 + 8130 / 2.0), float(120 + 6600 / 2.0), 8130, 6600};
    // The design record keeps the preview's centre, (7425, 3420), and its full size, so that each
    // fit starts from the same frame and not from the result of the previous fit.
    m_preview = {3360, 120, 8130, 6600};

    // Box 1 stands for all of them when the default colour and font size are read, since the
    // constructor sets every box up alike. The height and width repeat the size given there, 735
    // by 270.
    ui::TextBox* first = Text1[1];
    m_defForeColor = first->foreColor();
    m_defFontSize = vb::toSingle(first->fontSize());
    m_defHeight = 270;
    m_defWidth = 735;
    clearBoxes();

    // Offers the even font sizes from 6 (k = 3) to 50 (k = 25).
    for (int k = 3; k <= 25; ++k)
        Combo3->addItem(vb::str(2 * k));

    List2->clear();
    Combo4->clear();
    // Each result row becomes one entry made from its first four columns. The first column ends up
    // before the slash, and Combo4_Click uses it to find the row again.
    ado::Recordset& heats = meet::MeetData::current().heatResults();
    if (heats.recordCount() > 0) {
        for (heats.moveFirst(); !heats.eof(); heats.moveNext()) {
            std::vector<vb::Variant> row;
            for (int c = 0; c < 4; ++c)
                row.push_back(heats.value(c));
            Combo4->addItem(certificates::heatItem(row));
        }
    }
}

void FrmtoAward::Form_Unload(int& cancel) {
    // A sample the database refused to store stays open, so nothing typed into it is lost.
    if (!saveLayout()) cancel = 1;
}

void FrmtoAward::placeBox(int index) {
    // The model keeps fractions and only the widget gets whole numbers, so repeated placing does
    // not add up rounding errors. Change m_boxes first and then call this; moving the widget alone
    // would be undone by the next call and would not be stored.
    const TemplateBox& m = m_boxes[std::size_t(index)];
    ui::setGeometry(Text1[std::size_t(index)], {int(std::lround(m.left)), int(std::lround(m.top)),
                                                int(std::lround(m.width)), int(std::lround(m.height))});
}

void FrmtoAward::placePreview(const certificates::PreviewPlace& place) {
    // m_preview keeps the unrounded size, which CmdPrint_Click later hands to the printing code
    // along with the box positions.
    m_preview = place;
    ui::setGeometry(Pic1, {int(std::lround(place.left)), int(std::lround(place.top)),
                           int(std::lround(place.width)), int(std::lround(place.height))});
}

void FrmtoAward::clearBoxes() {
    for (int i = 1; i <= certificates::maxBoxes; ++i) {
        ui::TextBox* box = Text1[std::size_t(i)];
        // The text is set before the model is written, because a text change runs Text1_Change,
        // which puts a measured width into m_boxes. Writing the whole entry afterwards makes the
        // default width of 735 win.
        box->setText(defaultBoxText(i));
        box->hide();
        box->setForeColor(m_defForeColor);
        box->setFontSize(m_defFontSize);
        m_boxes[std::size_t(i)] = {box->text(),   0, 0, float(m_defWidth), m_defHeight, m_defFontSize,
                                   m_defForeColor};
        placeBox(i);
    }
}

QSizeF FrmtoAward::textSizeOf(int index) const {
    ui::TextBox* box = Text1[std::size_t(index)];
    // The text is measured with the picture's own functions, so the box's font is lent to Pic1 for
    // the two calls and the previous font is put back. Callers must set the box's text and font
    // before asking.
    const QFont previous = Pic1->font();
    Pic1->setFont(box->font());
    const QSizeF size(Pic1->textWidth(box->text()), Pic1->textHeight(box->text()));
    Pic1->setFont(previous);
    return size;
}

std::vector<TemplateBox> FrmtoAward::shownBoxes() const {
    std::vector<TemplateBox> out;
    for (int i = 1; i <= certificates::maxBoxes; ++i) {
        ui::TextBox* box = Text1[std::size_t(i)];
        // A box belongs to the sample only while it is visible; hidden ones are neither stored nor
        // printed.
        if (!ui::visible(box)) continue;
        // Left, top, width and height come from the model. Text, font size and colour are taken
        // from the widget because the tools change them only there, which leaves the model's
        // copies out of date. Box numbers are not kept: if only boxes 1 and 3 are shown, two
        // entries come out.
        TemplateBox b = m_boxes[std::size_t(i)];
        b.text = box->text();
        b.fontSize = vb::toSingle(box->fontSize());
        b.colour = box->foreColor();
        out.push_back(b);
    }
    return out;
}

// ---- templates ----

void FrmtoAward::CmdaDD_Click() {
    // Collects the existing names so that templateAddRefusal can turn down a duplicate. An empty
    // refusal means the row may be added.
    ado::Recordset& rs = Adodc1->recordset();
    QStringList names;
    for (int row = 0; row < rs.recordCount(); ++row)
        names << rs.viewValue(row, db::certtemplates::pos::templateName).text();
    const QString refusal =
        certificates::templateAddRefusal(m_open, TextM->text(), Combo1->text(), Combo2->text(), names);
    if (!refusal.isEmpty()) {
        ui::msgBox(refusal);
        return;
    }
    try {
        rs.addNew();
        // The name is stored trimmed, in the same form in which the duplicate check compared it.
        rs.setValue(db::certtemplates::pos::templateName, vb::trim(TextM->text()));
        rs.setValue(db::certtemplates::pos::paperSize, vb::trim(Combo1->text()));
        rs.setValue(db::certtemplates::pos::orientation, vb::trim(Combo2->text()));
        rs.update();
    } catch (const vb::Error& e) {
        // The template is not in the table: its row goes, the boxes keep what was typed, the user hears why.
        if (rs.editMode() == ado::EditMode::Add) vb::resumeNext([&] { rs.cancelUpdate(); });
        ui::msgBox(u"新模版未能添加：\n"_s + e.description());
    }
}

void FrmtoAward::cmdDel_Click() {
    // The names are read before anything is deleted, since the boxes are matched by template name
    // and the picked rows are gone afterwards. A bookmark that no longer has a view row is passed
    // over.
    ado::Recordset& rs = Adodc1->recordset();
    QStringList names;
    for (ado::Bookmark row : DGrid1->selBookmarks().list()) {
        const int viewRow = rs.viewRowOfBookmark(row);
        if (viewRow >= 0) names << rs.viewValue(viewRow, db::certtemplates::pos::templateName).text();
    }
    // The open sample is kept unless its own template goes.
    if (m_open && !names.contains(m_curTemplate) && !saveLayout()) return;
    // A template goes with its boxes, or neither does.
    if (!setup::deletePickedRows(*DGrid1, rs, u"模版"_s,
                                 [&] { certificates::deleteTemplateBoxes(Adodc2->recordset(), names); }))
        return;
    // After a deletion the designer returns to its closed state, whether or not a sample was open.
    // If the open template was among those deleted, its unsaved edits are dropped on purpose, as
    // there is no template left to own them.
    clearBoxes();
    Frame2->hide();
    CmdOpen->setText(u"打 开"_s);
    m_open = false;
    DGrid1->setEnabled(true);
}

void FrmtoAward::CmdOpen_Click() {
    // One button both opens and closes the sample, and m_open decides which. Its caption changes
    // together with m_open, the visibility of Frame2 and the enabled state of the grid; keep the
    // four in step.
    ado::Recordset& rs = Adodc1->recordset();
    if (rs.recordCount() == 0) {
        ui::msgBox(u"没有指定的模版！"_s);
        return;
    }
    // Reading a value needs a current row, so the first template is taken when none is current.
    if (rs.currentViewRow() < 0) rs.moveFirst();
    const vb::Variant name = rs.value(db::certtemplates::pos::templateName);
    m_curTemplate = name.text();
    m_paperSize = rs.value(db::certtemplates::pos::paperSize).text();
    m_paperOrient = rs.value(db::certtemplates::pos::orientation).text();

    if (m_open) {
        // A refused store leaves the sample open with its boxes untouched, so the user can try
        // again.
        if (!saveLayout()) return;
        CmdOpen->setText(u"打 开"_s);
        Frame2->hide();
        m_open = false;
        DGrid1->setEnabled(true);
        clearBoxes();
        return;
    }

    CmdOpen->setText(u"关 闭"_s);
    Frame2->show();
    m_open = true;
    // The grid is locked while a sample is open, because saveLayout takes the owner's name from
    // the grid's current row; moving to another row would store the boxes under that template.
    DGrid1->setEnabled(false);
    // From here on the sample already counts as open, so after either message the same button
    // closes it again.
    if (m_curTemplate.isEmpty() || m_paperSize.isEmpty()) {
        ui::msgBox(u"模版名和幅面不能为空!"_s);
        return;
    }
    ado::Recordset& boxes = Adodc2->recordset();
    if (boxes.recordCount() == 0) {
        ui::msgBox(u"模版内容为空！"_s);
        return;
    }
    // At most maxBoxes entries come back, so the index n + 1 below stays inside the arrays. A
    // template without boxes gives an empty list and an empty preview.
    const std::vector<TemplateBox> stored = certificates::templateBoxes(boxes, m_curTemplate);
    for (std::size_t n = 0; n < stored.size(); ++n) {
        const int i = int(n) + 1;
        ui::TextBox* box = Text1[std::size_t(i)];
        // Text goes in before the model for the same reason as in clearBoxes: the change handler
        // would otherwise replace the stored width with a measured one.
        box->setText(stored[n].text);
        box->show();
        m_boxes[std::size_t(i)] = stored[n];
        placeBox(i);
        box->setForeColor(stored[n].colour);
        // A stored size of zero or less cannot be shown, so the default size stands in for it.
        box->setFontSize(stored[n].fontSize > 0 ? stored[n].fontSize : m_defFontSize);
    }
    placePreview(certificates::fitPreview(m_paperSize, m_paperOrient, m_paperRatio, m_design));
    ui::msgBox(u"提示： "_s + name.text() +
               u" 模版大样已打开，若要切换到别的模版则必须先关闭当前模版大样！"_s);
}

bool FrmtoAward::saveLayout() {
    // With no sample open there is nothing to store, and true lets the callers carry on with
    // closing or deleting.
    if (!m_open) return true;
    ado::Recordset& rs = Adodc1->recordset();
    QString owner = m_curTemplate;
    // The grid without a current row (past its end) leaves the boxes with the open template's own name.
    vb::resumeNext([&] { owner = rs.value(db::certtemplates::pos::templateName).text(); });
    try {
        // The old rows are found by the name the sample was opened under, while the new rows get
        // the name in the grid's current row.
        certificates::storeTemplateBoxes(Adodc2->recordset(), m_curTemplate, owner, shownBoxes());
    } catch (const vb::Error& e) {
        ui::msgBox(e.description());
        return false;
    }
    return true;
}

// ---- box tools ----

void FrmtoAward::CmdAddText_Click() {
    // Shows the lowest-numbered hidden box and stops. When all of them are already shown, nothing
    // happens.
    for (int i = 1; i <= certificates::maxBoxes; ++i) {
        if (ui::visible(Text1[std::size_t(i)])) continue;
        Text1[std::size_t(i)]->show();
        return;
    }
}

void FrmtoAward::CmdDelText_Click() {
    const int i = SelectedBoxIndex;
    if (!selectable(i)) return;
    ui::TextBox* box = Text1[std::size_t(i)];
    // Hiding is what removes the box; its row disappears from the table at the next saveLayout.
    // Text and position are reset so that the box comes back at the top left corner with its
    // default caption when it is added again.
    box->hide();
    box->setText(defaultBoxText(i));
    m_boxes[std::size_t(i)].left = 0;
    m_boxes[std::size_t(i)].top = 0;
    placeBox(i);
}

void FrmtoAward::CmdColor_Click() {
    const int i = SelectedBoxIndex;
    if (!selectable(i)) return;
    ui::TextBox* box = Text1[std::size_t(i)];
    const std::optional<uint32_t> picked = ui::Dialogs::current().pickColour(box->foreColor());
    // The selection outlives the sample and even the window, so the index may point at a box that
    // is now hidden; such a box keeps its colour. Without a picked colour nothing changes either.
    if (picked && ui::visible(box)) box->setForeColor(*picked);
}

void FrmtoAward::Combo3_Click() {
    const QString picked = vb::trim(Combo3->text());
    const int i = SelectedBoxIndex;
    if (picked.isEmpty() || !selectable(i)) return;
    ui::TextBox* box = Text1[std::size_t(i)];
    if (!ui::visible(box)) return;
    const double size = vb::val(picked);
    // The font size has to be set before textSizeOf measures, or the box would be fitted to the
    // old size. Its left and top stay as they were, so it grows or shrinks from its top left
    // corner.
    box->setFontSize(size);
    ui::setFontSize(Pic1, size);
    TemplateBox& m = m_boxes[std::size_t(i)];
    const QSizeF text = textSizeOf(i);
    m.width = vb::toSingle(text.width() + 100);
    m.height = vb::toSingle(text.height());
    placeBox(i);
}

void FrmtoAward::CmdReSize_Click() {
    // Refits each shown box to its text, with 100 twips to spare in width. The selection moves
    // along with the loop and ends on the highest-numbered shown box.
    for (int i = 1; i <= certificates::maxBoxes; ++i) {
        ui::TextBox* box = Text1[std::size_t(i)];
        if (!ui::visible(box)) continue;
        SelectedBoxIndex = int16_t(i);
        TemplateBox& m = m_boxes[std::size_t(i)];
        const QSizeF text = textSizeOf(i);
        m.width = vb::toSingle(text.width() + 100);
        m.height = vb::toSingle(text.height());
        placeBox(i);
        // With the cursor at the start, the box shows its text from the first character.
        box->setCursorPosition(0);
        box->update();
    }
}

void FrmtoAward::CmdPrint_Click() {
    saveLayout();
    std::vector<certificates::PrintBox> boxes;
    for (int i = 1; i <= certificates::maxBoxes; ++i) {
        ui::TextBox* box = Text1[std::size_t(i)];
        if (!ui::visible(box)) continue;
        const TemplateBox& m = m_boxes[std::size_t(i)];
        // Places are given in preview units, so the preview's width and height go to printTemplate
        // with them. A box passes its width but not its height.
        boxes.push_back({box->text(), m.left, m.top, m.width, box->foreColor(), box->font().family(),
                         vb::toSingle(box->fontSize())});
    }
    const certificates::PrintedTemplate printed = certificates::printTemplate(
        printer::Printer::current(), m_paperSize, m_paperOrient, m_preview.width, m_preview.height, boxes);
    if (!printed.missing.isEmpty()) ui::msgBox(printed.missing);
    ui::showPrintout(printed.printout);
}

// ---- selecting, fitting and dragging ----

void FrmtoAward::Text1_Click(int index) {
    SelectedBoxIndex = int16_t(index);
    // Pic1 takes over only the family of the picked box's font; its other font settings stay.
    QFont font = Pic1->font();
    font.setFamily(Text1[std::size_t(index)]->font().family());
    Pic1->setFont(font);
}

void FrmtoAward::Text1_Change(int index) {
    // Only the width follows the typing. The height changes when a font size is chosen or the
    // boxes are refreshed.
    TemplateBox& m = m_boxes[std::size_t(index)];
    m.width = vb::toSingle(textSizeOf(index).width() + 100);
    placeBox(index);
}

void FrmtoAward::Text1_KeyPress(int index) {
    Text1_Change(index);
}

void FrmtoAward::Pic1_MouseMove(int button, int, double x, double y) {
    const int i = SelectedBoxIndex;
    // Button 1 is the left button, so moving without it held does nothing. The pointer's position
    // in the preview becomes the box's top left corner.
    if (!selectable(i) || button != 1) return;
    TemplateBox& m = m_boxes[std::size_t(i)];
    m.top = vb::toSingle(y);
    m.left = vb::toSingle(x);
    placeBox(i);
}

// ---- keyword list ----

void FrmtoAward::Combo4_Click() {
    // The part of the entry before the slash identifies the row. The list is emptied first, so an
    // entry without a matching row leaves it blank and does not show another heat's words.
    const QString number = certificates::heatNumberOfItem(Combo4->text());
    List2->clear();
    // A walk that fails (the results table's row being left cannot be stored) stops with the reason.
    ado::Recordset& heats = meet::MeetData::current().heatResults();
    if (heats.recordCount() == 0) return;
    for (heats.moveFirst(); !heats.eof(); heats.moveNext()) {
        // The first row whose trimmed first column equals the number is used, and the walk ends
        // there.
        if (vb::trim(heats.value(0).text()) != number) continue;
        std::vector<vb::Variant> row;
        for (int c = 0; c < 12; ++c)
            row.push_back(heats.value(c));
        List2->addItems(certificates::heatKeywords(row));
        return;
    }
}

void FrmtoAward::List2_Click() {
    // The word goes to the clipboard and not straight into a box; the user pastes it where it is
    // wanted.
    clipboard::clear();
    clipboard::setText(List2->text());
}

void FrmtoAward::DGrid1_KeyPress(int& keyAscii) {
    // Whatever key arrives is replaced by 13, the carriage return, through the reference
    // parameter.
    keyAscii = 13;
}
