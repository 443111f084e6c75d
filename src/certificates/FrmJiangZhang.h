#pragma once

// Certificates for medallists and places.

#include "platform/ui/Form.h"

class FrmJiangZhang : public ui::Form {
public:
    FrmJiangZhang();
};
