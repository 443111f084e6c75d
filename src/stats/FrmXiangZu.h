#pragma once

// Entries counted by event and group, into the program-wide EventGroupEntryCounts.

#include "platform/ui/Form.h"

class FrmXiangZu : public ui::Form {
public:
    FrmXiangZu();

protected:
    void Form_Load() override;
    void Form_Resize() override;
};
