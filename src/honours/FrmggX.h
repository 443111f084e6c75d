#pragma once

// The result announcement display: one heat's results in large type for the public, filled by the
// announcement panel or by its own heat list, laid out in proportion to its size, 16-point type once it
// stands taller than 60% of the screen. After every layout and every announcement from the panel it lifts
// the panel above itself, off the announcement, so that no row is hidden.

#include "platform/ui/Form.h"

#include <array>

class QGroupBox;
class QPushButton;

namespace honours {
struct ResultAnnouncement;
}
namespace ui {
class ComboBox;
class Label;
class Line;
class TabStrip;
} // namespace ui

class FrmggX : public ui::Form {
public:
    FrmggX();

    ui::Label* Label1 = nullptr;
    ui::Line* Line1 = nullptr;
    ui::Line* Line2 = nullptr;
    std::array<ui::Label*, 4> LblRem{};
    std::array<ui::Label*, 7> Label2{};
    std::array<ui::Label*, 8> LblMc{}, LblDc{}, LblHm{}, LblXm{}, LblDw{}, LblCj{};
    QGroupBox* Frame2 = nullptr;
    ui::ComboBox* CmbxiaozuHao = nullptr;
    QGroupBox* Frame1 = nullptr;
    ui::ComboBox* Cmbopt = nullptr;
    ui::TabStrip* TabStrip1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

    // The announcement fill: the texts of one heat, made visible, the picking and option frames hidden.
    void announce(const honours::ResultAnnouncement& a);

    void Command1_Click();
    void Command2_Click();

    // Where the announcement shows on the screen: the title, rules, headings and lane texts that are
    // visible, in screen pixels; empty before the first announcement.
    QRect announcementArea() const;
    // Lifts the panel above this window, moved off the announcement first so that every row shows.
    void liftPanel();

protected:
    void Form_Load() override;
    void Form_Resize() override;

private:
    // The lane texts column by column: place, lane, code, name, unit, result.
    std::array<std::array<ui::Label*, 8>*, 6> laneColumns();
};
