#pragma once

// Entries counted by unit and event.

#include "platform/ui/Form.h"

class FrmRS : public ui::Form {
public:
    FrmRS();

protected:
    void Form_Resize() override;
};
