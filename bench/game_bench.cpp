// The real game on the headless backend, each figure beside a bare SDL twin
// doing the same work on the same data, run alternately (game, twin, game,
// ...) and compared by the median of each:
//   BM_PlayFrame   one play frame (input, update, drawing and the copy of
//                  the flipped frame the backend keeps) of the recorded game
//                  in bench/play.rec, replayed;
//   _BareSdl       the draw list of that same game, captured op by op,
//                  drawn with plain SDL_BlitSurface and RLE keys, and the
//                  whole frame copied; a clear that the next copy hides
//                  entirely is left out, as the game leaves it out;
//   BM_StartUp     the game's start to its first flipped frame;
//   _BareSdl       the same files loaded with SDL_LoadBMP and a conversion
//                  to 16 bits (keys RLE-encoded), and the WAV files.
// Each run is a process of its own, since the game's globals start fresh only
// once per process.
//
// `zozez_bench --make-recording FILE` plays the scripted game that
// bench/play.rec holds and records it into FILE.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/menu_layout.h"
#include "game/random.h"
#include "graphics/display_device.h"
#include "platform/common/draw_list.h"
#include "platform/entry.h"
#include "platform/headless/control.h"
#include "platform/headless/input_control.h"
#include "platform/replay.h"

namespace headless = platform::headless;
namespace replay = platform::replay;
using Clock = std::chrono::steady_clock;

namespace {

// The middle of the Start button, where the benchmark's player clicks.
constexpr int kStartX = (menu_layout::kStart.left + menu_layout::kStart.right) / 2;
constexpr int kStartY = (menu_layout::kStart.top + menu_layout::kStart.bottom) / 2;

constexpr int kWarmUpFrames = 120;
constexpr int kPairs = 5;

// What one run reports to the benchmark process.
struct Outcome {
  double microseconds = 0;  // per frame, or for the whole start-up
  double score = 0;
  double frames = 0;
  bool ok = false;
};

// Runs work in a child process and returns what it reported.
Outcome InChild(const std::function<Outcome()>& work) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    const Outcome outcome = work();
    const bool written = write(pipeEnds[1], &outcome, sizeof outcome) == sizeof outcome;
    _exit(written ? 0 : 1);
  }
  close(pipeEnds[1]);
  Outcome outcome;
  if (read(pipeEnds[0], &outcome, sizeof outcome) != sizeof outcome) outcome = {};
  close(pipeEnds[0]);
  waitpid(child, nullptr, 0);
  return outcome;
}

int RunGame() {
  char commandLine[] = "";
  return WinMain(nullptr, nullptr, commandLine, 1);
}

bool StartRecordedGame() {
  headless::Reset();
  ClearForcedDraws();
  SeedRandomWithTime();
  std::string error;
  if (replay::StartReplay(ZOZEZ_BENCH_RECORDING, error)) return true;
  std::fprintf(stderr, "zozez_bench: %s\n", error.c_str());
  return false;
}

// --- The play frame --------------------------------------------------------

Outcome PlayFrameOfTheGame() {
  if (!StartRecordedGame()) return {};
  Clock::time_point first, last;
  int frames = 0;
  headless::OnFlip([&](const headless::Frame& frame) {
    last = Clock::now();
    if (frame.index == kWarmUpFrames) first = last;
    if (frame.index > kWarmUpFrames) ++frames;
  });
  RunGame();
  std::string unused;
  replay::Finish(unused);  // a replay: nothing to complete
  const double seconds = std::chrono::duration<double>(last - first).count();
  return Outcome{1e6 * seconds / std::max(frames, 1), double(player.GetScore()), double(frames),
                 frames > 0};
}

// The draw list of a game, with every source's pixels as an SDL surface of
// its own (equal pictures shared).
struct BareOp {
  SDL_Surface* source = nullptr;  // null: a fill
  SDL_Rect from{};
  SDL_Rect to{};
  uint32_t value = 0;  // the fill's value, or whether the source's key is used
};

struct CapturedGame {
  std::vector<std::vector<BareOp>> frames{1};
  std::map<uint64_t, SDL_Surface*> byStamp;
  std::map<std::vector<uint16_t>, SDL_Surface*> byPixels;
};

SDL_Rect ToSdl(const platform::Rect& r) {
  return SDL_Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

SDL_Surface* Snapshot(CapturedGame& game, const platform::DrawOp& op, platform::Surface& source) {
  const auto known = game.byStamp.find(op.source);
  if (known != game.byStamp.end()) return known->second;
  std::vector<uint16_t> pixels(size_t(source.Width()) * size_t(source.Height()));
  source.ReadPixels(pixels.data());
  SDL_Surface*& shared = game.byPixels[pixels];
  if (shared == nullptr) {
    shared = SDL_CreateRGBSurfaceWithFormat(0, source.Width(), source.Height(), 16,
                                            SDL_PIXELFORMAT_RGB565);
    for (int y = 0; y < source.Height(); ++y) {
      std::memcpy(static_cast<uint8_t*>(shared->pixels) + y * shared->pitch,
                  pixels.data() + size_t(y) * size_t(source.Width()), size_t(source.Width()) * 2);
    }
    SDL_SetColorKey(shared, SDL_TRUE, uint32_t(ColorKey()));
    SDL_SetSurfaceRLE(shared, 1);
  }
  game.byStamp[op.source] = shared;
  return shared;
}

void Capture(CapturedGame& game) {
  platform::ObserveDraws([&game](const platform::DrawOp& op, platform::Surface* source) {
    BareOp bare{nullptr, ToSdl(op.from), ToSdl(op.to), op.value};
    if (source) bare.source = Snapshot(game, op, *source);
    game.frames.back().push_back(bare);
  });
  headless::OnFlip([&game](const headless::Frame&) { game.frames.emplace_back(); });
}

bool HoldsKey(const SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const uint16_t*>(
        static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch);
    if (std::find(row, row + surface->w, uint16_t(ColorKey())) != row + surface->w) return true;
  }
  return false;
}

