// Frame statistics for measurements (scripts/measure-cpu.sh): with
// ZOZEZ_FRAME_STATS set, the wall-clock time of the first presented frame
// and, at the end, the mean, 99th percentile and longest interval between
// presented frames from a second after the first go to stderr. Nothing is kept without the
// variable.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "platform/common/frame_duties.h"
#include "platform/internal/lasting.h"

namespace platform {
namespace {

// The pacing counts from this long after the first frame: the start is
// measured on its own.
constexpr double kSettling = 1000;

// A developer's figures (ZOZEZ_FRAME_STATS), read by scripts: their lines
// stay the same in every language.
struct FrameStats {
  bool wanted = std::getenv("ZOZEZ_FRAME_STATS") != nullptr;
  int64_t first = 0;  // microseconds on the monotonic clock; 0: no frame yet
  int64_t last = 0;
  std::vector<double> intervals;
};

FrameStats& State() { return Lasting<FrameStats>(); }

int64_t Microseconds() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

double Milliseconds(int64_t microseconds) { return double(microseconds) / 1000.0; }

void PrintFirstFrame() {
  timespec wall{};
  clock_gettime(CLOCK_REALTIME, &wall);
  std::fprintf(stderr, "frame stats: first frame at %lld.%09ld\n", (long long)wall.tv_sec,
               wall.tv_nsec);
}

}  // namespace

void NoteFramePresented() {
  FrameStats& stats = State();
  if (!stats.wanted) return;
  const int64_t now = Microseconds();
  if (stats.last == 0) {
    PrintFirstFrame();
    stats.first = now;
  } else if (Milliseconds(now - stats.first) > kSettling) {
    stats.intervals.push_back(Milliseconds(now - stats.last));
  }
  stats.last = now;
}

void ReportFrameStats() {
  std::vector<double>& v = State().intervals;
  if (v.empty()) return;
  double sum = 0;
  for (double interval : v) sum += interval;
  std::sort(v.begin(), v.end());
  std::fprintf(stderr, "frame stats: %zu intervals, mean %.2f ms, p99 %.2f ms, max %.2f ms\n",
               v.size(), sum / double(v.size()), v[std::min(v.size() - 1, v.size() * 99 / 100)],
               v.back());
}

}  // namespace platform
