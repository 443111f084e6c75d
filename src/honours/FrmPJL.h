#pragma once

// New records and the medal tally.

#include "platform/ui/Form.h"

class FrmPJL : public ui::Form {
public:
    FrmPJL();
};
