#include "arrangement/HeatRow.h"

#include "platform/vb/Runtime.h"

namespace arrangement {

HeatRow::Key HeatRow::key() const {
    return {vb::trim(event), vb::trim(group)};
}

} // namespace arrangement
