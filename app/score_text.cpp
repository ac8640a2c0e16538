#include "app/score_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/globals.h"

namespace {

constexpr int32_t kGlyphAdvance = 32;
constexpr int32_t kBaseGlyphs = 4;
constexpr int32_t kHeight = 32;
constexpr int32_t kRightEdge = 1004;
constexpr int32_t kTop = 20;

// The text on the score surface now; a score that reads the same is not
// rendered again (a fresh surface each frame costs more than the rest of it).
std::string shownText;

void RenderOnFreshSurface(const char* text) {
  const int32_t glyphs = std::max(kBaseGlyphs, static_cast<int32_t>(std::strlen(text)));
  const int32_t width = glyphs * kGlyphAdvance;
  const int32_t failed = ScoreText.RenderText(
      text, displayDevice.CreateBlankSurface(width, kHeight), FontSprite.GetSurface());
  // A surface that could not be made is tried again next frame.
  shownText = failed ? "" : text;
  ScoreText.SetPosition(kRightEdge - width, kTop);
}

}  // namespace

void InitScoreText() { RenderOnFreshSurface("0000"); }

void RenderScoreText(int32_t score) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", score);
  if (text != shownText) RenderOnFreshSurface(text);
}
