#include "honours/FrmGG.h"

using namespace Qt::StringLiterals;

FrmGG::FrmGG() {
    setScaleSize(9600, 6600);
}
