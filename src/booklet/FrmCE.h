#pragma once

// The programme booklet and the daily schedule.

#include "platform/ui/Form.h"

class FrmCE : public ui::Form {
public:
    FrmCE();

protected:
    void Form_Resize() override;
};
