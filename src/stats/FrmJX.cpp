#include "stats/FrmJX.h"

using namespace Qt::StringLiterals;

FrmJX::FrmJX() {
    setCaption(u"运动员兼项统计"_s);
    setScaleSize(9600, 6600);
}
