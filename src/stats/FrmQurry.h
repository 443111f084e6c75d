#pragma once

// The query window over the entries.

#include "platform/ui/Form.h"

class FrmQurry : public ui::Form {
public:
    FrmQurry();

protected:
    void Form_Resize() override;
};
