#include "honours/FrmZF.h"

#include "app/ProportionalLayout.h"

using namespace Qt::StringLiterals;

FrmZF::FrmZF() {
    setCaption(u"团体总分表"_s);
    setScaleSize(9600, 6600);
    layout::captureLayoutOf(*this, u"FrmZF"_s);
}

void FrmZF::Form_Load() { centre(); }

void FrmZF::Form_Resize() { layout::applyLayoutOf(*this, u"FrmZF"_s); }
