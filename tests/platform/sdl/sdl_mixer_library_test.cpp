// SDL2_mixer is loaded at run time: every call the audio service makes is
// found in the installed library, and a missing library is a reason, not a
// crash (the game then plays without sound).
#include "platform/sdl/sdl_mixer_library.h"

#include <gtest/gtest.h>

#include <string>

using platform::sdl::LoadMixerCalls;
using platform::sdl::MixerCalls;

TEST(MixerLibrary, TheInstalledLibraryHasEveryCall) {
  MixerCalls calls;
  std::string failure;
  ASSERT_TRUE(LoadMixerCalls(ZOZEZ_MIXER_LIBRARY, calls, failure)) << failure;
  for (const void* call :
       {(void*)calls.OpenAudio, (void*)calls.CloseAudio, (void*)calls.QuerySpec,
        (void*)calls.AllocateChannels, (void*)calls.QuickLoadRaw, (void*)calls.FreeChunk,
        (void*)calls.PlayChannelTimed, (void*)calls.HaltChannel}) {
    EXPECT_NE(call, nullptr);
  }
}

TEST(MixerLibrary, AMissingLibraryGivesItsReason) {
  MixerCalls calls;
  std::string failure;
  EXPECT_FALSE(LoadMixerCalls("libzozez-no-such-mixer.so.0", calls, failure));
  EXPECT_NE(failure.find("libzozez-no-such-mixer.so.0"), std::string::npos) << failure;
  EXPECT_EQ(calls.OpenAudio, nullptr);
}
