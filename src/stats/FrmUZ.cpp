#include "stats/FrmUZ.h"

using namespace Qt::StringLiterals;

FrmUZ::FrmUZ() {
    setCaption(u"单位与分组统计"_s);
    setScaleSize(9600, 6600);
}
