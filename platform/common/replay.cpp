#include "platform/replay.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/internal/input_feed.h"
#include "platform/internal/lasting.h"
#include "platform/internal/replay_hooks.h"

namespace platform::replay {
namespace {

// The file: a first line naming the format, the seed, then one line per
// input ("<frame> key <code> <down>", "<frame> focus <focused>", "<frame>
// mouse <offset> <data>", "<read> cursor <x> <y>": the cursor by the number
// of the read it answers) and at the end "end <frames>".
constexpr const char* kFormatLine = "zozez-recording 1";

enum class Mode { Off, Record, Replay };
enum class Kind { Key, Focus, Mouse, Cursor };

struct Input {
  int64_t when = 0;  // frame, or cursor read
  Kind kind = Kind::Key;
  int64_t a = 0;
  int64_t b = 0;
};

struct ReplayState {
  Mode mode = Mode::Off;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out{nullptr, std::fclose};
  int frames = 0;
  int64_t cursorReads = 0;
  std::optional<Point> lastCursor;
  uint32_t seed = 0;
  bool seedTaken = false;
  // Replay:
  std::vector<Input> inputs;
  std::vector<Input> cursors;
  size_t nextInput = 0;
  size_t nextCursor = 0;
  int endFrame = -1;
  bool feeding = false;
  Point cursor{512, 384};
  bool fastClock = false;
  uint32_t fastTicks = 0;
};

ReplayState& State() { return Lasting<ReplayState>(); }

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Key: return "key";
    case Kind::Focus: return "focus";
    case Kind::Mouse: return "mouse";
    case Kind::Cursor: return "cursor";
  }
  return "";
}

void Write(int64_t when, Kind kind, int64_t a, int64_t b) {
  std::fprintf(State().out.get(), "%lld %s %lld %lld\n", (long long)when, KindName(kind),
               (long long)a, (long long)b);
}

bool ParseKind(const std::string& name, Kind& kind) {
  for (Kind k : {Kind::Key, Kind::Focus, Kind::Mouse, Kind::Cursor}) {
    if (name == KindName(k)) {
      kind = k;
      return true;
    }
  }
  return false;
}

// Reads the lines after the format line; false at the first one that is
// not an input, the seed or the end.
bool ReadInputs(std::istream& in, ReplayState& state, std::string& error) {
  std::string line;
  for (int number = 2; std::getline(in, line); ++number) {
    std::istringstream fields(line);
    std::string first, name;
    fields >> first;
    if (first == "seed" && fields >> state.seed) continue;
    if (first == "end" && fields >> state.endFrame) continue;
    Input input;
    std::istringstream when(first);
    if (when >> input.when && fields >> name >> input.a >> input.b && ParseKind(name, input.kind)) {
      (input.kind == Kind::Cursor ? state.cursors : state.inputs).push_back(input);
      continue;
    }
    error = "line " + std::to_string(number) + " is not part of a recording";
    return false;
  }
  return true;
}

void Feed(const Input& input) {
  switch (input.kind) {
    case Kind::Key: input::SetKey(uint8_t(input.a), input.b != 0); break;
    case Kind::Focus: input::SetWindowFocus(input.a != 0); break;
    case Kind::Mouse: input::PostMouseEvent(uint32_t(input.a), uint32_t(input.b)); break;
    case Kind::Cursor: break;
  }
}

bool Admit(Kind kind, int64_t a, int64_t b) {
  ReplayState& state = State();
  if (state.mode == Mode::Replay) return state.feeding;
  if (state.mode == Mode::Record) Write(state.frames, kind, a, b);
  return true;
}

}  // namespace

bool StartRecording(const std::string& path, std::string& error) {
  ReplayState& state = State();
  state = ReplayState{};
  state.out.reset(std::fopen(path.c_str(), "w"));
  if (!state.out) {
    error = "cannot write the recording " + path;
    return false;
  }
  state.mode = Mode::Record;
  state.seed = static_cast<uint32_t>(std::time(nullptr));
  std::fprintf(state.out.get(), "%s\nseed %u\n", kFormatLine, state.seed);
  return true;
}

bool StartReplay(const std::string& path, std::string& error) {
  ReplayState& state = State();
  state = ReplayState{};
  std::ifstream in(path);
  std::string format;
  if (!in || !std::getline(in, format)) {
    error = "cannot read the recording " + path;
    return false;
  }
  if (format != kFormatLine) {
    error = path + " is not a recording of this game";
    return false;
  }
  if (!ReadInputs(in, state, error)) {
    error = path + ": " + error;
    state = ReplayState{};
    return false;
  }
  state.mode = Mode::Replay;
  return true;
}

void UseFastClock() { State().fastClock = State().mode == Mode::Replay; }

bool Finish() {
  ReplayState& state = State();
  bool written = true;
  if (state.mode == Mode::Record) {
    std::fprintf(state.out.get(), "end %d\n", state.frames);
    written = std::ferror(state.out.get()) == 0 && std::fclose(state.out.release()) == 0;
  }
  state.mode = Mode::Off;
  state.fastClock = false;
  return written;
}

bool Recording() { return State().mode == Mode::Record; }
bool Replaying() { return State().mode == Mode::Replay; }
bool FastClock() { return State().fastClock; }
int FramesShown() { return State().frames; }

void NoteFrameShown() {
  if (State().mode != Mode::Off) ++State().frames;
}

bool FeedDueInput() {
  ReplayState& state = State();
  if (state.mode != Mode::Replay) return false;
  state.feeding = true;
  while (state.nextInput < state.inputs.size() &&
         state.inputs[state.nextInput].when <= state.frames) {
    Feed(state.inputs[state.nextInput++]);
  }
  state.feeding = false;
  if (state.endFrame < 0 || state.frames < state.endFrame) return false;
  state.endFrame = -1;  // the window is asked to close once
  return true;
}

bool AdmitKey(uint8_t code, bool down) { return Admit(Kind::Key, code, down); }
bool AdmitFocus(bool focused) { return Admit(Kind::Focus, focused, 0); }
bool AdmitMouseEvent(uint32_t offset, uint32_t data) { return Admit(Kind::Mouse, offset, data); }

void PassCursor(Point& position) {
  ReplayState& state = State();
  const int64_t read = state.cursorReads++;
  const bool moved =
      !state.lastCursor || state.lastCursor->x != position.x || state.lastCursor->y != position.y;
  if (state.mode == Mode::Record && moved) {
    Write(read, Kind::Cursor, position.x, position.y);
    state.lastCursor = position;
  } else if (state.mode == Mode::Replay) {
    while (state.nextCursor < state.cursors.size() &&
           state.cursors[state.nextCursor].when <= read) {
      const Input& cursor = state.cursors[state.nextCursor++];
      state.cursor = Point{int32_t(cursor.a), int32_t(cursor.b)};
    }
    position = state.cursor;
  }
}

uint32_t SeedFromClock() {
  ReplayState& state = State();
  return state.mode == Mode::Off ? static_cast<uint32_t>(std::time(nullptr)) : state.seed;
}

uint32_t FastTicks() { return State().fastTicks; }
void AdvanceFastClock() { ++State().fastTicks; }

}  // namespace platform::replay
