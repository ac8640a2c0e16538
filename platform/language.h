#pragma once
// The language the game speaks: chosen once, before the game's entry runs,
// from --language or else from what the player's system asks for.
#include <initializer_list>
#include <string>
#include <string_view>

#include "texts/texts.h"

namespace platform {

// The chosen language; German until a backend chose one.
texts::Language GameLanguage();

// The texts of the chosen language.
const texts::TextTable& GameTexts();

// A text of GameTexts() (Windows-1252) in UTF-8, as stderr and the file
// system take it, each {} filled with the next of the values (UTF-8).
std::string Said(const char* pattern, std::initializer_list<std::string_view> values = {});

}  // namespace platform
