/*
 * Destruction reports the frame statistics first, then shuts the backend down.
 */
#include "platform/lifetime.h"

#include "platform/common/frame_duties.h"
#include "platform/internal/backend.h"

namespace platform {

PlatformLifetime::~PlatformLifetime() {
  ReportFrameStats();
  backend::Shutdown();
}

}  // namespace platform
