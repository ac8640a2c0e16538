#pragma once
// The language the game speaks: chosen once, before the game's entry runs,
// from --language or else from what the player's system asks for.
#include "texts/texts.h"

namespace platform {

// The chosen language; German until a backend chose one.
texts::Language GameLanguage();

// The texts of the chosen language.
const texts::TextTable& GameTexts();

}  // namespace platform
