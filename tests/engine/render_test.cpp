#include <gtest/gtest.h>

#include "engine/system/files.h"
#include "render_context.h"

namespace engine {
namespace {

class RenderTest : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    renderer = testing::testRenderer(error);
    ASSERT_NE(renderer, nullptr) << error;
  }
  Renderer* renderer = nullptr;
};

TEST_F(RenderTest, SampleBoardPictures) {
  std::string folder = ZMK_BINARY_DIR "/render";
  files::makeDirectories(folder);
  for (auto [w, h, view] : {std::tuple{540, 960, 9.f}, std::tuple{960, 540, 6.f}}) {
    auto target = RenderTarget::create(w, h);
    ASSERT_TRUE(target);
    FrameList f = testing::sampleBoard(*renderer, w, h, 256, 1.0, view);
    renderer->draw(f, {target->framebuffer(), w, h});
    Image picture = target->read();
    EXPECT_TRUE(savePng(fmt::format("{}/board_{}x{}.png", folder, w, h), picture));
  }
}

}  // namespace
}  // namespace engine
