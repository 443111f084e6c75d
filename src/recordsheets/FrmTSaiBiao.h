#pragma once

// Result-record sheets for field events and non-lane races.

#include "platform/ui/Form.h"

class FrmTSaiBiao : public ui::Form {
public:
    FrmTSaiBiao();
};
