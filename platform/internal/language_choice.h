#pragma once
// How a backend chooses the game's language (platform/language.h).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "texts/texts.h"

namespace platform {

// Sets the language GameLanguage() answers; called before the game's entry.
void ChooseGameLanguage(texts::Language language);

// The language of a list of preferences, most wanted first (locale names such
// as "de_DE.UTF-8" or language tags such as "en-GB"): the first the game has;
// English when the list names only languages it has not; German for an
// empty list.
texts::Language LanguageOfPreferences(const std::vector<std::string>& preferences);

// The language a POSIX environment asks for, read through `variable` (null
// or "" for unset), in gettext's order: the locale is the first of LC_ALL,
// LC_MESSAGES and LANG that is set; none, C or POSIX mean German, and then
// LANGUAGE (a colon-separated list) is ignored; else LANGUAGE's list, or
// without one the locale's language, decides.
texts::Language LanguageOfEnvironment(const std::function<const char*(const char*)>& variable);

// The language --language names ("de", "en"); false for any other.
bool LanguageOfOption(std::string_view value, texts::Language& language);

}  // namespace platform
