#include <chrono>

#include <gtest/gtest.h>

#include "engine/render/gl.h"
#include "render_context.h"

namespace engine {
namespace {

// The frame the game must hold at 60 a second without a GPU: the 25 × 25 board with 256
// walkers and shadows at 540 × 960, seen by the play camera (half-height 9) and, for the
// record, with the whole board in view (22).
TEST(RenderBench, BoardOf256MoversAt540x960) {
  std::string error;
  Renderer* renderer = testing::testRenderer(error);
  ASSERT_NE(renderer, nullptr) << error;
  auto target = RenderTarget::create(540, 960);
  ASSERT_TRUE(target);
  Surface surface{target->framebuffer(), 540, 960};
  for (float view : {9.f, 22.f}) {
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
    // The median, and the best frame, which other work on the machine disturbs least.
    std::sort(times.begin(), times.end());
    double median = times[frames / 2], best = times.front();
    const RenderStats& s = renderer->stats();
    std::printf("frame_ms=%.2f best_ms=%.2f view=%.0f draws=%d triangles=%d culled=%d\n", median, best, view, s.draws,
                s.triangles, s.culled);
    if (view == 9.f) {
      // Time on a shared machine says little; what the frame costs on a software renderer is
      // its triangles, and those are held to a budget.
      EXPECT_GT(s.culled, 600) << "most of the board is outside the play camera";
      EXPECT_LT(s.triangles, 90000) << "both passes together";
      EXPECT_LT(s.draws, 500);
    }
  }
}

}  // namespace
}  // namespace engine
