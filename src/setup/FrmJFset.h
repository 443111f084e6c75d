#pragma once

// The scoring-rules window: the points of every scoring place per event and group.

#include "platform/ui/Form.h"

class FrmJFset : public ui::Form {
public:
    FrmJFset();
};
