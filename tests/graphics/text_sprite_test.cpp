/*
 * Renders short texts through TextSprite and compares the resulting pixels with a prediction
 * computed from glyph cells. The fixture paints a patterned font surface with key-coloured holes,
 * and Glyphs() rebuilds the same pattern and holes as the expectation, so both sides must keep
 * using Pattern() and IsFontHole(). A table of texts and surface sizes covers the layout. The
 * tests after it cover what becomes of the surface passed in, how the result draws, and that the
 * font outlives the text.
 */
#include "graphics/text_sprite.h"

#include <gtest/gtest.h>

#include <vector>

#include "graphics/glyph_table.h"
#include "tests/graphics/pixel_check.h"
#include "tests/support/display_fixture.h"

namespace {

using pixel_check::Pattern;
using pixel_check::Shows;

// Not in the font's pattern, not magenta: shows which pixels a copy left alone.
constexpr uint16_t kPaper = 0xFFFF;

// Some of each glyph's pixels are magenta, so the font's key is seen at work.
bool IsFontHole(int32_t x, int32_t y) { return (x * 3 + y) % 11 == 0; }

class TextSpriteTest : public DisplayFixture {
 protected:
  // The base class goes first, since the font surface is made from its display. 320 by 320 pixels
  // hold 10 by 10 glyph cells of 32 pixels. The holes are written over the pattern: (1, 8) gives 3
  // + 8 = 11, a multiple of 11, and becomes a hole.
  void SetUp() override {
    DisplayFixture::SetUp();
    font.SetSurface(pixel_check::PatternSurface(display, 320, 320));
    for (int32_t y = 0; y < 320; ++y) {
      for (int32_t x = 0; x < 320; ++x) {
        if (IsFontHole(x, y)) font.GetSurface()->SetPixel(x, y, FontKey());
      }
    }
  }

  uint16_t FontKey() const { return static_cast<uint16_t>(ColorKey()); }

  // A blank surface starts in the key colour, so without this fill a key pixel wrongly copied from
  // the font would look the same as one left alone.
  OwnedSurface Paper(int32_t width, int32_t height) {
    OwnedSurface surface = display.CreateBlankSurface(width, height);
    surface->ColorFill(nullptr, kPaper);
    return surface;
  }

  // The glyphs in the given order from x = 0 (none: a gap), over `under`.
  static pixel_check::Expected Glyphs(std::vector<std::optional<GlyphCell>> cells, uint16_t under) {
    // The cells are moved into the closure because it is called after this function has returned.
    // For "a b", the pixel (70, 3) lies in slot 2 at offset 6; with column 1 and row 1 it comes
    // from font pixel (38, 35). 38 * 3 + 35 = 149 leaves 6 on division by 11, so it is no hole and
    // must show the pattern.
    return [cells = std::move(cells), under](int32_t x, int32_t y) {
      const size_t slot = static_cast<size_t>(x / 32);
      if (y >= 32 || slot >= cells.size() || !cells[slot]) return under;
      const int32_t fontX = cells[slot]->column * 32 + x % 32;
      const int32_t fontY = cells[slot]->row * 32 + y;
      return IsFontHole(fontX, fontY) ? under : Pattern(fontX, fontY);
    };
  }

