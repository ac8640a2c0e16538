/*
 * Shuts the backend down when a PlatformLifetime object is destroyed.
 */
#include "platform/lifetime.h"

#include "platform/backend.h"

namespace platform {

PlatformLifetime::~PlatformLifetime() { backend::Shutdown(); }

}  // namespace platform
