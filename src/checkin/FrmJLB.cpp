#include "checkin/FrmJLB.h"

using namespace Qt::StringLiterals;

FrmJLB::FrmJLB() {
    setCaption(u"检录进程表"_s);
    setScaleSize(9600, 6600);
}
