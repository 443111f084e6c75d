#pragma once

// The progress of every event and group through its rounds.

#include "platform/ui/Form.h"

class FrmSaiXu : public ui::Form {
public:
    FrmSaiXu();

protected:
    void Form_Resize() override;
};
