#include "booklet/FrmCE.h"

#include "app/ProportionalLayout.h"

using namespace Qt::StringLiterals;

FrmCE::FrmCE() {
    setCaption(u"秩序册生成"_s);
    setScaleSize(9600, 6600);
    layout::captureLayoutOf(*this, u"FrmCE"_s);
}

void FrmCE::Form_Resize() { layout::applyLayoutOf(*this, u"FrmCE"_s); }
