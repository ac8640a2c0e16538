#pragma once
// The subset's WAV decoding and sample formats (see SDL.h).
#include "SDL_rwops.h"
#include "SDL_stdinc.h"

// Audio sample formats: the low byte is the bits per sample.
using SDL_AudioFormat = Uint16;
constexpr SDL_AudioFormat AUDIO_U8 = 0x0008;
constexpr SDL_AudioFormat AUDIO_S16LSB = 0x8010;
constexpr SDL_AudioFormat AUDIO_S16SYS = AUDIO_S16LSB;
#define SDL_AUDIO_BITSIZE(x) ((x)&0xFF)

struct SDL_AudioSpec {
  int freq = 0;
  SDL_AudioFormat format = 0;
  Uint8 channels = 0;
};

// PCM WAV files of 8 or 16 bits; the samples are the caller's to free with
// SDL_FreeWAV.
SDL_AudioSpec* SDL_LoadWAV_RW(SDL_RWops* stream, int freeStream, SDL_AudioSpec* spec,
                              Uint8** buffer, Uint32* length);
void SDL_FreeWAV(Uint8* buffer);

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
