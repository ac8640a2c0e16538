/*
 * Turns recordings into text lines and back. ReadRecording loads the bytes, ParseRecording cuts
 * them into lines and checks the first against the format line, and a Parser takes the others in
 * order, carrying what has been seen so far. An empty reason string means a line was accepted; the
 * first non-empty one stops the parse, and each layer wraps it with its own context, line number
 * first and then path.
 */
#include "platform/common/recording_file.h"

#include <charconv>
#include <limits>

#include "platform/input.h"
#include "platform/internal/files.h"
#include "platform/language.h"

namespace platform::replay {
namespace {

// The reasons are said in the game's language.
const texts::TextTable& Texts() { return GameTexts(); }

constexpr std::string_view kSeed = "seed";
constexpr std::string_view kEnd = "end";
// KindNamed searches this list, so a new kind must be added here as well as in KindName to be
// readable.
constexpr InputKind kKinds[] = {InputKind::Key, InputKind::Focus, InputKind::Mouse,
                                InputKind::Cursor};

// The words of a line, split at single spaces.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t start = 0;
  // An empty line still gives one empty word, so words[0] exists for every line. Doubled spaces
  // give empty words too: "5  key 1 0" has five and fails the count of four in Input.
  while (start <= line.size()) {
    const size_t space = std::min(line.find(' ', start), line.size());
    words.push_back(line.substr(start, space - start));
    start = space + 1;
  }
  return words;
}

// A whole word of decimal digits (a minus sign first where allowed) within
// [least, most].
std::optional<int64_t> Number(std::string_view word, int64_t least, int64_t most) {
  int64_t value = 0;
  if (word.empty() || word[0] == '+') return std::nullopt;
  const auto [end, failure] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up: "12x" stops at the x and is refused. A number too large for
  // int64_t comes back as a failure, not as a wrapped value.
  if (failure != std::errc() || end != word.data() + word.size()) return std::nullopt;
  if (value < least || value > most) return std::nullopt;
  return value;
}

std::optional<InputKind> KindNamed(std::string_view name) {
  for (InputKind kind : kKinds) {
    if (name == KindName(kind)) return kind;
  }
  return std::nullopt;
}

bool IsMouseOffset(int64_t offset) {
  return offset == kMouseOffsetWheel || offset == kMouseOffsetButton0 ||
         offset == kMouseOffsetButton1 || offset == kMouseOffsetButton2;
}

constexpr int64_t kMaxU32 = std::numeric_limits<uint32_t>::max();
constexpr int64_t kMinI32 = std::numeric_limits<int32_t>::min();
constexpr int64_t kMaxI32 = std::numeric_limits<int32_t>::max();
constexpr int64_t kMaxReads = std::numeric_limits<int64_t>::max();

// The two values of an input of this kind, or false when out of range.
bool ValuesInRange(InputKind kind, std::string_view a, std::string_view b, RecordedInput& input) {
  std::optional<int64_t> first, second;
  switch (kind) {
    case InputKind::Key: first = Number(a, 0, 255), second = Number(b, 0, 1); break;
    case InputKind::Focus: first = Number(a, 0, 1), second = Number(b, 0, 0); break;
    case InputKind::Mouse: first = Number(a, 0, kMaxU32), second = Number(b, 0, kMaxU32); break;
    case InputKind::Cursor:
      first = Number(a, kMinI32, kMaxI32), second = Number(b, kMinI32, kMaxI32);
      break;
  }
  // The range check on a mouse input's first value is only a coarse one; it must also be one of
  // the known offsets. Nothing is stored in the input unless both values pass.
  if (!first || !second || (kind == InputKind::Mouse && !IsMouseOffset(*first))) return false;
  input.a = *first;
  input.b = *second;
  return true;
}

// Reads the lines after the first in order, keeping what each line may
// follow; every method returns the reason a line is wrong, or "".
class Parser {
 public:
  std::string Line(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    // Tested before the seed and end words, so after the end even a seed line is reported as a
    // line after the end.
    if (ended_) return Said(words[0] == kEnd ? Texts().secondEnd : Texts().lineAfterTheEnd);
    if (words[0] == kSeed) return Seed(words);
    if (!seeded_) return Said(Texts().seedFirst);
    if (words[0] == kEnd) return End(words);
    return Input(words);
  }

  std::optional<RecordedGame> Finish(std::string& reason) {
    if (!ended_) {
      reason = Said(Texts().noEndLine);
      return std::nullopt;
    }
    // Moves the recording out, so the parser is spent after a successful Finish.
    return std::move(recording_);
  }

 private:
  std::string Seed(const std::vector<std::string_view>& words) {
    if (seeded_) return Said(Texts().secondSeed);
    const auto seed = words.size() == 2 ? Number(words[1], 0, kMaxU32) : std::nullopt;
    if (!seed) return Said(Texts().seedNotANumber);
    recording_.seed = uint32_t(*seed);
    seeded_ = true;
    return "";
  }

