#include "setup/FrmINname.h"

using namespace Qt::StringLiterals;

FrmINname::FrmINname() {
    setCaption(u"导入名单"_s);
    setScaleSize(9600, 6600);
}
