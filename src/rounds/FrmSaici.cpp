#include "rounds/FrmSaici.h"

using namespace Qt::StringLiterals;

FrmSaici::FrmSaici() {
    setCaption(u"后续赛次录取"_s);
    setScaleSize(9600, 6600);
}
