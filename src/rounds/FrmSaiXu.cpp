#include "rounds/FrmSaiXu.h"

#include "app/ProportionalLayout.h"

using namespace Qt::StringLiterals;

FrmSaiXu::FrmSaiXu() {
    setCaption(u"赛程进度表"_s);
    setScaleSize(9600, 6600);
    layout::captureLayoutOf(*this, u"FrmSaiXu"_s);
}

void FrmSaiXu::Form_Resize() { layout::applyLayoutOf(*this, u"FrmSaiXu"_s); }
