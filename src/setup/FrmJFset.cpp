#include "setup/FrmJFset.h"

#include "app/ProportionalLayout.h"

using namespace Qt::StringLiterals;

FrmJFset::FrmJFset() {
    setCaption(u"计分规则设定"_s);
    setScaleSize(9600, 6600);
    layout::captureLayoutOf(*this, u"FrmJFset"_s);
}
