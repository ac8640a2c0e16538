#pragma once
// SDL2_mixer, loaded at run time. Linked in, it brings about twenty libraries
// of its own (a synthesiser, codecs and the sound servers they talk to), and
// loading them held the start of main back by about 8 ms. Loaded on a thread
// of its own from the start of main, that time passes while the window comes
// up; the audio device opens only after the window.
#include <SDL_mixer.h>

#include <string>

namespace platform::sdl {

// The calls the audio service makes.
struct MixerCalls {
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_QuerySpec) QuerySpec = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
};

// Loads the library file and finds every call in it; false, with the
// reason, when the file or a call is missing.
bool LoadMixerCalls(const char* file, MixerCalls& calls, std::string& failure);

// Begins loading the game's SDL2_mixer on a thread of its own.
void StartLoadingMixer();
// The library's calls, once it is loaded (waiting for the thread, or loading
// it now if nothing started it); null, after a line on the debug output,
// when the library or one of its calls is missing.
const MixerCalls* MixerLibrary();

}  // namespace platform::sdl