bool Whole(const SDL_Rect& r) { return r.x == 0 && r.y == 0 && r.w == 1024 && r.h == 768; }

// Leaves out each clear of the whole frame that the next copy, from a source
// without a key pixel over the whole frame, hides.
void DropHiddenClears(CapturedGame& game) {
  std::map<SDL_Surface*, bool> keyFree;
  for (auto& frame : game.frames) {
    for (size_t i = 0; i + 1 < frame.size(); ++i) {
      const BareOp& next = frame[i + 1];
      if (frame[i].source || !Whole(frame[i].to) || !next.source || !Whole(next.to)) continue;
      if (!keyFree.count(next.source)) keyFree[next.source] = !HoldsKey(next.source);
      if (keyFree[next.source]) frame.erase(frame.begin() + long(i));
    }
  }
}

void DrawBare(const BareOp& op, SDL_Surface* target) {
  SDL_Rect to = op.to;
  if (op.source == nullptr) {
    SDL_FillRect(target, &to, op.value);
    return;
  }
  SDL_Rect from = op.from;
  if (!op.value) SDL_SetColorKey(op.source, SDL_FALSE, 0);
  SDL_BlitSurface(op.source, &from, target, &to);
  if (!op.value) SDL_SetColorKey(op.source, SDL_TRUE, uint32_t(ColorKey()));
}

Outcome PlayFrameOfBareSdl() {
  CapturedGame game;
  if (!StartRecordedGame()) return {};
  Capture(game);
  RunGame();
  std::string unused;
  replay::Finish(unused);  // a replay: nothing to complete
  DropHiddenClears(game);
  SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 16, SDL_PIXELFORMAT_RGB565);
  std::vector<uint16_t> kept(size_t(1024) * 768);
  Clock::time_point first = Clock::now();
  int frames = 0;
  for (size_t index = 0; index + 1 < game.frames.size(); ++index) {
    if (index == size_t(kWarmUpFrames)) first = Clock::now();
    for (const BareOp& op : game.frames[index]) DrawBare(op, back);
    for (int y = 0; y < 768; ++y) {
      std::memcpy(kept.data() + size_t(y) * 1024,
                  static_cast<uint8_t*>(back->pixels) + y * back->pitch, 1024 * 2);
    }
    if (index > size_t(kWarmUpFrames)) ++frames;
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - first).count();
  return Outcome{1e6 * seconds / std::max(frames, 1), 0, double(frames), frames > 0};
}

// --- Start-up --------------------------------------------------------------

Outcome StartUpOfTheGame() {
  const Clock::time_point start = Clock::now();
  headless::Reset();
  Clock::time_point firstFrame;
  headless::OnFlip([&](const headless::Frame& frame) {
    if (frame.index == 0) firstFrame = Clock::now();
  });
  headless::AtFrame(1, [] { headless::RequestClose(); });
  RunGame();
  return Outcome{1e6 * std::chrono::duration<double>(firstFrame - start).count(), 0, 1, true};
}

std::vector<std::filesystem::path> FilesUnder(const char* folder, const char* extension) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().extension() == extension) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Every picture to 16 bits with an RLE key, every sound decoded, and a first
// frame: the background on a 16-bit back buffer.
Outcome StartUpOfBareSdl() {
  const Clock::time_point start = Clock::now();
  std::vector<SDL_Surface*> pictures;
  for (const auto& file : FilesUnder("GFX", ".bmp")) {
    SDL_Surface* loaded = SDL_LoadBMP(file.c_str());
    if (loaded == nullptr) return {};
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB565, 0);
    SDL_FreeSurface(loaded);
    SDL_SetColorKey(converted, SDL_TRUE, 0xF81F);
    SDL_SetSurfaceRLE(converted, 1);
    pictures.push_back(converted);
  }
  for (const auto& file : FilesUnder("SFX", ".wav")) {
    SDL_AudioSpec spec;
    Uint8* samples = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.c_str(), &spec, &samples, &length) == nullptr) return {};
    SDL_FreeWAV(samples);
  }
  SDL_Surface* back = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 16, SDL_PIXELFORMAT_RGB565);
  SDL_FillRect(back, nullptr, 0);
  SDL_BlitSurface(pictures.front(), nullptr, back, nullptr);
  return Outcome{1e6 * std::chrono::duration<double>(Clock::now() - start).count(), 0, 1, true};
}

