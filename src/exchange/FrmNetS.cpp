#include "exchange/FrmNetS.h"

#include "app/ProportionalLayout.h"

using namespace Qt::StringLiterals;

FrmNetS::FrmNetS() {
    setCaption(u"网络报名"_s);
    setScaleSize(9600, 6600);
    layout::captureLayoutOf(*this, u"FrmNetS"_s);
}
