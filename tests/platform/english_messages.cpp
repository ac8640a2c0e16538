// The platform's reasons and messages are read here in English, the words
// these tests pin; the game's own default is German. The game run in each
// language is tests/install/messages_test.cpp.
#include <gtest/gtest.h>

#include "platform/internal/language_choice.h"

namespace {

class EnglishMessages : public ::testing::Environment {
 public:
  void SetUp() override { platform::ChooseGameLanguage(texts::Language::English); }
};

[[maybe_unused]] const auto* const kEnglishMessages =
    ::testing::AddGlobalTestEnvironment(new EnglishMessages);

}  // namespace
