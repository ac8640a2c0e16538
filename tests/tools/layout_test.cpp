// Every text of the menu screens stays inside the panel or button it is drawn on.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "pictures.h"
#include "text.h"
#include "ui.h"

namespace {

// The pixels the text really paints (ink, outline and shadow), all edges included.
art::ScreenRect PaintedArea(const art::PlacedText& text) {
  art::Canvas canvas(art::kScreenWidth, art::kScreenHeight);
  art::DrawText(canvas, text.text, text.x, text.y, text.style);
  art::ScreenRect painted{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      if (canvas.IsKey(x, y)) continue;
      painted = {std::min(painted.left, x), std::min(painted.top, y), std::max(painted.right, x),
                 std::max(painted.bottom, y)};
    }
  }
  return painted;
}

bool Inside(art::ScreenRect inner, art::ScreenRect outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

class MenuLayout : public ::testing::TestWithParam<texts::Language> {};

TEST_P(MenuLayout, EveryTextStaysInsideItsPanel) {
  int texts = 0;
  for (const art::TextPanel& panel : art::MenuTextPanels(texts::PictureWordsIn(GetParam()))) {
    for (const art::PlacedText& text : panel.texts) {
      ++texts;
      const art::ScreenRect painted = PaintedArea(text);
      EXPECT_TRUE(Inside(painted, panel.inner))
          << '"' << text.text << "\" paints x " << painted.left << " to " << painted.right << ", y "
          << painted.top << " to " << painted.bottom << "; its panel holds x " << panel.inner.left
          << " to " << panel.inner.right << ", y " << panel.inner.top << " to "
          << panel.inner.bottom;
    }
  }
  // The credits' ten lines, two switch labels and six button labels.
  EXPECT_EQ(texts, 18);
}

INSTANTIATE_TEST_SUITE_P(Languages, MenuLayout, ::testing::ValuesIn(texts::kLanguages),
                         [](const auto& info) { return std::string(texts::TextsIn(info.param).code); });

}  // namespace
