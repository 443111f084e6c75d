/*
 * Swaps itself in through Desktop::install(), whose answer the destructor later puts back.
 */
#include "support/RecordingDesktop.h"

namespace testsupport {

RecordingDesktop::RecordingDesktop() : m_previous(shell::Desktop::install(this)) {}

RecordingDesktop::~RecordingDesktop() {
    shell::Desktop::install(m_previous);
}

} // namespace testsupport
