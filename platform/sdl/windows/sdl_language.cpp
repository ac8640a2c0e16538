// The language Windows asks for: the user's interface language (a German
// Windows speaks German, every other English).
#include <windows.h>

#include "platform/sdl/sdl_language.h"

namespace platform::sdl {

texts::Language SystemLanguage() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_GERMAN ? texts::Language::German
                                                                  : texts::Language::English;
}

}  // namespace platform::sdl
