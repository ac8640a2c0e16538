#pragma once
// The game's global objects release surfaces, devices and sounds in their
// destructors, after the entry has returned. Define one PlatformLifetime
// before them, in the same file, so the platform shuts down after them.

namespace platform {

class PlatformLifetime {
 public:
  PlatformLifetime() = default;
  ~PlatformLifetime();
  PlatformLifetime(const PlatformLifetime&) = delete;
  PlatformLifetime& operator=(const PlatformLifetime&) = delete;
};

}  // namespace platform
