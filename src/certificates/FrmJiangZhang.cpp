#include "certificates/FrmJiangZhang.h"

using namespace Qt::StringLiterals;

FrmJiangZhang::FrmJiangZhang() {
    setCaption(u"奖状"_s);
    setScaleSize(9600, 6600);
}
