#include "exchange/FrmNetS.h"

#include "platform/ui/ProportionalLayout.h"

using namespace Qt::StringLiterals;

const layout::WindowLayout& FrmNetS::proportions() {
    // The internet transfer control has no place of its own either.
    static const layout::WindowLayout recorded{
        QStringList{u"Inet"_s, u"mnu"_s, u"MSComm"_s, u"MNU"_s, u"CDg"_s}, std::nullopt, {}};
    return recorded;
}

FrmNetS::FrmNetS() {
    setCaption(u"网络报名"_s);
    setScaleSize(9600, 6600);
    layout::captureLayoutOf(*this, proportions());
}
