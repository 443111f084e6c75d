#pragma once

// The programme booklet and the daily schedule: the planned-time grid (one row per event and combined
// sub-event, one column per group, each cell its heat or entry count and its planned times), the cover
// fields, the athlete-code option, the grid's export and the booklet itself.

#include "booklet/BookletSources.h"
#include "platform/ado/Recordset.h"
#include "platform/ui/Form.h"

#include <QString>

class QGroupBox;
class QPushButton;

namespace booklet {
class TimeGrid;
}
namespace layout {
struct WindowLayout;
}
namespace vb {
class SkippedSteps;
}
namespace ui {
class Adodc;
class Asking;
class CheckBox;
class ComboBox;
class FlexGrid;
class Label;
class TabStrip;
class TextBox;
} // namespace ui

class FrmCE : public ui::Form {
public:
    FrmCE();
    // The proportions the window keeps of its controls (platform/ui/ProportionalLayout.h).
    static const layout::WindowLayout& proportions();

    ui::TabStrip* TabStrip1;
    QGroupBox* FramML;
    ui::FlexGrid* MSgd1;
    ui::Label* Label4;
    ui::ComboBox* Combo1;
    ui::Label* Label2;
    ui::ComboBox* Combo2;
    ui::Label* Label3;
    ui::ComboBox* Combo3;
    ui::Label* Label5;
    ui::ComboBox* Combo4;
    ui::Label* Label6;
    QPushButton* CmdWrite;
    QPushButton* Command4;
    QPushButton* Command3;
    QPushButton* Command5;
    ui::Label* Label11;
    QPushButton* Command1;
    QPushButton* Command2;
    QGroupBox* Framface;
    ui::Label* Label13;
    ui::Label* Label1;
    ui::TextBox* Text1;
    ui::Label* Label7;
    ui::TextBox* Text2;
    ui::Label* Label8;
    ui::TextBox* Text3;
    ui::Label* Label9;
    ui::TextBox* Text4;
    QGroupBox* FramIn;
    ui::Label* Label10;
    ui::CheckBox* ChkBM;
    ui::Label* Label12;
    QPushButton* CmdExcelCE;
    QPushButton* CmdClose;
    ui::Adodc* Adodc1; // 赛次预时
    ui::Adodc* Adodc2; // 预备进程

    // The load's steps, in the order Form_Load runs them.
    void formLoad(vb::SkippedSteps& skipped);
    void Command1_Click();
    void Command2_Click();

    void TabStrip1_Click();
    void CmdWrite_Click();
    void Command4_Click();
    void Command5_Click();
    void CmdClose_Click();
    void COMMAND3_Click();
    void CmdExcelCE_Click();

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    void showPage(QGroupBox* page);
    void appendStoredTimes();
    // Command2_Click's work on the entries as last read: 项目 read afresh for its capacities, entry counts
    // into empty cells.
    void countEntries(ui::Asking& asking);
    // Reads 运动员 as stored, through the meet's owner, into m_entries: the one reading of the entries that
    // the load, the count and the booklet each start from. A refused read raises vb::Error and leaves the
    // entries as last read.
    void readEntries();
    // Reads the heats and the entries the counts, lookups and lists are made from.
    void readSources();
    // The grid's texts as plain data, and shown again in one pass (rows and columns as the data has them).
    booklet::TimeGrid shownGrid() const;
    void showGrid(const booklet::TimeGrid& grid);
    QStringList timeFields() const;
    // The time buttons' common road: the checks, then the new text of the current cell.
    void writeTime(QString (*splice)(const QString&, const QString&), ui::Asking& asking);
    // Stores the grid into 赛次预时 in one transaction; false, after telling why, when it failed.
    bool storeTimes(ui::Asking& asking);

    ado::Recordset m_entries;
    booklet::BookletSources m_sources;
};
