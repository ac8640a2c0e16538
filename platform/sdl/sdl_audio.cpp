// Placeholder until the audio service lands.
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {

void ShutdownAudio() {}

}  // namespace platform::sdl
