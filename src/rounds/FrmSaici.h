#pragma once

// Qualification of athletes into the next round.

#include "platform/ui/Form.h"

class FrmSaici : public ui::Form {
public:
    FrmSaici();
};
