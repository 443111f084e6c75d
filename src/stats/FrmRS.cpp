#include "stats/FrmRS.h"

#include "stats/CountWindowLayout.h"

using namespace Qt::StringLiterals;

const layout::WindowLayout& FrmRS::proportions() {
    return stats::countWindowLayout();
}

FrmRS::FrmRS() {
    setCaption(u"单位与项目统计"_s);
    setScaleSize(9600, 6600);
    layout::captureLayoutOf(*this, proportions());
}

void FrmRS::Form_Resize() {
    layout::applyLayoutOf(*this, proportions());
}
