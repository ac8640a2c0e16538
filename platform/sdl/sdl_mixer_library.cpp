#include "platform/sdl/sdl_mixer_library.h"

#include <SDL_error.h>
#include <SDL_loadso.h>

#include <mutex>
#include <string>
#include <thread>

#include "platform/diagnostics.h"
#include "platform/internal/lasting.h"
#include "platform/language.h"
#include "platform/sdl/sdl_internal.h"

namespace platform::sdl {
namespace {

struct MixerLoad {
  std::once_flag started;
  std::thread thread;
  bool finished = false;  // read on the main thread only, after the join
  MixerCalls calls;
  bool complete = false;
  std::string failure;
};

MixerLoad& State() { return Lasting<MixerLoad>(); }

template <typename Call>
bool Find(void* library, const char* name, Call& call, std::string& failure) {
  call = reinterpret_cast<Call>(SDL_LoadFunction(library, name));
  if (call == nullptr && failure.empty()) failure = SDL_GetError();
  return call != nullptr;
}

// Runs on the loading thread, touching nothing but `load` until the join.
// Loading can block (a library on a file system that hangs), and SDL's own
// loads on the main thread wait for the loader's lock meanwhile. Linked in,
// the library blocked before main, where an end signal still ended the
// game; so it does while this runs.
void Load(MixerLoad& load) {
  const BlockingWait loading;
  load.complete = LoadMixerCalls(ZOZEZ_MIXER_LIBRARY, load.calls, load.failure);
}

}  // namespace

bool LoadMixerCalls(const char* file, MixerCalls& c, std::string& f) {
  void* library = SDL_LoadObject(file);
  if (library == nullptr) {
    f = SDL_GetError();
    return false;
  }
  return Find(library, "Mix_OpenAudio", c.OpenAudio, f) &
         Find(library, "Mix_CloseAudio", c.CloseAudio, f) &
         Find(library, "Mix_QuerySpec", c.QuerySpec, f) &
         Find(library, "Mix_AllocateChannels", c.AllocateChannels, f) &
         Find(library, "Mix_QuickLoad_RAW", c.QuickLoadRaw, f) &
         Find(library, "Mix_FreeChunk", c.FreeChunk, f) &
         Find(library, "Mix_PlayChannelTimed", c.PlayChannelTimed, f) &
         Find(library, "Mix_HaltChannel", c.HaltChannel, f);
}

void StartLoadingMixer() {
  MixerLoad& load = State();
  std::call_once(load.started, [&load] { load.thread = std::thread(Load, std::ref(load)); });
}

const MixerCalls* MixerLibrary() {
  MixerLoad& load = State();
  if (!load.finished) {
    StartLoadingMixer();
    if (load.thread.joinable()) load.thread.join();
    load.finished = true;
    if (!load.complete) {
      const std::string line =
          "Zozez: " + texts::Filled(GameTexts().cannotLoad, {ZOZEZ_MIXER_LIBRARY, load.failure}) +
          "\n";
      OutputDebugString(line.c_str());
    }
  }
  return load.complete ? &load.calls : nullptr;
}

}  // namespace platform::sdl