  Sprite font;
};

// One text, the size of the surface it is rendered on, and the glyphs expected there.
struct RenderCase {
  const char* name;
  const char* text;
  int32_t width;
  int32_t height;
  // The glyphs that must appear, from x = 0.
  std::vector<std::optional<GlyphCell>> shown;
};

void PrintTo(const RenderCase& c, std::ostream* out) { *out << c.name; }

// A byte without a glyph still takes up its 32 pixels, while a space has a cell of its own. A
// glyph must fit whole: on a width of 100 three glyphs end at 96, and the fourth would end at 128,
// so it is left out. "\xE9" and "1" are separate literals because a hex escape would otherwise
// take in the digit.
const RenderCase kRenderCases[] = {
    {"Zeros",
     "0000",
     128,
     32,
     {GlyphCell{0, 0}, GlyphCell{0, 0}, GlyphCell{0, 0}, GlyphCell{0, 0}}},
    {"LettersAroundASpace", "a b", 128, 32, {GlyphCell{0, 1}, GlyphCell{9, 9}, GlyphCell{1, 1}}},
    {"Negative", "-5", 128, 32, {GlyphCell{1, 7}, GlyphCell{5, 0}}},
    {"OneHalf", "\xBD", 128, 32, {GlyphCell{5, 9}}},
    {"FifthCharacterLeftOut",
     "12345",
     128,
     32,
     {GlyphCell{1, 0}, GlyphCell{2, 0}, GlyphCell{3, 0}, GlyphCell{4, 0}}},
    {"ByteWithoutGlyphLeavesAGap",
     "\xE9"
     "1",
     128,
     32,
     {std::nullopt, GlyphCell{1, 0}}},
    {"TabLeavesAGap", "\t2", 128, 32, {std::nullopt, GlyphCell{2, 0}}},
    {"GlyphPastTheRightEdgeNotDrawnAtAll",
     "0000",
     100,
     32,
     {GlyphCell{0, 0}, GlyphCell{0, 0}, GlyphCell{0, 0}}},
    {"SurfaceTooLowForAnyGlyph", "77", 128, 20, {}},
    {"EmptyText", "", 128, 32, {}},
    {"TallerSurfaceKeepsItsLowerPart", "9", 64, 40, {GlyphCell{9, 0}}},
};

class TextSpriteRenderTest : public TextSpriteTest,
                             public ::testing::WithParamInterface<RenderCase> {};

TEST_P(TextSpriteRenderTest, CopiesEachGlyphThirtyTwoPixelsOn) {
  const RenderCase& render = GetParam();
  TextSprite text;

  // The surface is handed over with its ownership, the font only as a plain pointer. 0 means
  // success.
  EXPECT_EQ(text.RenderText(render.text, Paper(render.width, render.height), font.GetSurface()), 0);

  ASSERT_NE(text.GetSurface(), nullptr);
  EXPECT_EQ(text.Width(), render.width);
  EXPECT_EQ(text.Height(), render.height);
  EXPECT_TRUE(Shows(*text.GetSurface(), Glyphs(render.shown, kPaper)));
}

INSTANTIATE_TEST_SUITE_P(Texts, TextSpriteRenderTest, ::testing::ValuesIn(kRenderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextSpriteTest, NullTextLeavesTheNewSurfaceUntouched) {
  TextSprite text;
  OwnedSurface paper = Paper(128, 32);
  // Taken before the move, since `paper` no longer holds the surface afterwards.
  Surface* given = paper.get();

  // The call reports failure with 1, yet the sprite takes over the surface and its size.
  EXPECT_EQ(text.RenderText(nullptr, std::move(paper), font.GetSurface()), 1);

  EXPECT_EQ(text.GetSurface(), given);
  EXPECT_EQ(text.Width(), 128);
  EXPECT_EQ(text.Height(), 32);
  EXPECT_TRUE(Shows(*given, [](int32_t, int32_t) { return kPaper; }));
}

TEST_F(TextSpriteTest, EachRenderReleasesTheSurfaceBefore) {
  // The fixture's own surfaces are alive too, so the test compares with this count, not with zero.
  const int before = platform::LiveSurfaceCount();
  TextSprite text;
  text.RenderText("12", display.CreateBlankSurface(128, 32), font.GetSurface());
  text.RenderText("13", display.CreateBlankSurface(128, 32), font.GetSurface());
  EXPECT_EQ(platform::LiveSurfaceCount(), before + 1);

  // Without a new surface the call fails, but the old one is released all the same. Drawing the
  // emptied sprite must then leave the back buffer as it was.
  EXPECT_EQ(text.RenderText("14", nullptr, font.GetSurface()), 1);

  EXPECT_EQ(text.GetSurface(), nullptr);
  EXPECT_EQ(platform::LiveSurfaceCount(), before);
  display.ClearBackBuffer(pixel_check::kBackground);
  text.Draw(display.GetBackBuffer());
  EXPECT_TRUE(Shows(*display.GetBackBuffer(), pixel_check::Nothing()));
}

// A blank surface is all magenta: where no glyph pixel was copied the text is
// transparent when drawn.
TEST_F(TextSpriteTest, BlankSurfaceDrawsOnlyTheGlyphs) {
  TextSprite text;
  text.RenderText(
      "\xE9"
      "8",
      display.CreateBlankSurface(128, 32), font.GetSurface());
  text.SetPosition(876, 20);
  display.ClearBackBuffer(pixel_check::kBackground);

  text.Draw(display.GetBackBuffer());

  const auto glyphs = Glyphs({std::nullopt, GlyphCell{8, 0}}, pixel_check::kBackground);
  EXPECT_TRUE(Shows(*display.GetBackBuffer(), [&](int32_t x, int32_t y) {
    // The left and top bounds keep negative offsets out of Glyphs(). No right bound is needed:
    // slots after the second give the background anyway.
    const bool onText = x >= 876 && y >= 20 && y < 52;
    return onText ? glyphs(x - 876, y - 20) : pixel_check::kBackground;
  }));
}

TEST_F(TextSpriteTest, FontStaysWithItsOwner) {
  Surface* fontSurface = font.GetSurface();
  {
    // The inner scope destroys the text before the checks, so a font released along with it would
    // be noticed.
    TextSprite text;
    text.RenderText("0", display.CreateBlankSurface(32, 32), fontSurface);
  }
  EXPECT_EQ(font.GetSurface(), fontSurface);
  // 5 * 3 + 8 = 23 leaves 1 on division by 11, so this pixel is no hole and still has its pattern
  // colour.
  EXPECT_EQ(fontSurface->GetPixel(5, 8), Pattern(5, 8));
}

}  // namespace
