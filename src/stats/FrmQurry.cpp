#include "stats/FrmQurry.h"

#include "app/ProportionalLayout.h"

using namespace Qt::StringLiterals;

FrmQurry::FrmQurry() {
    setCaption(u"查询"_s);
    setScaleSize(9600, 6600);
    layout::captureLayoutOf(*this, u"FrmQurry"_s);
}

void FrmQurry::Form_Resize() { layout::applyLayoutOf(*this, u"FrmQurry"_s); }
