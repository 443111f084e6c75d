#include "recordsheets/FrmTSaiBiao.h"

using namespace Qt::StringLiterals;

FrmTSaiBiao::FrmTSaiBiao() {
    setCaption(u"田赛运动员记录表"_s);
    setScaleSize(9600, 6600);
}
