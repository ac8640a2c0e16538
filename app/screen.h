#pragma once
#include <cstdint>

// The current screen. Only the input pass changes it; the update and render
// passes of the same frame see the change.
enum Screen : int32_t {
  Menu = 0,
  InGame = 1,
  Highscore = 2,
  Options = 3,
  Credits = 4,
};

extern Screen currentScreen;
