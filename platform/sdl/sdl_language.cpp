// The language a Linux or other POSIX desktop asks for: its locale settings.
#include <cstdlib>

#include "platform/internal/language_choice.h"
#include "platform/sdl/sdl_language.h"

namespace platform::sdl {

texts::Language SystemLanguage() {
  return LanguageOfEnvironment([](const char* name) { return std::getenv(name); });
}

}  // namespace platform::sdl
