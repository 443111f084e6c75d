#pragma once

// The check-in progress window over the first-round heats (预备进程, page 1) and the later-round heats
// (后续进程, page 2), the home of both tables (meet/MeetData.h): AdcM shows the first round's heats, where
// the arrangement appends its heats, Adodc1 the later rounds', where the later-round grouping appends;
// its button "编 排..." is the only way into the arrangement window.

#include "checkin/CheckinPrints.h"
#include "checkin/PrintGrid.h"
#include "platform/printer/Backend.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"

class QGroupBox;
class QPushButton;

namespace ado {
class Recordset;
}

namespace ui {
class Adodc;
class DataGrid;
class Label;
class TabStrip;
} // namespace ui

class FrmJLB : public ui::Form {
public:
    FrmJLB();

    ui::Label* Label1; // the note on the order of the work
    ui::TabStrip* TabStrip1;

    // Page 1: the first-round heats.
    QGroupBox* Frame1;
    ui::DataGrid* DGdm;
    ui::Adodc* AdcM;       // select * from 预备进程
    QPushButton* CmdBP;    // 编 排...
    QPushButton* CmdSJ;    // 分配赛道
    QPushButton* Cmd1;     // 排 序
    QPushButton* cmdDel;   // 清 除
    QPushButton* Command1; // 复制赛次数据
    QPushButton* CmdPrint; // 打 印
    QPushButton* CmdEXCEL; // 导出EXCEL表..
    QPushButton* Command4; // 同单位交换道次
    QPushButton* Command5; // 打印检录表

    // Page 2: the later-round heats.
    QGroupBox* Frame2;
    ui::DataGrid* DataGrid1;
    ui::Adodc* Adodc1;     // select * from 后续进程
    QPushButton* COMMAND3; // 删   除
    QPushButton* Command2; // 复制赛次数据
    QPushButton* Command6; // 将所选行打印成检录表
    QPushButton* Command7; // 保存文本文件

    ui::CommonDialog CDg1;

    // Draws one heat box on the printer, without a note.
    void printb(const checkin::PrintGrid& grid, float left, float top, float width, float height);
    // The first-round grid's column widths as fractions of its width.
    void gridSetWidth();

    // The text export of a heat table into a file the user names with `dialog`, which offers its last
    // name again; used for 后续进程 here and for 预备进程 by the main window's menu.
    static void saveHeatText(ui::CommonDialog& dialog, ado::Recordset& heats, QWidget* window);

    void TabStrip1_Click();
    // Opens the arrangement window while the first round is still empty.
    void CmdBP_Click();
    void CmdSJ_Click();
    void Cmd1_Click();
    void cmdDel_Click();
    void Command1_Click();
    void CmdPrint_Click();
    void CmdEXCEL_Click();
    void Command4_Click();
    void Command5_Click();
    void COMMAND3_Click();
    void Command2_Click();
    void Command6_Click();
    void Command7_Click();

protected:
    void Form_Load() override;
    void Form_Resize() override;
    // The first showing lays page 1 out once the window's frame, part of its outer size, is known.
    void showEvent(QShowEvent* event) override;

private:
    void showPage(int page);
    void copyHeat(ui::DataGrid& grid, ado::Recordset& heats);
    // Prints the heats at `rows` as boxes, one document, in the given orientation and at the places
    // `boxesOf` gives. A heat whose box fails is left incomplete and the next one follows; the document is
    // ended in any case. Answers what failed first, as the user is told it ("" when nothing did), and
    // what became of the document.
    using BoxLayout = std::vector<checkin::BoxPlacement> (*)(int count, float pageWidth, float pageHeight);
    struct HeatBoxesPrinted {
        QString failure;
        printer::Printout printout;
    };
    HeatBoxesPrinted printHeatBoxes(ado::Recordset& heats, const QList<ado::Bookmark>& rows, int orientation,
                                    BoxLayout boxesOf, bool withResults);
};
