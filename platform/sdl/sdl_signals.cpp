// SIGTERM, SIGINT and SIGHUP end the game with status 0: a logout or a
// service manager must never wait on it, not even while a message box waits
// for its OK. SIGPIPE is ignored: `zozez --timedemo FILE | head -c 1` ends
// as without the pipe.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "platform/replay.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {
namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kEndedBySignal = 0;

// Touched from the handler: lock-free atomics only.
std::atomic<bool> endRequested{false};
std::atomic<int> blockingWaits{0};
std::atomic<pid_t> gameProcess{0};
// /proc/<pid>/task/<pid>/children: the processes the main thread started.
char childrenListPath[64] = "";

static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free &&
              std::atomic<pid_t>::is_always_lock_free);

// Sends SIGTERM to every child of the main thread; false when there is none.
// Only async-signal-safe calls.
bool EndChildProcesses() {
  const int list = open(childrenListPath, O_RDONLY | O_CLOEXEC);
  if (list < 0) return false;
  char text[512];
  const ssize_t length = read(list, text, sizeof text);
  close(list);
  bool ended = false;
  pid_t child = 0;
  for (ssize_t i = 0; i <= length; ++i) {
    if (i < length && text[i] >= '0' && text[i] <= '9') {
      child = child * 10 + (text[i] - '0');
    } else if (child > 0) {
      ended |= kill(child, SIGTERM) == 0;
      child = 0;
    }
  }
  return ended;
}

// SDL shows a message box from a child process of its own (X11) or through
// an external program (Wayland), and the game waits for that process: ending
// it lets the box call return, and the game then takes the close request as
// usual, so its objects are released in order. Were the box in the game's
// own process, or the wait one for a thread (SDL2_mixer's load, which holds
// the dynamic loader's lock that SDL's own loads wait for), nothing could
// interrupt it: then the game ends here, which loses nothing, as it
// changes no display mode and keeps nothing on disk but a recording, whose
// unfinished file is removed.
void OnEndSignal(int) {
  if (getpid() != gameProcess.load()) _exit(kEndedBySignal);  // the box's own process
  const int interruptedErrno = errno;
  endRequested.store(true);
  if (blockingWaits.load() > 0 && !EndChildProcesses()) {
    replay::Abandon();
    _exit(kEndedBySignal);
  }
  errno = interruptedErrno;
}

}  // namespace

void CatchEndSignals() {
  gameProcess.store(getpid());
  std::snprintf(childrenListPath, sizeof childrenListPath, "/proc/%d/task/%d/children",
                int(getpid()), int(getpid()));
  // SDL's own handlers would only queue a quit event, which a box never reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action = {};
  action.sa_handler = OnEndSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signal : kEndSignals) sigaction(signal, &action, nullptr);
  // A closed pipe shows as EPIPE from the write instead.
  signal(SIGPIPE, SIG_IGN);
}

bool EndRequested() { return endRequested.load(); }

BlockingWait::BlockingWait() { ++blockingWaits; }
BlockingWait::~BlockingWait() { --blockingWaits; }

}  // namespace platform::sdl
