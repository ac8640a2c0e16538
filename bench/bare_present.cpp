// The bare SDL twin of the game in a real window, for scripts/measure-cpu.sh:
// the same files loaded with SDL_LoadBMP and converted to 16 bits with RLE
// keys, a frame every 17 ms drawn like play's (the background, six targets
// moving across, the gun following a sweep, the gauge), and the best bare
// present path: the whole frame converted and scaled by a plain loop into the
// window surface and sent every frame. With "menu" as argument the menu's
// background, drawn and sent once: an unchanged screen is not drawn again.
// An audio device is kept open as the game keeps its mixer's (44100 Hz,
// 16-bit stereo, 512 frames), playing silence. Prints the same frame
// statistics as the game with ZOZEZ_FRAME_STATS set.
// Run from the data folder; ends on SIGTERM or a close request.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kSceneWidth = 1024;
constexpr int kSceneHeight = 768;
constexpr Uint32 kFrameInterval = 17;
constexpr Uint32 kKey = 0xF81F;

SDL_Surface* Load(const char* file) {
  SDL_Surface* loaded = SDL_LoadBMP(file);
  if (loaded == nullptr) return nullptr;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB565, 0);
  SDL_FreeSurface(loaded);
  SDL_SetColorKey(converted, SDL_TRUE, kKey);
  SDL_SetSurfaceRLE(converted, 1);
  return converted;
}

struct Pictures {
  SDL_Surface* background;
  std::vector<SDL_Surface*> targets;
  SDL_Surface* gun;
  SDL_Surface* gauge;
};

bool LoadAll(Pictures& p, bool menu) {
  const char* everyFile[] = {"GFX/BG_Menu.bmp",      "GFX/BG_InGame.bmp",  "GFX/BG_Options.bmp",
                             "GFX/BG_Highscore.bmp", "GFX/BG_Credits.bmp", "GFX/Font.bmp",
                             "GFX/Marker.bmp",       "GFX/Gun_Empty.bmp",  "GFX/Gun_Loading.bmp",
                             "GFX/Gun_Shooting.bmp", "GFX/LCanoeblue.bmp", "GFX/RCanoered.bmp",
                             "GFX/LSportboat.bmp",   "GFX/RSpeedboat.bmp"};
  for (const char* file : everyFile) {
    if (Load(file) == nullptr) return false;
  }
  p.background = Load(menu ? "GFX/BG_Menu.bmp" : "GFX/BG_InGame.bmp");
  for (const char* file : {"GFX/LRaven.bmp", "GFX/RRaven.bmp", "GFX/LSpeedboat.bmp",
                           "GFX/RCanoeblue.bmp", "GFX/LSportboat.bmp", "GFX/Fish.bmp"}) {
    p.targets.push_back(Load(file));
  }
  p.gun = Load("GFX/Gun_Loaded.bmp");
  p.gauge = Load("GFX/Ammunition.bmp");
  return p.background && p.gun && p.gauge &&
         std::none_of(p.targets.begin(), p.targets.end(), [](SDL_Surface* s) { return !s; });
}

void DrawPlay(const Pictures& p, SDL_Surface* scene, int frame) {
  SDL_BlitSurface(p.background, nullptr, scene, nullptr);
  const int lanes[] = {80, 140, 420, 470, 530, 560};
  for (size_t i = 0; i < p.targets.size(); ++i) {
    SDL_Surface* sheet = p.targets[i];
    const int cell = sheet->h;  // cells about as wide as high
    const int cells = std::max(1, sheet->w / std::max(cell, 1));
    SDL_Rect from{(frame / 8 % cells) * (sheet->w / cells), 0, sheet->w / cells, sheet->h};
    const int span = kSceneWidth - from.w;
    SDL_Rect to{int((frame * (2 + int(i)) + 150 * int(i)) % span), lanes[i] - sheet->h, 0, 0};
    SDL_BlitSurface(sheet, &from, scene, &to);
  }
  const int aim = 512 + int(380 * std::sin(frame / 60.0 * 0.7));
  SDL_Rect gunFrom{0, 0, p.gun->w, std::min(p.gun->h, 400)};
  SDL_Rect gunTo{aim - 182, 368 + (frame % 200), 0, 0};
  SDL_BlitSurface(p.gun, &gunFrom, scene, &gunTo);
  SDL_Rect gaugeFrom{0, 0, 56, 128};
  SDL_Rect gaugeTo{950, 620, 0, 0};
  SDL_BlitSurface(p.gauge, &gaugeFrom, scene, &gaugeTo);
}

constexpr Uint32 Widen5(Uint32 v) { return (v << 3) | (v >> 2); }
constexpr Uint32 Widen6(Uint32 v) { return (v << 2) | (v >> 4); }

