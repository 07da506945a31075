#include <chrono>

#include <gtest/gtest.h>

#include "engine/render/gl.h"
#include "render_context.h"

namespace engine {
namespace {

// The frame the game must hold at 60 a second without a GPU: the whole 25 × 25 board in view,
// 256 walkers, shadows on, at 540 × 960.
TEST(RenderBench, BoardOf256MoversAt540x960) {
  std::string error;
  Renderer* renderer = testing::testRenderer(error);
  ASSERT_NE(renderer, nullptr) << error;
  auto target = RenderTarget::create(540, 960);
  ASSERT_TRUE(target);
  Surface surface{target->framebuffer(), 540, 960};
  for (auto [view, shadowOn, size] : {std::tuple{9.f, true, 2048}, std::tuple{9.f, false, 2048},
                                      std::tuple{9.f, true, 1024}, std::tuple{22.f, true, 2048}}) {
    renderer->setShadows(shadowOn);
    renderer->setShadowMapSize(size);
    constexpr int frames = 30;
    std::vector<double> times;
    for (int i = 0; i < frames + 3; ++i) {
      FrameList f = testing::sampleBoard(*renderer, 540, 960, 256, i / 60.0, view);
      auto begin = std::chrono::steady_clock::now();
      renderer->draw(f, surface);
      glFinish();
      double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
      if (i >= 3) times.push_back(ms);  // the first frames settle the buffers
    }
    // The median, and the best frame, which others' work on the machine disturbs least.
    std::sort(times.begin(), times.end());
    double median = times[frames / 2], best = times.front();
    std::printf("frame_ms=%.2f best=%.2f view=%.0f shadow=%d size=%d draws=%d triangles=%d culled=%d\n", median, best,
                view, int(shadowOn), size, renderer->stats().draws, renderer->stats().triangles,
                renderer->stats().culled);
    // Two frames' time is the alarm; the figure itself is printed above.
    EXPECT_LT(median, 33.3);
  }
}

}  // namespace
}  // namespace engine
