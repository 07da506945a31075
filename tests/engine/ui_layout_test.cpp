#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"

using namespace engine::ui;

TEST(UiLayout, AnchoredRectsKeepTheirPlaceOnEveryScreen) {
  // A 540x960 portrait layout on three screens: the canvas follows the screen, the anchors
  // hold the corners, and a centred panel keeps its canvas size.
  struct Screen {
    glm::vec2 pixels;
    float match;
  } screens[] = {{{540.f, 960.f}, 0.f}, {{1280.f, 720.f}, 1.f}, {{1024.f, 768.f}, 0.5f}};
  for (const Screen& s : screens) {
    float scale = canvasScale({540.f, 960.f}, s.match, s.pixels);
    glm::vec2 canvas = s.pixels / scale;
    Box root{{0.f, 0.f}, canvas};
    // Top-right corner button, 80x80, 20 in from both edges.
    Box corner = resolveRect(root, {1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {-20.f, -20.f}, {80.f, 80.f});
    EXPECT_NEAR(corner.max.x, canvas.x - 20.f, 1e-3f);
    EXPECT_NEAR(corner.max.y, canvas.y - 20.f, 1e-3f);
    EXPECT_NEAR(corner.size().x, 80.f, 1e-3f);
    // A bar along the bottom, inset 10 at each side, 100 high.
    Box bar = resolveRect(root, {0.f, 0.f}, {1.f, 0.f}, {0.5f, 0.f}, {0.f, 0.f}, {-20.f, 100.f});
    EXPECT_NEAR(bar.min.x, 10.f, 1e-3f);
    EXPECT_NEAR(bar.max.x, canvas.x - 10.f, 1e-3f);
    EXPECT_NEAR(bar.min.y, 0.f, 1e-3f);
    EXPECT_NEAR(bar.size().y, 100.f, 1e-3f);
    // A centred window, 400 wide, offset 50 up.
    Box window = resolveRect(root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 50.f}, {400.f, 300.f});
    EXPECT_NEAR(window.center().x, canvas.x / 2.f, 1e-3f);
    EXPECT_NEAR(window.center().y, canvas.y / 2.f + 50.f, 1e-3f);
    EXPECT_NEAR(window.size().x * scale, 400.f * scale, 1e-3f);
  }
  // Match width keeps 540 units across, match height 960 units up, a blend lies between.
  EXPECT_NEAR(1280.f / canvasScale({540.f, 960.f}, 0.f, {1280.f, 720.f}), 540.f, 1e-2f);
  EXPECT_NEAR(720.f / canvasScale({540.f, 960.f}, 1.f, {1280.f, 720.f}), 960.f, 1e-2f);
  float blend = canvasScale({540.f, 960.f}, 0.5f, {1024.f, 768.f});
  EXPECT_GT(blend, 768.f / 960.f);
  EXPECT_LT(blend, 1024.f / 540.f);
  EXPECT_EQ(canvasScale({540.f, 960.f}, 0.5f, {0.f, 0.f}), 1.f);  // a window not yet sized
}

TEST(UiLayout, PivotAndStretchedOffsets) {
  Box parent{{0.f, 0.f}, {200.f, 100.f}};
  Box stretched = resolveRect(parent, {0.f, 0.f}, {1.f, 1.f}, {0.5f, 0.5f}, {5.f, 0.f}, {-30.f, -20.f});
  EXPECT_EQ(stretched.min, glm::vec2(20.f, 10.f));
  EXPECT_EQ(stretched.max, glm::vec2(190.f, 90.f));
  Box pivoted = resolveRect(parent, {0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, {10.f, -10.f}, {50.f, 20.f});
  EXPECT_EQ(pivoted.min, glm::vec2(10.f, 70.f));
  EXPECT_EQ(pivoted.max, glm::vec2(60.f, 90.f));
  Frame half{{0.5f, 0.5f}, {100.f, 50.f}};
  EXPECT_EQ(half.unmap(half.map(glm::vec2(3.f, 4.f))), glm::vec2(3.f, 4.f));
}