// The whole scene converted and scaled (nearest neighbour) into the window
// surface, letterboxed, and sent: each scene row converted once, a window row
// showing the same scene row as the one above copied from it, the bars drawn
// only on a new surface.
void Present(SDL_Window* window, const SDL_Surface* scene) {
  SDL_Surface* out = SDL_GetWindowSurface(window);
  if (out == nullptr) return;
  const double scale = std::min(double(out->w) / kSceneWidth, double(out->h) / kSceneHeight);
  const int w = int(kSceneWidth * scale), h = int(kSceneHeight * scale);
  const int left = (out->w - w) / 2, top = (out->h - h) / 2;
  static std::vector<int> column;
  static std::vector<Uint32> row(kSceneWidth);
  static SDL_Surface* barsDrawnOn = nullptr;
  if (int(column.size()) != w) {
    column.resize(size_t(w));
    for (int x = 0; x < w; ++x) {
      column[size_t(x)] = int((int64_t(2 * x + 1) * kSceneWidth) / (2 * w));
    }
  }
  if (barsDrawnOn != out) {
    SDL_FillRect(out, nullptr, 0);
    barsDrawnOn = out;
  }
  int lastSceneY = -1;
  for (int y = 0; y < h; ++y) {
    const int sceneY = int((int64_t(2 * y + 1) * kSceneHeight) / (2 * h));
    auto* dst =
        reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + (top + y) * out->pitch) + left;
    if (sceneY == lastSceneY) {
      std::memcpy(dst, reinterpret_cast<Uint8*>(dst) - out->pitch, size_t(w) * sizeof(Uint32));
      continue;
    }
    lastSceneY = sceneY;
    const auto* in = reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(scene->pixels) +
                                                     sceneY * scene->pitch);
    for (int x = 0; x < kSceneWidth; ++x) {
      const Uint32 p = in[x];
      row[size_t(x)] = (Widen5(p >> 11) << 16) | (Widen6((p >> 5) & 63) << 8) | Widen5(p & 31);
    }
    for (int x = 0; x < w; ++x) dst[x] = row[size_t(column[size_t(x)])];
  }
  SDL_UpdateWindowSurface(window);
}

void Silence(void*, Uint8* stream, int length) { std::memset(stream, 0, size_t(length)); }

SDL_AudioDeviceID OpenAudioLikeTheGame() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return 0;
  SDL_AudioSpec wanted{};
  wanted.freq = 44100;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = 512;
  wanted.callback = Silence;
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device != 0) SDL_PauseAudioDevice(device, 0);
  return device;
}

struct Stats {
  std::vector<double> intervals;
  Uint64 first = 0;
  Uint64 last = 0;
  bool reported = false;
};

double Milliseconds(Uint64 counts) {
  return 1000.0 * double(counts) / SDL_GetPerformanceFrequency();
}

void NoteFrame(Stats& stats) {
  const Uint64 now = SDL_GetPerformanceCounter();
  if (stats.last == 0) {
    timespec wall;
    clock_gettime(CLOCK_REALTIME, &wall);
    std::fprintf(stderr, "frame stats: first frame at %lld.%09ld\n", (long long)wall.tv_sec,
                 wall.tv_nsec);
    stats.first = now;
  } else if (Milliseconds(now - stats.first) > 1000) {  // settled, as the game counts
    stats.intervals.push_back(Milliseconds(now - stats.last));
  }
  stats.last = now;
}

// A copy of the game's report (platform/sdl/sdl_frame_stats.cpp) on purpose:
// the twin links no part of the game, so that it measures bare SDL only, and
// both print the same line for scripts/measure-cpu.sh to read.
void Report(Stats& stats) {
  std::vector<double>& v = stats.intervals;
  if (v.empty()) return;
  double sum = 0;
  for (double i : v) sum += i;
  std::sort(v.begin(), v.end());
  std::fprintf(stderr, "frame stats: %zu intervals, mean %.2f ms, p99 %.2f ms, max %.2f ms\n",
               v.size(), sum / double(v.size()), v[std::min(v.size() - 1, v.size() * 99 / 100)],
               v.back());
}

}  // namespace

int main(int argc, char** argv) {
  const bool menu = argc > 1 && std::strcmp(argv[1], "menu") == 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  OpenAudioLikeTheGame();
  Pictures pictures;
  if (!LoadAll(pictures, menu)) {
    std::fprintf(stderr, "bare_present: the GFX folder is incomplete\n");
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        kSceneWidth, kSceneHeight, SDL_WINDOW_FULLSCREEN_DESKTOP);
  if (window == nullptr) return 1;
  SDL_Surface* scene =
      SDL_CreateRGBSurfaceWithFormat(0, kSceneWidth, kSceneHeight, 16, SDL_PIXELFORMAT_RGB565);
  Stats stats;
  Uint32 due = SDL_GetTicks();
  for (int frame = 0;; ++frame) {
    SDL_Event event;
    bool quit = false;
    while (SDL_PollEvent(&event)) quit = quit || event.type == SDL_QUIT;
    if (quit) break;
    if (!menu) {
      DrawPlay(pictures, scene, frame);
      Present(window, scene);
    } else if (frame == 0) {
      SDL_BlitSurface(pictures.background, nullptr, scene, nullptr);
      Present(window, scene);
    }
    NoteFrame(stats);
    due += kFrameInterval;
    const Uint32 now = SDL_GetTicks();
    if (SDL_TICKS_PASSED(now, due)) {
      due = now;
    } else {
      SDL_Delay(due - now);
    }
  }
  Report(stats);
  SDL_Quit();
  return 0;
}
