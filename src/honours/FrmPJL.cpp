#include "honours/FrmPJL.h"

using namespace Qt::StringLiterals;

FrmPJL::FrmPJL() {
    setCaption(u"新记录及奖牌统计"_s);
    setScaleSize(9600, 6600);
}