// --- Pairs and the table ---------------------------------------------------

struct Figure {
  const char* game;
  const char* bare;
  const char* unit;
  Outcome (*runGame)();
  Outcome (*runBare)();
  std::vector<double> gameRuns, bareRuns;
  Outcome lastGame;
};

std::vector<Figure>& Figures() {
  static std::vector<Figure> figures{
      {"BM_PlayFrame",
       "BM_PlayFrame_BareSdl",
       "us per frame",
       PlayFrameOfTheGame,
       PlayFrameOfBareSdl,
       {},
       {},
       {}},
      {"BM_StartUp",
       "BM_StartUp_BareSdl",
       "us to the first frame",
       StartUpOfTheGame,
       StartUpOfBareSdl,
       {},
       {},
       {}},
  };
  return figures;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One benchmark per run: the game's and the twin's runs of a figure alternate.
void RegisterAlternately() {
  for (Figure& figure : Figures()) {
    for (int pair = 0; pair < kPairs; ++pair) {
      for (const bool bare : {false, true}) {
        const std::string name = bare ? figure.bare : figure.game;
        benchmark::RegisterBenchmark(
            name.c_str(),
            [&figure, bare](benchmark::State& state) {
              for (auto _ : state) {
                const Outcome outcome = InChild(bare ? figure.runBare : figure.runGame);
                if (!outcome.ok) state.SkipWithError("the run failed");
                state.SetIterationTime(outcome.microseconds / 1e6);
                (bare ? figure.bareRuns : figure.gameRuns).push_back(outcome.microseconds);
                if (!bare) figure.lastGame = outcome;
                if (outcome.score > 0) state.counters["score"] = outcome.score;
                state.counters["frames"] = outcome.frames;
              }
            })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
      }
    }
  }
}

void PrintTable() {
  std::printf("\nMedians of %d alternating pairs:\n", kPairs);
  std::printf("%-14s %12s %12s %7s  %s\n", "figure", "the game", "bare SDL", "ratio", "unit");
  for (const Figure& figure : Figures()) {
    if (figure.gameRuns.empty() && figure.bareRuns.empty()) continue;
    const double game = Median(figure.gameRuns);
    const double bare = Median(figure.bareRuns);
    std::printf("%-14s %12.1f %12.1f %6.2fx  %s\n", figure.game, game, bare,
                bare > 0 ? game / bare : 0.0, figure.unit);
  }
}

// --- The recording of bench/play.rec ---------------------------------------

// About two and a half minutes of play: the aim sweeps the water and the sky
// in slow arcs with the gun held in bursts, a reload whenever the magazine
// runs dry, a visit to the menu half way.
int MakeRecording(const char* path) {
  constexpr int kFrames = 9000;
  headless::Reset();
  ClearForcedDraws();
  SeedRandomWithTime();
  std::string error;
  if (!replay::StartRecording(path, error)) {
    std::fprintf(stderr, "zozez_bench: %s\n", error.c_str());
    return 1;
  }
  headless::AtFrame(1, [] {
    headless::MoveCursor(kStartX, kStartY);
    headless::PressButton(0);
  });
  headless::AtFrame(4, [] { headless::ReleaseButton(0); });
  for (int frame = 10; frame < kFrames; frame += 2) {
    headless::AtFrame(frame, [frame] {
      const double t = frame / 60.0;
      headless::MoveCursor(512 + int(380 * std::sin(t * 0.7)), 380 + int(150 * std::sin(t * 1.3)));
    });
  }
  for (int burst = 20; burst < kFrames; burst += 90) {
    if (burst > kFrames / 2 - 100 && burst < kFrames / 2 + 120) continue;  // the menu
    headless::AtFrame(burst, [] { headless::PressButton(0); });
    headless::AtFrame(burst + 40, [] { headless::ReleaseButton(0); });
    headless::AtFrame(burst + 60, [] { headless::PressButton(1); });
    headless::AtFrame(burst + 64, [] { headless::ReleaseButton(1); });
  }
  headless::AtFrame(kFrames / 2, [] { headless::PressKey(platform::kKeyEscape); });
  headless::AtFrame(kFrames / 2 + 4, [] { headless::ReleaseKey(platform::kKeyEscape); });
  headless::AtFrame(kFrames / 2 + 90, [] {
    headless::MoveCursor(kStartX, kStartY);
    headless::PressButton(0);
  });
  headless::AtFrame(kFrames / 2 + 94, [] { headless::ReleaseButton(0); });
  headless::AtFrame(kFrames, [] { headless::RequestClose(); });
  RunGame();
  if (!replay::Finish(error)) {
    std::fprintf(stderr, "zozez_bench: the recording %s: %s\n", path, error.c_str());
    return 1;
  }
  std::printf("recorded %d frames, score %d, into %s\n", headless::FlippedFrameCount(),
              player.GetScore(), path);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--make-recording") == 0) return MakeRecording(argv[2]);
  RegisterAlternately();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintTable();
  return 0;
}
