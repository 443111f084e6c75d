#pragma once

// The network entries: the meet's options on the entry server and the units' submissions.

#include "platform/ui/Form.h"

class FrmNetS : public ui::Form {
public:
    FrmNetS();
};
