#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/common/recording_file.h"
#include "platform/common/written_files.h"
#include "platform/internal/system_paths.h"
#include "platform/internal/text_encoding.h"
#include "platform/language.h"
#include "platform/replay.h"

namespace platform::replay {
namespace {

namespace fs = std::filesystem;

// What Abandon (replay.h) needs, ready before the temporary file exists: a
// signal handler can neither allocate nor format.
struct Abandonment {
  // True while temporary names a file to be deleted.
  std::atomic<bool> pending{false};
  char temporary[4096] = "";
  char message[4096 + 128] = "";
  size_t messageLength = 0;
};
Abandonment abandonment;
// An atomic that takes a lock could deadlock in a signal handler.
static_assert(std::atomic<bool>::is_always_lock_free);

bool CopyInto(char* out, size_t size, const std::string& text) {
  // The size includes the closing null, so 4096 bytes take 4095 characters. A longer text is
  // refused rather than cut, since a cut path would name another file.
  if (text.size() >= size) return false;
  std::memcpy(out, text.c_str(), text.size() + 1);
  return true;
}

void PrepareAbandonment(const std::string& temporary, const std::string& path) {
  const std::string message =
      "zozez: " + EscapeControlCharacters(Said(GameTexts().recordingAbandoned, {path})) + "\n";
  abandonment.messageLength =
      CopyInto(abandonment.message, sizeof abandonment.message, message) ? message.size() : 0;
  abandonment.pending.store(
      CopyInto(abandonment.temporary, sizeof abandonment.temporary, temporary));
}

void ForgetAbandonment() { abandonment.pending.store(false); }

// Opens a new file beside path, named after it and this process; -1 with
// errno when none can be made.
int CreateBeside(const std::string& path, std::string& temporary) {
  const fs::path place = SystemPath(path);
  // Appended step by step: GCC 12 warns wrongly on "." + name (-Wrestrict).
  std::string stem(".");
  stem += PathText(place.filename());
  stem += '.';
  stem += std::to_string(getpid());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = stem + "-" + std::to_string(attempt) + ".tmp";
    temporary = PathText(place.parent_path() / SystemPath(name));
    PrepareAbandonment(temporary, path);
    const int descriptor = CreateNewFile(temporary);
    if (descriptor >= 0 || errno != EEXIST) {
      if (descriptor < 0) ForgetAbandonment();
      return descriptor;
    }
  }
  ForgetAbandonment();
  errno = EEXIST;
  return -1;
}

// The process id in the name of a temporary file that CreateBeside made for
// a recording at the place named `name`: ".NAME.PID-N.tmp"; 0 for any other name.
long RecorderOf(const std::string& entry, const std::string& name) {
  std::string head(".");  // step by step, as in CreateBeside
  head += name;
  head += '.';
  const std::string tail = ".tmp";
  if (entry.size() <= head.size() + tail.size() || entry.rfind(head, 0) != 0 ||
      entry.compare(entry.size() - tail.size(), tail.size(), tail) != 0) {
    return 0;
  }
  const std::string middle = entry.substr(head.size(), entry.size() - head.size() - tail.size());
  const size_t dash = middle.find('-');
  const auto digits = [](std::string_view text) {
    return !text.empty() && text.size() <= 9 &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  if (dash == std::string::npos || !digits(std::string_view(middle).substr(0, dash)) ||
      !digits(std::string_view(middle).substr(dash + 1))) {
    return 0;
  }
  return std::stol(middle.substr(0, dash));
}

// Looks at the other temporary files of recordings to path: one that a game
// still holds means that game is recording there now (false, with its name);
// one whose game is gone (killed, crashed, the power lost) is removed.
bool SweepBeside(const std::string& path, const std::string& own, std::string& recording) {
  const fs::path place = SystemPath(path);
  const std::string name = PathText(place.filename());
  std::error_code error;
  const fs::path folder = place.parent_path().empty() ? fs::path(".") : place.parent_path();
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string other = PathText(place.parent_path() / entry.path().filename());
    const long recorder = RecorderOf(PathText(entry.path().filename()), name);
    if (recorder == 0 || other == own || !entry.is_regular_file(error)) continue;
    const Holding holding = HoldingOf(other);
    if (holding == Holding::Held) {
      recording = other;
      return false;
    }
    if (holding == Holding::Free && ProcessIsGone(recorder)) RemovePath(other.c_str());
  }
  return true;
}

bool WriteAll(int descriptor, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = write(descriptor, bytes.data() + done, bytes.size() - done);
    // A signal before any byte was written is no failure. A partial write is none either: the loop
    // goes on from what was taken.
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      // A write of zero bytes sets no errno, and the callers build their message from it.
      if (wrote == 0) errno = EIO;
      return false;
    }
    done += size_t(wrote);
  }
  return true;
}

}  // namespace

