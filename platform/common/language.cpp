/*
 * Picks the language of the game's texts and fills text patterns in it. The choice sits in one
 * lasting value, German until ChooseGameLanguage replaces it, and GameTexts looks the table up
 * anew at each call, so a later choice shows at the next call. Candidates come from a preference
 * list, the environment or an option value. These functions only return or hand back a language;
 * the caller must pass it to ChooseGameLanguage.
 */
#include "platform/language.h"

#include <algorithm>
#include <cctype>

#include "platform/internal/language_choice.h"
#include "platform/internal/lasting.h"
#include "platform/internal/text_encoding.h"

namespace platform {
namespace {

struct ChosenLanguage {
  texts::Language language = texts::Language::German;
};

// "de" of "de_DE.UTF-8", "de-AT" or "DE"; lower case.
std::string LanguagePart(std::string_view preference) {
  std::string part;
  for (const char c : preference) {
    if (c == '_' || c == '-' || c == '.' || c == '@') break;
    part += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return part;
}

std::string Variable(const std::function<const char*(const char*)>& variable, const char* name) {
  const char* value = variable(name);
  return value ? value : "";
}

// LANGUAGE's entries, the empty ones left out.
std::vector<std::string> ColonList(const std::string& list) {
  std::vector<std::string> entries;
  size_t start = 0;
  // For "de::en" the ends are 2, 3 and 6: "de", a skipped empty entry, "en". Clamping a failed
  // find to the size lets the last entry end the loop.
  while (start <= list.size()) {
    const size_t end = std::min(list.find(':', start), list.size());
    if (end > start) entries.push_back(list.substr(start, end - start));
    start = end + 1;
  }
  return entries;
}

std::string LocaleOf(const std::function<const char*(const char*)>& variable) {
  // The first variable with a non-empty value wins; one set to "" counts as unset.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string value = Variable(variable, name);
    if (!value.empty()) return value;
  }
  return "";
}

bool NamesNoLanguage(const std::string& locale) {
  const std::string part = LanguagePart(locale);
  return part.empty() || part == "c" || part == "posix";
}

}  // namespace

texts::Language GameLanguage() { return Lasting<ChosenLanguage>().language; }

const texts::TextTable& GameTexts() { return texts::TextsIn(GameLanguage()); }

std::string Said(const char* pattern, std::initializer_list<std::string_view> values) {
  // The pattern is converted before the values go in, so values must already be UTF-8.
  return texts::Filled(Windows1252ToUtf8(pattern), values);
}

void ChooseGameLanguage(texts::Language language) { Lasting<ChosenLanguage>().language = language; }

texts::Language LanguageOfPreferences(const std::vector<std::string>& preferences) {
  // No preferences at all means German, while preferences that are all unknown mean English.
  if (preferences.empty()) return texts::Language::German;
  texts::Language language = texts::Language::English;
  for (const std::string& preference : preferences) {
    if (texts::LanguageOfCode(LanguagePart(preference), language)) return language;
  }
  return texts::Language::English;
}

texts::Language LanguageOfEnvironment(const std::function<const char*(const char*)>& variable) {
  const std::string locale = LocaleOf(variable);
  // Checked before LANGUAGE is read: with LANG=C, or no locale at all, LANGUAGE has no effect and
  // the result is German.
  if (NamesNoLanguage(locale)) return texts::Language::German;
  const std::vector<std::string> listed = ColonList(Variable(variable, "LANGUAGE"));
  return LanguageOfPreferences(listed.empty() ? std::vector<std::string>{locale} : listed);
}

bool LanguageOfOption(std::string_view value, texts::Language& language) {
  return texts::LanguageOfCode(value, language);
}

}  // namespace platform