  std::string End(const std::vector<std::string_view>& words) {
    const auto frames = words.size() == 2 ? Number(words[1], 0, kMaxRecordedFrames) : std::nullopt;
    if (!frames) return Said(Texts().endNotAFrameCount, {std::to_string(kMaxRecordedFrames)});
    // With the last input at frame 120, "end 119" is refused and "end 120" accepted. Cursor lines
    // have no say here, as they count reads.
    if (*frames < lastFrame_) return Said(Texts().endBeforeFrame, {std::to_string(lastFrame_)});
    recording_.endFrame = *frames;
    ended_ = true;
    return "";
  }

  std::string Input(const std::vector<std::string_view>& words) {
    const auto kind = words.size() == 4 ? KindNamed(words[1]) : std::nullopt;
    if (!kind) return Said(Texts().notAnInput);
    const bool cursor = *kind == InputKind::Cursor;
    // Inputs may share a frame, so the earliest allowed is the last frame itself; a read has one
    // answer, so cursors must strictly rise. After "5 cursor 10 20" the next cursor needs read 6
    // or later, while a key at frame 5 may follow another at frame 5.
    const int64_t earliest = cursor ? nextRead_ : lastFrame_;
    const auto when = Number(words[0], 0, cursor ? kMaxReads : kMaxRecordedFrames);
    if (!when) return Said(Texts().whenOutOfRange);
    if (*when < earliest) return Said(Texts().outOfOrder, {std::to_string(earliest)});
    RecordedInput input{*when, 0, 0, *kind};
    if (!ValuesInRange(*kind, words[2], words[3], input)) return Said(Texts().valueOutOfRange);
    if (cursor) {
      nextRead_ = *when + 1;
      recording_.cursors.push_back(input);
    } else {
      lastFrame_ = *when;
      recording_.inputs.push_back(input);
    }
    return "";
  }

  RecordedGame recording_;
  bool seeded_ = false;
  bool ended_ = false;
  // Frames and reads advance separately, so cursor lines may stand anywhere among the inputs
  // without upsetting either order.
  int64_t lastFrame_ = 0;
  int64_t nextRead_ = 0;
};

std::string AtLine(size_t number, const std::string& reason) {
  return Said(Texts().atLine, {std::to_string(number), reason});
}

// A recording passed through a Windows editor or a mail ends its lines in
// "\r\n"; the reader takes those as the writer's "\n".
std::string_view WithoutCarriageReturn(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

std::string_view KindName(InputKind kind) {
  switch (kind) {
    case InputKind::Key: return "key";
    case InputKind::Focus: return "focus";
    case InputKind::Mouse: return "mouse";
    case InputKind::Cursor: return "cursor";
  }
  return "";
}

// Writes the four words that Parser::Input expects, separated by single spaces. The values are not
// checked here; one out of range is refused only on reading.
std::string InputLine(const RecordedInput& input) {
  return std::to_string(input.when) + " " + std::string(KindName(input.kind)) + " " +
         std::to_string(input.a) + " " + std::to_string(input.b) + "\n";
}

std::string SeedLine(uint32_t seed) {
  return std::string(kSeed) + " " + std::to_string(seed) + "\n";
}

std::string EndLine(int64_t frames) {
  return std::string(kEnd) + " " + std::to_string(frames) + "\n";
}

std::optional<RecordedGame> ParseRecording(std::string_view text, std::string& error) {
  Parser parser;
  size_t number = 1;
  for (size_t start = 0; start < text.size(); ++number) {
    const size_t newline = text.find('\n', start);
    // A last line without its newline is refused even if it looks complete, since "end 120" could
    // be the start of "end 1200".
    if (newline == std::string_view::npos) {
      error = AtLine(number, Said(Texts().recordingCutOff));
      return std::nullopt;
    }
    const std::string_view line = WithoutCarriageReturn(text.substr(start, newline - start));
    start = newline + 1;
    const std::string reason = number == 1
                                   ? (line == kFormatLine ? "" : Said(Texts().notTheFirstLine))
                                   : parser.Line(line);
    if (!reason.empty()) {
      error = AtLine(number, reason);
      return std::nullopt;
    }
  }
  // The number is still 1 only when the text was empty: every pass through the loop either returns
  // or counts on.
  if (number == 1) {
    error = AtLine(1, Said(Texts().recordingEmpty));
    return std::nullopt;
  }
  std::string reason;
  auto recording = parser.Finish(reason);
  if (!recording) error = AtLine(number, reason);
  return recording;
}

std::optional<RecordedGame> ReadRecording(const std::string& path, std::string& error) {
  std::string failure;
  const auto bytes = ReadWholeFile(path, kMaxRecordingBytes, failure);
  if (!bytes) {
    error = Said(Texts().cannotReadRecording, {path, failure});
    return std::nullopt;
  }
  // The view borrows the bytes, which outlive the parse. The result holds only numbers, so nothing
  // in it points back into the file's text.
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  std::string reason;
  auto recording = ParseRecording(text, reason);
  if (!recording) error = Said(Texts().notARecording, {path, reason});
  return recording;
}

}  // namespace platform::replay
