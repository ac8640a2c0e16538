#pragma once
// The recording file (platform/replay.h): its text format, a reader that
// takes it as outside input, and a writer that leaves either a complete
// recording or none.
//
// The format, one item a line, each line ended by '\n':
//   zozez-recording 1
//   seed <0..4294967295>
//   <frame> key <code 0..255> <down 0|1>
//   <frame> focus <focused 0|1> 0
//   <frame> mouse <offset 8|12|13|14> <data 0..4294967295>
//   <read> cursor <x> <y>          (the cursor by the number of the read it
//                                   answers; x and y are 32-bit)
//   end <frames>
// Inputs come in the order of their frames, cursors in the order of their
// reads; the end is the last line, at or after the last input's frame.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::replay {

inline constexpr std::string_view kFormatLine = "zozez-recording 1";

// A recording holds at most this many frames: 4.7 hours at 17 ms a frame.
inline constexpr int64_t kMaxRecordedFrames = 1'000'000;
// And at most this many bytes. The recorded game of bench/play.rec takes
// 112 KB for 9000 frames (2.5 minutes), so the most frames at that rate
// need 12.4 MB.
inline constexpr size_t kMaxRecordingBytes = size_t(16) << 20;

enum class InputKind : uint8_t { Key, Focus, Mouse, Cursor };
// The kind's name in the file.
std::string_view KindName(InputKind kind);

struct RecordedInput {
  int64_t when = 0;  // frame, or cursor read
  int64_t a = 0;
  int64_t b = 0;
  InputKind kind = InputKind::Key;
};

struct RecordedGame {
  uint32_t seed = 0;
  std::vector<RecordedInput> inputs;   // keys, focus, mouse: by frame
  std::vector<RecordedInput> cursors;  // by read
  int64_t endFrame = 0;
};

// One line of the file, with its '\n'.
std::string InputLine(const RecordedInput& input);
std::string SeedLine(uint32_t seed);
std::string EndLine(int64_t frames);

// The recording in text; nothing when text is not a whole recording, and
// then `error` says which line is wrong and why ("line 3: ...").
std::optional<RecordedGame> ParseRecording(std::string_view text, std::string& error);

// The recording in the file at path, read as a data file is (a regular file
// only, never waited on, at most kMaxRecordingBytes); nothing, with the
// reason in `error`, when it cannot be read or is not a recording.
std::optional<RecordedGame> ReadRecording(const std::string& path, std::string& error);

// Writes a recording into a temporary file beside its place and moves it
// there when complete, so the place holds a whole recording or nothing. A
// character device (/dev/null) is written to directly. One at a time.
class RecordingWriter {
 public:
  RecordingWriter() = default;
  ~RecordingWriter();
  RecordingWriter(const RecordingWriter&) = delete;
  RecordingWriter& operator=(const RecordingWriter&) = delete;

  // False, with the reason, when nothing can be written at path (a folder
  // that is missing or not writable, a FIFO, a folder at path, another game
  // recording to path now). Removes what killed games left unfinished there.
  bool Open(const std::string& path, std::string& error);
  bool IsOpen() const { return descriptor_ >= 0; }
  void Append(std::string_view text);
  // Bytes appended since Open.
  size_t Size() const { return size_; }
  // Writes what was appended; false, with the reason (strerror), when the
  // write failed.
  bool Flush(std::string& error);
  // Flushes, makes the file durable and moves it into its place; false with
  // the reason. Either way the writer is closed.
  bool Commit(std::string& error);
  // Closes and removes the temporary file. (replay::Abandon, replay.h,
  // removes the open one's from anywhere.)
  void Abandon();

 private:
  bool TakePlace(const std::string& path, std::string& error);

  int descriptor_ = -1;
  bool direct_ = false;  // a device: no temporary file
  std::string path_;
  std::string temporary_;
  std::string buffer_;
  size_t size_ = 0;
};

}  // namespace platform::replay
