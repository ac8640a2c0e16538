#pragma once
// The subset's sample formats (see SDL.h).
#include "SDL_stdinc.h"

// Audio sample formats: the low byte is the bits per sample.
using SDL_AudioFormat = Uint16;
constexpr SDL_AudioFormat AUDIO_U8 = 0x0008;
constexpr SDL_AudioFormat AUDIO_S16LSB = 0x8010;
constexpr SDL_AudioFormat AUDIO_S16SYS = AUDIO_S16LSB;
#define SDL_AUDIO_BITSIZE(x) ((x)&0xFF)

// Sample conversion is not part of the subset: the browser plays the decoded
// sound as it is. A conversion to the sound's own format needs nothing and
// succeeds; any other fails with a reason in SDL_GetError.
struct SDL_AudioCVT {
  int needed = 0;
  int len_mult = 1;
  int len = 0;
  int len_cvt = 0;
  Uint8* buf = nullptr;
};
int SDL_BuildAudioCVT(SDL_AudioCVT* cvt, SDL_AudioFormat sourceFormat, Uint8 sourceChannels,
                      int sourceRate, SDL_AudioFormat targetFormat, Uint8 targetChannels,
                      int targetRate);
int SDL_ConvertAudio(SDL_AudioCVT* cvt);
