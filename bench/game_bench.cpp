// Plays the real game on the headless backend: Start is clicked, then the
// left button is held over the water for the whole run and the magazine is
// reloaded whenever it runs dry, so targets spawn, move, are hit and retire.
// Reports the CPU time of one frame (input, update, drawing and the copy of
// the flipped frame the headless backend keeps).
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/globals.h"
#include "platform/entry.h"
#include "platform/headless/control.h"
#include "platform/headless/input_control.h"

namespace headless = platform::headless;

namespace {

constexpr int kWarmUpFrames = 120;
constexpr int kMeasuredFrames = 3000;

void ScriptPlay() {
  headless::Reset();
  headless::AtFrame(1, [] {
    headless::MoveCursor(510, 247);
    headless::PressButton(0);
  });
  headless::AtFrame(3, [] { headless::ReleaseButton(0); });
  headless::AtFrame(5, [] {
    headless::MoveCursor(500, 450);
    headless::PressButton(0);
  });
  for (int frame = 10; frame < kWarmUpFrames + kMeasuredFrames; frame += 40) {
    headless::AtFrame(frame, [] { headless::MoveCursor(300 + (headless::Now() % 400), 450); });
    headless::AtFrame(frame + 30, [] { headless::PressButton(1); });
    headless::AtFrame(frame + 32, [] { headless::ReleaseButton(1); });
  }
  headless::AtFrame(kWarmUpFrames + kMeasuredFrames, [] { headless::RequestClose(); });
}

void BM_PlayFrame(benchmark::State& state) {
  for (auto _ : state) {
    ScriptPlay();
    std::chrono::steady_clock::time_point start;
    headless::OnFlip([&](const headless::Frame& frame) {
      if (frame.index == kWarmUpFrames) start = std::chrono::steady_clock::now();
    });
    char commandLine[] = "";
    WinMain(nullptr, nullptr, commandLine, 1);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds / kMeasuredFrames);
    state.counters["score"] = player.GetScore();
    state.counters["frames"] = kMeasuredFrames;
  }
}
BENCHMARK(BM_PlayFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
