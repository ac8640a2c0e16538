// Recordings: the reader's line checks, and a parsed recording written back
// line by line parses to the same recording.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/common/recording_file.h"
#include "platform/internal/language_choice.h"

namespace {

namespace replay = platform::replay;

// Writes all inputs before all cursors, each list in its own order; only the format line gets its
// newline here.
std::string Written(const replay::RecordedGame& game) {
  std::string text = std::string(replay::kFormatLine) + "\n" + replay::SeedLine(game.seed);
  for (const auto& input : game.inputs) text += replay::InputLine(input);
  for (const auto& cursor : game.cursors) text += replay::InputLine(cursor);
  return text + replay::EndLine(game.endFrame);
}

bool Same(const replay::RecordedInput& a, const replay::RecordedInput& b) {
  return a.when == b.when && a.kind == b.kind && a.a == b.a && a.b == b.b;
}

bool SameInputs(const std::vector<replay::RecordedInput>& a,
                const std::vector<replay::RecordedInput>& b) {
  // Guards the indexing of b below; after that the order of the entries counts too.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!Same(a[i], b[i])) return false;
  }
  return true;
}

}  // namespace

// The refusals are read in English, whose "line N: " this target checks; the
// game's default language is German.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::ChooseGameLanguage(texts::Language::English);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto game = replay::ParseRecording(text, error);
  if (!game) {
    // Matches at position 0 only, so the text must begin the message; the abort is what the fuzzer
    // reports as a crash.
    if (error.rfind("line ", 0) != 0) std::abort();  // every refusal names its line
    return 0;
  }
  const auto again = replay::ParseRecording(Written(*game), error);
  // The empty result is tested first, as the later terms dereference it. Inputs and cursors are
  // compared as separate lists, so how the two were interleaved in the text plays no part.
  if (!again || again->seed != game->seed || again->endFrame != game->endFrame ||
      !SameInputs(again->inputs, game->inputs) || !SameInputs(again->cursors, game->cursors)) {
    std::abort();
  }
  return 0;
}
