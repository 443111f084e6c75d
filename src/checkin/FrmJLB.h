#pragma once

// The check-in progress window over the first-round and later-round heats.

#include "platform/ui/Form.h"

class FrmJLB : public ui::Form {
public:
    FrmJLB();
};
