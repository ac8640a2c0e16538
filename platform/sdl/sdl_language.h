#pragma once
// The language the player's system asks for. It names no platform header, so
// the Windows file (which includes windows.h) can define it.
#include "texts/texts.h"

namespace platform::sdl {

// sdl_language.cpp: the environment's locale; on Windows
// (windows/sdl_language.cpp) the user's interface language.
texts::Language SystemLanguage();

}  // namespace platform::sdl
