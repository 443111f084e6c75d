#pragma once

// The certificate template designer: named templates with a paper and an orientation, and up to 20 text
// boxes laid out on a white preview shaped like the paper; a keyword list of one heat's words to paste
// into the boxes; printing the open template.

#include "certificates/TemplateDesign.h"
#include "platform/ui/Form.h"

#include <QSizeF>

#include <array>
#include <cstdint>

class QGroupBox;
class QPushButton;

namespace ui {
class Adodc;
class ComboBox;
class DataGrid;
class Label;
class ListBox;
class PictureBox;
class TextBox;
} // namespace ui

class FrmtoAward : public ui::Form {
public:
    FrmtoAward();

    QGroupBox* Frame1;
    ui::DataGrid* DGrid1;
    ui::Adodc* Adodc1; // select * from 奖证模版表
    ui::Adodc* Adodc2; // select * from 奖证临时表
    ui::TextBox* TextM;
    ui::ComboBox* Combo1;
    ui::ComboBox* Combo2;
    QPushButton* CmdaDD;
    QPushButton* cmdDel;
    QPushButton* CmdOpen;
    QGroupBox* Frame2;
    ui::PictureBox* Pic1;
    std::array<ui::TextBox*, 21> Text1{}; // indexes 1 to 20
    QPushButton* CmdAddText;
    QPushButton* CmdDelText;
    QPushButton* CmdFont;
    QPushButton* CmdColor;
    ui::ComboBox* Combo3;
    QPushButton* CmdReSize;
    QPushButton* CmdPrint;
    ui::ComboBox* Combo4;
    ui::ListBox* List2;
    ui::Label* Label5;

    void CmdaDD_Click();
    void cmdDel_Click();
    void CmdOpen_Click();
    void CmdAddText_Click();
    void CmdDelText_Click();
    // No font to choose: a stored box keeps its text, place, size, font size and colour but no font name,
    // and prints in the window's font, so a choice here could be neither kept nor printed.
    void CmdFont_Click() {}
    void CmdColor_Click();
    void Combo3_Click();
    void CmdReSize_Click();
    void CmdPrint_Click();
    void Text1_Click(int index);
    void Text1_Change(int index);
    void Text1_KeyPress(int index);
    void Pic1_MouseMove(int button, int shift, double x, double y);
    void Combo4_Click();
    void List2_Click();
    void DGrid1_KeyPress(int& keyAscii);

    // Stores the open sample's shown boxes in place of its stored ones; false (after telling the
    // database's reason) when the store was refused. Does nothing while no sample is open.
    bool saveLayout();
    bool sampleOpen() const { return m_open; }
    const QString& paperSize() const { return m_paperSize; }
    // A box's place and size in the preview's twips, as the window keeps them.
    const certificates::TemplateBox& boxModel(int index) const { return m_boxes[std::size_t(index)]; }
    // The preview's place and size (twips, in Frame2).
    const certificates::PreviewPlace& previewPlace() const { return m_preview; }
    // The shown boxes in index order, as they are stored.
    std::vector<certificates::TemplateBox> shownBoxes() const;

    // The text box the designer's tools act on: 1 to 20, 0 when none was picked since the program started.
    // Kept for the whole run, whether the window is loaded or not; never reset.
    static inline int16_t SelectedBoxIndex = 0;

protected:
    void Form_Load() override;
    void Form_Unload(int& cancel) override;

private:
    void clearBoxes();
    // Moves and sizes box i from its model.
    void placeBox(int index);
    void placePreview(const certificates::PreviewPlace& place);
    // The width and height of a box's text in the box's own font (twips).
    QSizeF textSizeOf(int index) const;
    static bool selectable(int index) { return index >= 1 && index <= certificates::maxBoxes; }

    QString m_curTemplate;
    QString m_paperSize;
    QString m_paperOrient;
    float m_paperRatio = 0;
    uint32_t m_defForeColor = 0;
    float m_defFontSize = 0;
    float m_defHeight = 0;
    int16_t m_defWidth = 0;
    certificates::PreviewDesign m_design;
    certificates::PreviewPlace m_preview;
    std::array<certificates::TemplateBox, 21> m_boxes{};
    bool m_open = false;
};
