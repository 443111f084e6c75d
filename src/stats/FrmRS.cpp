#include "stats/FrmRS.h"

#include "app/ProportionalLayout.h"

using namespace Qt::StringLiterals;

FrmRS::FrmRS() {
    setCaption(u"单位与项目统计"_s);
    setScaleSize(9600, 6600);
    layout::captureLayoutOf(*this, u"FrmRS"_s);
}

void FrmRS::Form_Resize() { layout::applyLayoutOf(*this, u"FrmRS"_s); }
