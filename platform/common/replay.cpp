/*
 * Captures a game session's input to a file, or plays such a file back so that the game meets the
 * same input at the same points. Key, focus and mouse events are stamped with the number of frames
 * shown, cursor positions with the number of cursor reads, so neither depends on real time.
 * StartRecording or StartReplay resets the one shared state and sets its mode, the hooks act by
 * that mode, and Finish completes the file and turns it off. A recording can also end earlier, at
 * a limit or on a failed write.
 */
#include "platform/replay.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <vector>

#include "platform/common/recording_file.h"
#include "platform/common/replay_hooks.h"
#include "platform/internal/frame_clock.h"
#include "platform/internal/input_feed.h"
#include "platform/internal/lasting.h"
#include "platform/internal/text_encoding.h"
#include "platform/language.h"

namespace platform::replay {
namespace {

// The file's format is in platform/common/recording_file.h.
using Kind = InputKind;
using Input = RecordedInput;

enum class Mode { Off, Record, Replay };

// Room kept for the end line below the size limit.
constexpr size_t kEndLineRoom = 32;

struct ReplayState {
  Mode mode = Mode::Off;
  std::string path;
  // Why the recording stopped before Finish, when it could not be written.
  std::string failure;
  int frames = 0;
  int64_t cursorReads = 0;
  // Empty until a read has been recorded, so the first position is written whatever it is.
  std::optional<Point> lastCursor;
  // The start time in seconds while recording, the file's own value while replaying.
  uint32_t seed = 0;
  // Replay:
  RecordedGame recording;
  // Inputs and cursor positions advance separately, because one list is timed in frames and the
  // other in reads.
  size_t nextInput = 0;
  size_t nextCursor = 0;
  bool closeAsked = false;
  bool fastClock = false;  // the replay runs the counted clock
  // The answer to cursor reads until the first recorded position is due.
  Point cursor{512, 384};
};

ReplayState& State() { return Lasting<ReplayState>(); }
RecordingWriter& Out() { return Lasting<RecordingWriter>(); }

// The fast clock is a replay's: it ends with it.
void StopFastClock() {
  if (State().fastClock) frame_clock::UsePaced();
  State().fastClock = false;
}

// Completes the recording at the current frame; the game goes on unrecorded.
void EndRecordingAtLimit(const std::string& limit) {
  ReplayState& state = State();
  // Appended directly, past the size check in Write; kEndLineRoom was held back there for this
  // line.
  Out().Append(EndLine(state.frames));
  std::string error;
  if (Out().Commit(error)) {
    SayOnStderr(
        Said(GameTexts().recordingAtItsLimit, {state.path, std::to_string(state.frames), limit}));
  } else {
    state.failure = Said(GameTexts().cannotWriteIt, {error});
    SayOnStderr(Said(GameTexts().cannotWriteRecording, {state.path, error}));
  }
  // Off after a successful Commit too, so that Finish does not add a second end line.
  state.mode = Mode::Off;
}

// A write that failed: said at once, and the game goes on unrecorded.
void StopRecordingOnFailure(const std::string& error) {
  ReplayState& state = State();
  Out().Abandon();
  state.failure = Said(GameTexts().cannotWriteIt, {error});
  SayOnStderr(Said(GameTexts().recordingStopped, {state.path, error}));
  state.mode = Mode::Off;
}

void Write(int64_t when, Kind kind, int64_t a, int64_t b) {
  const std::string line = InputLine(Input{when, a, b, kind});
  // Checked before appending: the line that would cross the limit is dropped and the recording
  // ends without it.
  if (Out().Size() + line.size() + kEndLineRoom > kMaxRecordingBytes) {
    EndRecordingAtLimit(Said(GameTexts().limitInBytes, {std::to_string(kMaxRecordingBytes)}));
    return;
  }
  Out().Append(line);
}

// The recorded input goes into the devices as the replay's own.
void Feed(const Input& input) {
  constexpr input::InputSource kReplay = input::InputSource::Replay;
  switch (input.kind) {
    case Kind::Key: input::SetKey(uint8_t(input.a), input.b != 0, kReplay); break;
    case Kind::Focus: input::SetWindowFocus(input.a != 0, kReplay); break;
    case Kind::Mouse: input::PostMouseEvent(uint32_t(input.a), uint32_t(input.b), kReplay); break;
    // Cursor positions are not posted to a device; PassCursor hands them out when the game reads
    // the cursor.
    case Kind::Cursor: break;
  }
}

void Record(Kind kind, int64_t a, int64_t b) {
  // Input that Feed sends during a replay is not recorded again, since only mode Record writes.
  if (State().mode == Mode::Record) Write(State().frames, kind, a, b);
}

}  // namespace

bool StartRecording(const std::string& path, std::string& error) {
  ReplayState& state = State();
  state = ReplayState{};
  // The mode is set only after the file opens, so a failure leaves the freshly reset state at Off.
  if (!Out().Open(path, error)) return false;
  state.mode = Mode::Record;
  state.path = path;
  state.seed = static_cast<uint32_t>(std::time(nullptr));
  Out().Append(std::string(kFormatLine) + "\n" + SeedLine(state.seed));
  return true;
}

bool StartReplay(const std::string& path, std::string& error) {
  ReplayState& state = State();
  state = ReplayState{};
  auto recording = ReadRecording(path, error);
  if (!recording) return false;
  state.recording = std::move(*recording);
  state.seed = state.recording.seed;
  state.path = path;
  state.mode = Mode::Replay;
  return true;
}

void UseFastClock() {
  if (State().mode != Mode::Replay) return;
  frame_clock::UseCounted(0);
  State().fastClock = true;
}

bool Finish(std::string& error) {
  ReplayState& state = State();
  // A recording that stopped early is already Off: its kept failure is reported here, while one
  // completed at a limit left none and counts as written. Clearing the failure below means a
  // second call reports success.
  bool written = state.failure.empty();
  error = state.failure;
  if (state.mode == Mode::Record) {
    Out().Append(EndLine(state.frames));
    written = Out().Commit(error);
  }
  state.mode = Mode::Off;
  StopFastClock();
  state.failure.clear();
  return written;
}

int64_t RecordedFrames() { return State().mode == Mode::Replay ? State().recording.endFrame : -1; }

bool Recording() { return State().mode == Mode::Record; }
bool Replaying() { return State().mode == Mode::Replay; }
int FramesShown() { return State().frames; }

void CountFrameShown() {
  ReplayState& state = State();
  if (state.mode == Mode::Off) return;
  ++state.frames;
  if (state.mode != Mode::Record) return;
  std::string error;
  // Write errors are picked up here, once per frame. After a failure the frame limit is not looked
  // at, because the recording has been abandoned.
  if (!Out().Flush(error)) {
    StopRecordingOnFailure(error);
  } else if (state.frames >= kMaxRecordedFrames) {
    EndRecordingAtLimit(Said(GameTexts().limitInFrames, {std::to_string(kMaxRecordedFrames)}));
  }
}

bool FeedDueInput() {
  ReplayState& state = State();
  if (state.mode != Mode::Replay) return false;
  const std::vector<Input>& inputs = state.recording.inputs;
  // An event recorded after 3 frames were shown carries 3 and is fed once the replay has also
  // shown 3. The comparison is "at most", so events whose frame has passed without a call are
  // still delivered, in file order.
  while (state.nextInput < inputs.size() && inputs[state.nextInput].when <= state.frames) {
    Feed(inputs[state.nextInput++]);
  }
  // Tested after the loop, so input stamped with the last frame is fed before the close is asked
  // for.
  if (state.closeAsked || state.frames < state.recording.endFrame) return false;
  state.closeAsked = true;  // the window is asked to close once
  return true;
}

void RecordKey(uint8_t code, bool down) { Record(Kind::Key, code, down); }
void RecordFocus(bool focused) { Record(Kind::Focus, focused, 0); }
void RecordMouseEvent(uint32_t offset, uint32_t data) { Record(Kind::Mouse, offset, data); }

void PassCursor(Point& position) {
  ReplayState& state = State();
  // Every read counts, moved or not, because a recorded position is found again by its read
  // number.
  const int64_t read = state.cursorReads++;
  const bool moved =
      !state.lastCursor || state.lastCursor->x != position.x || state.lastCursor->y != position.y;
  // Only changes are written: reads 0, 1 and 2 at (10,10), (10,10) and (12,10) give lines for
  // reads 0 and 2, and in the replay read 1 answers (10,10) again.
  if (state.mode == Mode::Record && moved) {
    Write(read, Kind::Cursor, position.x, position.y);
    state.lastCursor = position;
  } else if (state.mode == Mode::Replay) {
    const std::vector<Input>& cursors = state.recording.cursors;
    while (state.nextCursor < cursors.size() && cursors[state.nextCursor].when <= read) {
      const Input& cursor = cursors[state.nextCursor++];
      state.cursor = Point{int32_t(cursor.a), int32_t(cursor.b)};
    }
    position = state.cursor;
  }
}

std::optional<uint32_t> RecordedCalendarSeconds() {
  if (State().mode == Mode::Off) return std::nullopt;
  // The same value for the whole session; it does not advance with the frames.
  return State().seed;
}

}  // namespace platform::replay
