#pragma once

// Athletes entered in more than one event.

#include "platform/ui/Form.h"

class FrmJX : public ui::Form {
public:
    FrmJX();
};
