#pragma once
// Result codes of the platform layer: 32-bit, zero or positive for success,
// negative for failure, so callers may test `result < 0`.
#include <cstdint>

namespace platform {

using Result = int32_t;

constexpr Result kOk = 0;
constexpr Result kFailed = static_cast<Result>(0x80004005u);
constexpr Result kInvalidArgument = static_cast<Result>(0x80070057u);
constexpr Result kOutOfMemory = static_cast<Result>(0x8007000Eu);
constexpr Result kNotFound = static_cast<Result>(0x80070002u);
// A foreground input device was taken away when the window lost the foreground.
constexpr Result kInputLost = static_cast<Result>(0x8007001Eu);
// Acquisition refused: the window does not have the foreground.
constexpr Result kNotAcquired = static_cast<Result>(0x8007000Cu);

inline bool Failed(Result result) { return result < 0; }

}  // namespace platform
