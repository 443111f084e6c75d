/*
 * Draws the help window: an introductory line, a flow chart of how the meet's work proceeds, and a
 * note on its dotted arrows. The chart's constructor fills tables of boxes, arrows and loose text,
 * and its paint handler redraws everything from them. Arrows hold box numbers rather than
 * coordinates, so their ends are worked out at each paint and follow a box that is moved in the
 * table.
 */
#include "app/FrmHelp.h"

#include "platform/ui/Geometry.h"
#include "platform/ui/Label.h"

#include <QPainter>
#include <QPen>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Chart places are written in pixels at 96 dots per inch; one such pixel is 15 twips.
ui::TwipsRect px(int left, int top, int width, int height) {
    return {left * 15, top * 15, width * 15, height * 15};
}

// Where an arrow leaves its box and meets the next: side by side when the boxes do not overlap across,
// else one above the other.
std::pair<QPointF, QPointF> endPoints(const QRectF& a, const QRectF& b) {
    // Boxes that merely touch across count as side by side. Arrow 3 to 4 runs from (160, 164) to
    // (195, 64): box 3 ends at 160 and box 4 starts at 195.
    if (b.left() >= a.right()) return {{a.right(), a.center().y()}, {b.left(), b.center().y()}};
    if (b.right() <= a.left()) return {{a.left(), a.center().y()}, {b.right(), b.center().y()}};
    if (b.center().y() >= a.center().y()) return {{a.center().x(), a.bottom()}, {b.center().x(), b.top()}};
    return {{a.center().x(), a.top()}, {b.center().x(), b.bottom()}};
}

} // namespace

FlowChart::FlowChart(QWidget* parent) : QWidget(parent) {
    // The order matters: arrows name a box by its position here, counted from 1. A box inserted
    // anywhere but at the end renumbers those after it, and the arrows must be changed to match.
    m_boxes = {
        {px(10, 6, 150, 24), {u"开始"_s}},
        {px(10, 52, 150, 60), {u"输入项目表 "_s, u"输入单位表 "_s, u"输入分组表"_s}},
        {px(10, 134, 150, 60), {u"完成报名"_s, u"...检查报名限制条件"_s, u"...给运动员自动编码"_s}},
        {px(195, 52, 165, 24), {u"查询报名情况"_s}},
        {px(195, 90, 165, 76),
         {u"统计运动员人数:"_s, u"按单位分组统计"_s, u"按项目分组统计"_s, u"按单位项目统计"_s}},
        {px(195, 182, 165, 58), {u"生成检录进程表"_s, u"...输入有关参数后自动进行编排"_s}},
        {px(195, 262, 165, 42), {u"导出检录进程表"_s, u"保存为文本文件"_s}},
        {px(195, 330, 165, 42), {u"检录表的文本导入检录处工作站"_s}},
        {px(400, 330, 145, 42), {u"主席台接收赛场工作站发送的比赛结果"_s}},
        {px(575, 339, 80, 24), {u"公告成绩"_s}},
        {px(10, 262, 150, 92),
         {u"输出秩序册:"_s, u"输入封面标题,各项比赛预计时间等 自动生成EXCEL格式的秩序册"_s}},
        {px(400, 52, 145, 24), {u"输入历史记录"_s}},
        {px(575, 52, 118, 24), {u"设置计分规定"_s}},
        {px(400, 130, 145, 60), {u"输出成绩表"_s, u"破记录及奖牌统计"_s, u"生成团体总分表"_s}},
        {px(575, 130, 118, 60), {u"打印奖状证书"_s, u"各类表格导出EXCEL保存"_s}},
        {px(575, 230, 118, 24), {u"结束"_s}},
    };
    // Each entry is from, to, dotted. The dotted pair, 7 to 8 and 8 to 9, is what the window's
    // note about dotted lines refers to.
    m_arrows = {
        {1, 2, false},   {2, 3, false},   {3, 4, false},   {3, 5, false},  {3, 6, false},
        {6, 7, false},   {6, 11, false},  {9, 10, false},  {9, 14, false}, {12, 14, false},
        {13, 14, false}, {14, 15, false}, {15, 16, false}, {7, 8, true},   {8, 9, true},
    };
    m_freeTexts = {{px(300, 376, 260, 18), u"经检录处检录后传送到赛场工作站"_s}};
}

void FlowChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPen box(Qt::black, 1);
    auto rectOf = [](const ui::TwipsRect& r) { return QRectF(ui::twipsToPx(r)); };

    p.setPen(box);
    for (const Box& b : m_boxes) {
        const QRectF r = rectOf(b.place);
        p.drawRect(r);
        p.drawText(r.adjusted(4, 2, -4, -2), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
                   b.texts.join(u'\n'));
    }
    for (const FreeText& t : m_freeTexts)
        p.drawText(rectOf(t.place), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, t.text);

    for (const Arrow& a : m_arrows) {
        const auto [from, to] =
            endPoints(rectOf(m_boxes[size_t(a.from - 1)].place), rectOf(m_boxes[size_t(a.to - 1)].place));
        // Set anew for each arrow, because the previous arrow's tip left a thicker pen behind.
        p.setPen(QPen(Qt::black, 1, a.dotted ? Qt::DotLine : Qt::SolidLine));
        p.drawLine(from, to);
        // The end at the box the arrow leads to: a short, thicker segment.
        const QPointF d = to - from;
        const double length = std::hypot(d.x(), d.y());
        if (length > 0) {
            // At most 8 pixels back from the end, and never past the start of a shorter arrow.
            // Arrow 1 to 2 runs down from y 30 to 52, so its tip starts at 44.
            const QPointF tip = to - d * (std::min(8.0, length) / length);
            p.setPen(QPen(Qt::black, 3, Qt::SolidLine, Qt::FlatCap));
            p.drawLine(tip, to);
        }
    }
}

FrmHelp::FrmHelp() {
    setCaption(u"Velarix帮助"_s);
    setScaleSize(10515, 6900);
    Label1 = add<ui::Label>(
        u"Label1"_s, {150, 90, 10215, 420},
        u"详细使用手册请参阅安装光盘内的《Velarix使用说明书》有图解，近60页。这里简介主席台软件工作流程:"_s);
    Chart = add<FlowChart>(u"Chart"_s, {0, 540, 10515, 5880});
    LblNote = add<ui::Label>(u"LblNote"_s, {6300, 6540, 4100, 300},
                             u"注:流程中虚线部分由检录处和赛场工作站完成。"_s);
}

void FrmHelp::Form_Load() {
    centre();
}
