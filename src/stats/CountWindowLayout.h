#pragma once

// The proportions the count windows keep alike: menus and dialogs stay put, a control is moved only when its
// tag is whole, and pick lists keep their height.

#include "platform/ui/ProportionalLayout.h"

namespace stats {

const layout::WindowLayout& countWindowLayout();

} // namespace stats
