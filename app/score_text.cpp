#include "app/score_text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/globals.h"

namespace {

constexpr int32_t kGlyphAdvance = 32;
constexpr int32_t kBaseGlyphs = 4;
constexpr int32_t kHeight = 32;
constexpr int32_t kRightEdge = 1004;
constexpr int32_t kTop = 20;

void RenderOnFreshSurface(const char* text) {
  const int32_t glyphs = std::max(kBaseGlyphs, static_cast<int32_t>(std::strlen(text)));
  const int32_t width = glyphs * kGlyphAdvance;
  ScoreText.RenderText(text, displayDevice.CreateBlankSurface(width, kHeight),
                       FontSprite.GetSurface());
  ScoreText.SetPosition(kRightEdge - width, kTop);
}

}  // namespace

void InitScoreText() { RenderOnFreshSurface("0000"); }

void RenderScoreText(int32_t score) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", score);
  RenderOnFreshSurface(text);
}
