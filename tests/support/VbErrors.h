#pragma once

#include "platform/vb/Error.h"

#include <functional>

namespace testsupport {

// The number of the vb::Error a statement raises, 0 when it runs through.
inline int errorOf(const std::function<void()>& statement) {
    try {
        statement();
    } catch (const vb::Error& e) {
        return e.number();
    }
    return 0;
}

} // namespace testsupport