RecordingWriter::~RecordingWriter() { Abandon(); }

bool RecordingWriter::Open(const std::string& path, std::string& error) {
  Abandon();
  struct stat status {};
  const bool exists = StatPath(path, status) == 0;
  const auto failure = [&path](const std::string& why) {
    return Said(GameTexts().cannotWriteRecording, {path, why});
  };
  if (exists && S_ISDIR(status.st_mode)) {
    error = failure(Said(GameTexts().recordingIsAFolder));
    return false;
  }
  if (exists && !S_ISREG(status.st_mode) && !S_ISCHR(status.st_mode)) {
    error = failure(Said(GameTexts().notAFileOrDevice));
    return false;
  }
  // The file is replaced, not written: one that may not be written stays.
  if (exists && S_ISREG(status.st_mode) && AccessPath(path, W_OK) != 0) {
    error = failure(std::strerror(errno));
    return false;
  }
  direct_ = exists && S_ISCHR(status.st_mode);
  // A device such as /dev/null takes the recording as it comes.
  descriptor_ = direct_ ? OpenDeviceForWriting(path) : CreateBeside(path, temporary_);
  if (descriptor_ < 0) {
    error = failure(std::strerror(errno));
    return false;
  }
  if (!direct_ && !TakePlace(path, error)) return false;
  static const bool registered = std::atexit(replay::Abandon) == 0;
  (void)registered;
  path_ = path;
  buffer_.clear();
  size_ = 0;
  return true;
}

// Holds the temporary file so that a second game recording to the same
// place refuses instead of one recording silently replacing the other.
bool RecordingWriter::TakePlace(const std::string& path, std::string& error) {
  std::string other;
  if (HoldExclusively(descriptor_) && SweepBeside(path, temporary_, other)) return true;
  const std::string held =
      Said(GameTexts().anotherGameRecords, {other.empty() ? std::string() : " (" + other + ")"});
  error = Said(GameTexts().cannotWriteRecording, {path, held});
  Abandon();
  return false;
}

// Touches memory only. size_ counts everything since Open, also what Flush has already written
// out.
void RecordingWriter::Append(std::string_view text) {
  buffer_ += text;
  size_ += text.size();
}

bool RecordingWriter::Flush(std::string& error) {
  if (descriptor_ < 0) {
    error = Said(GameTexts().recordingNotOpen);
    return false;
  }
  const bool written = WriteAll(descriptor_, buffer_);
  buffer_.clear();
  if (!written) error = std::strerror(errno);
  return written;
}

bool RecordingWriter::Commit(std::string& error) {
  if (!Flush(error)) {
    Abandon();
    return false;
  }
  // A file that is renamed before its bytes are on the disk can be empty
  // after a power loss.
  const bool durable = direct_ || SyncToDisk(descriptor_);
  const bool closed = close(descriptor_) == 0;
  // Keeps Abandon from closing the same descriptor a second time.
  descriptor_ = -1;
  // The rename runs only after both sync and close succeeded; otherwise the old file stays in
  // place.
  const bool placed = durable && closed && (direct_ || MoveOver(temporary_, path_));
  if (!placed) {
    error = std::strerror(errno);
    Abandon();
    return false;
  }
  ForgetAbandonment();
  temporary_.clear();
  return true;
}

void RecordingWriter::Abandon() {
  if (descriptor_ >= 0) close(descriptor_);
  descriptor_ = -1;
  if (!temporary_.empty()) RemovePath(temporary_.c_str());
  temporary_.clear();
  ForgetAbandonment();
  buffer_.clear();
}

void Abandon() {
  if (!abandonment.pending.exchange(false)) return;
  const int interruptedErrno = errno;
  RemovePath(abandonment.temporary);
  [[maybe_unused]] const ssize_t written =
      write(STDERR_FILENO, abandonment.message, abandonment.messageLength);
  errno = interruptedErrno;
}

}  // namespace platform::replay
