#pragma once

// Athletes (not entries) counted by unit and group.

#include "platform/ui/Form.h"

class FrmRsUnit : public ui::Form {
public:
    FrmRsUnit();
};
