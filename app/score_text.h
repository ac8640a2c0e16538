#pragma once
#include <cstdint>

// The score at the top right of play, right edge at x = 1004.
void InitScoreText();
// Renders the score, "%d", never cut, when its text differs from the one
// shown. Up to four characters on a 128 x 32 surface at (876, 20); each further character widens
// the surface by 32 pixels and moves it 32 pixels left.
void RenderScoreText(int32_t score);
