#pragma once

// The name-list import window: the pupils of every unit for the entry forms' name lists.

#include "platform/ui/Form.h"

class FrmINname : public ui::Form {
public:
    FrmINname();
};
