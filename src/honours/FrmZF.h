#pragma once

// The team totals by unit, group and event.

#include "platform/ui/Form.h"

class FrmZF : public ui::Form {
public:
    FrmZF();

protected:
    void Form_Load() override;
    void Form_Resize() override;
};
