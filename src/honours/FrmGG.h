#pragma once

// The announcement panel from which heat results go on the display window.

#include "platform/ui/Form.h"

class FrmGG : public ui::Form {
public:
    FrmGG();
};
