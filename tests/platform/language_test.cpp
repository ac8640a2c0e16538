// Which language the game speaks for a system's settings: German where they
// ask for German or name no language, English for English and for every
// language the game does not have.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/internal/language_choice.h"

namespace {

using texts::Language;

// Runs the three ways a language is chosen (a lookup of environment variables, a list of preferred
// tags, an option's value) and then checks the text tables. Each environment case is a row with
// its label, the variables that are set and the language expected, and one loop feeds them all
// through a lookup built on the row's map. The table tests read all texts as a flat array of
// pointers, so a text added later is covered without being named.
struct EnvironmentCase {
  const char* what;
  std::map<std::string, std::string> variables;
  Language expected;
};

// LC_ALL goes before LC_MESSAGES, and that before LANG; LANGUAGE overrides the result unless the
// locale is missing or C. With LANGUAGE=fr:de:en, fr is passed over and de taken, whatever LANG
// says.
const EnvironmentCase kEnvironments[] = {
    {"nothing set", {}, Language::German},
    {"everything empty", {{"LANG", ""}, {"LC_ALL", ""}, {"LANGUAGE", ""}}, Language::German},
    {"C", {{"LANG", "C"}}, Language::German},
    {"C.UTF-8", {{"LANG", "C.UTF-8"}}, Language::German},
    {"POSIX", {{"LC_ALL", "POSIX"}}, Language::German},
    {"German", {{"LANG", "de_DE.UTF-8"}}, Language::German},
    {"Austrian German", {{"LANG", "de_AT@euro"}}, Language::German},
    {"English", {{"LANG", "en_US.UTF-8"}}, Language::English},
    {"British English", {{"LANG", "en_GB"}}, Language::English},
    {"a language we do not have", {{"LANG", "fr_FR.UTF-8"}}, Language::English},
    {"LC_MESSAGES before LANG", {{"LANG", "de_DE"}, {"LC_MESSAGES", "en_US"}}, Language::English},
    {"LC_ALL before LC_MESSAGES",
     {{"LC_ALL", "de_DE"}, {"LC_MESSAGES", "en_US"}, {"LANG", "en_US"}},
     Language::German},
    {"LC_ALL=C before an English LANG", {{"LC_ALL", "C"}, {"LANG", "en_US"}}, Language::German},
    {"LANGUAGE before the locale", {{"LANGUAGE", "en"}, {"LANG", "de_DE"}}, Language::English},
    {"LANGUAGE's first language we have",
     {{"LANGUAGE", "fr:de:en"}, {"LANG", "fr_FR"}},
     Language::German},
    {"LANGUAGE naming none we have", {{"LANGUAGE", "fr:it"}, {"LANG", "de_DE"}}, Language::English},
    {"LANGUAGE with empty entries", {{"LANGUAGE", "::en_GB:"}, {"LANG", "de_DE"}}, Language::English},
    {"LANGUAGE ignored under C", {{"LANGUAGE", "en"}, {"LANG", "C"}}, Language::German},
    {"LANGUAGE ignored without a locale", {{"LANGUAGE", "en"}}, Language::German},
    {"only separators in LANGUAGE", {{"LANGUAGE", ":"}, {"LANG", "en_US"}}, Language::English},
};

TEST(LanguageChoice, FollowsTheLocaleInGettextsOrder) {
  for (const EnvironmentCase& c : kEnvironments) {
    // A name absent from the map gives null, as getenv does for an unset variable; a name set to
    // "" gives an empty string, and the rows cover both.
    const auto variable = [&](const char* name) -> const char* {
      const auto it = c.variables.find(name);
      return it == c.variables.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(platform::LanguageOfEnvironment(variable), c.expected) << c.what;
  }
}

// The browser's navigator.languages: BCP 47 tags, most wanted first.
TEST(LanguageChoice, TakesTheFirstPreferredLanguageWeHave) {
  using List = std::vector<std::string>;
  EXPECT_EQ(platform::LanguageOfPreferences(List{}), Language::German);
  EXPECT_EQ(platform::LanguageOfPreferences(List{"de-DE", "en-US"}), Language::German);
  // Case does not matter in a tag, and the order decides: German in second place loses.
  EXPECT_EQ(platform::LanguageOfPreferences(List{"EN-us", "de"}), Language::English);
  EXPECT_EQ(platform::LanguageOfPreferences(List{"nl-BE", "de-CH"}), Language::German);
  // Languages named but none of them ours gives English, while the empty list above gives German.
  EXPECT_EQ(platform::LanguageOfPreferences(List{"ja", "zh-Hans"}), Language::English);
  // "d" or "deu" are not "de".
  EXPECT_EQ(platform::LanguageOfPreferences(List{"d", "deu"}), Language::English);
}

TEST(LanguageChoice, TheOptionNamesOnlyTheLanguagesWeHave) {
  Language language = Language::German;
  EXPECT_TRUE(platform::LanguageOfOption("en", language));
  EXPECT_EQ(language, Language::English);
  EXPECT_TRUE(platform::LanguageOfOption("de", language));
  EXPECT_EQ(language, Language::German);
  // The option is matched exactly: "EN" is refused here though the tag "EN-us" is accepted above.
  for (const char* wrong : {"", "EN", "english", "fr", "de_DE"}) {
    EXPECT_FALSE(platform::LanguageOfOption(wrong, language)) << wrong;
  }
}

TEST(TextTables, FillEachPlaceInOrder) {
  EXPECT_EQ(texts::Filled("{} and {} exclude each other", {"--record a", "--replay b"}),
            "--record a and --replay b exclude each other");
  // Values left over are dropped; places left over, as in the next line, stay as {}.
  EXPECT_EQ(texts::Filled("no place", {"x"}), "no place");
  EXPECT_EQ(texts::Filled("{} {} {}", {"one"}), "one {} {}");
}

// Every text of the tables, in the order they are declared: a table holds
// nothing but texts.
constexpr size_t kTexts = sizeof(texts::TextTable) / sizeof(const char*);
// The division rounds down, and the bit_cast below needs both sizes to be equal.
static_assert(sizeof(texts::TextTable) == kTexts * sizeof(const char*));
using AllTexts = std::array<const char*, kTexts>;

// The search resumes behind each find: "{}{}" is found at 0 and at 2, which makes two.
size_t Places(std::string_view text) {
  size_t places = 0;
  for (size_t at = text.find("{}"); at != std::string_view::npos; at = text.find("{}", at + 2))
    ++places;
  return places;
}

// A language whose text lost a {} would drop the file or the reason it names.
TEST(TextTables, EveryTextHasAsManyPlacesInEveryLanguage) {
  const auto german = std::bit_cast<AllTexts>(texts::TextsIn(Language::German));
  const auto english = std::bit_cast<AllTexts>(texts::TextsIn(Language::English));
  for (size_t i = 0; i < kTexts; ++i) {
    // A null must end the test here, because Places would read through it.
    ASSERT_NE(german[i], nullptr) << "text " << i;
    ASSERT_NE(english[i], nullptr) << "text " << i;
    EXPECT_EQ(Places(german[i]), Places(english[i])) << german[i] << " | " << english[i];
  }
}

}  // namespace
