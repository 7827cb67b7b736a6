// Questions about a window of another program, asked of the X server: the
// preview lives inside a window it does not own.
#pragma once

#include <QSize>

#include <cstdint>
#include <optional>

namespace qv::saver {

// The client size of the X window, or nothing when it does not exist (or no
// X server is at hand).
std::optional<QSize> ForeignWindowSize(uint64_t window);

}  // namespace qv::saver
