#pragma once
#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, as an unsigned 32-bit count that wraps
// after 2^32 - 1. Only differences in unsigned arithmetic are meaningful.
uint32_t GetTickCount();

}  // namespace platform
