#pragma once

// Entries counted by unit and group.

#include "platform/ui/Form.h"

class FrmUZ : public ui::Form {
public:
    FrmUZ();
};
