#include "stats/FrmRsUnit.h"

using namespace Qt::StringLiterals;

FrmRsUnit::FrmRsUnit() {
    setCaption(u"运动员实际人数"_s);
    setScaleSize(9600, 6600);
}
