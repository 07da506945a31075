/*
 * Opens the App offscreen and steps it by hand to check when it draws, how events reach it and how
 * its clock moves. The tests take their settings from offscreen(), whose virtual clock lets
 * frame() alone move time; the real-time test turns that off and calls run() instead. Events go
 * into SDL's process-wide queue and take effect at the next frame(). Redraws are judged by how
 * picturesDrawn() grows from one frame to the next.
 */
#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/components.h"
#include "engine/system/app.h"

namespace engine {
namespace {

AppOptions offscreen(int width = 320, int height = 200) {
  AppOptions o;
  o.width = width;
  o.height = height;
  o.offscreen = true;
  o.virtualClock = true;
  o.content = std::string(ZMK_SOURCE_DIR) + "/content";
  return o;
}

TEST(App, NoVideoGivesOneClearLineAndNoApp) {
  const char* old = std::getenv("SDL_VIDEODRIVER");
  // A copy is needed, because setenv may overwrite or free the storage that getenv pointed to.
  // Afterwards old only tells whether the variable was set at all.
  std::string kept = old ? old : "";
  ::setenv("SDL_VIDEODRIVER", "no-such-display", 1);
  std::string error;
  auto app = App::open(offscreen(), error);
  if (old)
    ::setenv("SDL_VIDEODRIVER", kept.c_str(), 1);
  else
    ::unsetenv("SDL_VIDEODRIVER");
  EXPECT_FALSE(app);
  EXPECT_TRUE(error.starts_with("No display")) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(App, AStillScreenIsNotRedrawn) {
  std::string error;
  auto app = App::open(offscreen(), error);
  ASSERT_TRUE(app) << error;
  EXPECT_EQ(app->drawableSize(), glm::ivec2(320, 200));
  app->frame(1.f / 60.f);
  uint64_t first = app->picturesDrawn();
  EXPECT_EQ(first, 1u);
  // Ten frames with no change must leave the count at 1.
  for (int i = 0; i < 10; ++i) app->frame(1.f / 60.f);
  EXPECT_EQ(app->picturesDrawn(), first);

  app->markDirty();
  app->frame(1.f / 60.f);
  EXPECT_EQ(app->picturesDrawn(), first + 1);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_SPACE;
  SDL_PushEvent(&key);
  app->frame(1.f / 60.f);
  EXPECT_TRUE(app->input().keyHeld("Space"));
  EXPECT_EQ(app->picturesDrawn(), first + 2);
  // The key is still down, as no release was pushed, but holding it is no change: the count stays
  // at 3.
  app->frame(1.f / 60.f);
  EXPECT_EQ(app->picturesDrawn(), first + 2);

  Image image = app->capture();  // the current picture, without drawing again
  EXPECT_EQ(image.width, 320);
  EXPECT_EQ(image.height, 200);
  EXPECT_EQ(image.rgba.size(), 320u * 200u * 4u);
  EXPECT_EQ(app->picturesDrawn(), first + 2);
}

// The scene's cameras draw into the content, and a change in the scene brings a new picture.
TEST(App, TheSceneIsDrawnIntoTheContentWhenItChanges) {
  std::string error;
  auto app = App::open(offscreen(64, 48), error);
  ASSERT_TRUE(app) << error;
  Object& eye = app->scene().create("camera");
  Camera& camera = eye.add<Camera>();
  camera.clearColour = {1.f, 0.5f, 0.f, 1.f};
  app->frame(1.f / 60.f);
  uint64_t drawn = app->picturesDrawn();
  Image image = app->capture();
  ASSERT_EQ(image.width, 64);
  EXPECT_EQ(image.rgba[0], 255);
  // Half of 255 is 127.5, which may be rounded to 127 or 128.
  EXPECT_NEAR(image.rgba[1], 128, 1);
  EXPECT_EQ(image.rgba[2], 0);
  app->frame(1.f / 60.f);
  EXPECT_EQ(app->picturesDrawn(), drawn);
  // The colour is changed through the component itself, with no markDirty(), so the app has to
  // notice it alone.
  camera.clearColour = {0.f, 0.f, 1.f, 1.f};
  app->frame(1.f / 60.f);
  EXPECT_EQ(app->picturesDrawn(), drawn + 1);
  EXPECT_EQ(app->capture().rgba[2], 255);
}

// The real-time loop runs frames at 60 a second until the window closes, drawing a still
// screen once.
TEST(App, RunFramesInRealTimeUntilClosed) {
  AppOptions o = offscreen();
  o.virtualClock = false;
  std::string error;
  auto app = App::open(o, error);
  ASSERT_TRUE(app) << error;
  int quits = 0;
  app->onQuit = [&] { ++quits; };
  // SDL calls this on a thread of its own, from where pushing an event is allowed. Returning 0
  // stops the timer, so just one quit is sent.
  SDL_TimerID timer = SDL_AddTimer(
      500,
      [](uint32_t, void*) -> uint32_t {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
        return 0;
      },
      nullptr);
  // Without the timer nothing here would end run(), so the test must stop before it.
  ASSERT_NE(timer, 0) << SDL_GetError();
  uint64_t start = SDL_GetTicks64();
  app->run();
  uint64_t took = SDL_GetTicks64() - start;
  EXPECT_EQ(quits, 1);
  // The bound lies below 500 because the timer was started before the time was read.
  EXPECT_GE(took, 450u);
  EXPECT_LT(took, 2000u);
  // About 60 frames a second; a busy machine may fall a little behind, never ahead.
  double expected = double(took) * 60. / 1000.;
  // For 500 ms the expected count is 30, which lets 19 to 34 frames pass.
  EXPECT_GT(double(app->scene().time().frame), expected * 0.6);
  EXPECT_LT(double(app->scene().time().frame), expected * 1.1 + 2.);
  EXPECT_EQ(app->picturesDrawn(), 1u);
}

TEST(App, TheVirtualClockRunsOnlyWithTheFrames) {
  std::string error;
  auto app = App::open(offscreen(), error);
  ASSERT_TRUE(app) << error;
  int64_t start = app->scene().clock().now();
  // The clock counts whole seconds, so a real wait of more than one second would show if it
  // followed real time.
  SDL_Delay(1100);
  EXPECT_EQ(app->scene().clock().now(), start);
  // The tenth beyond two seconds keeps rounding in the summed steps from deciding whether the
  // clock has moved by 1 or 2.
  for (int i = 0; i < 126; ++i) app->frame(1.f / 60.f);  // 2.1 s
  EXPECT_EQ(app->scene().clock().now(), start + 2);
  EXPECT_NEAR(app->scene().time().unscaledTime, 2.1, 1e-3);
}

TEST(App, FocusAndClosingReachTheGame) {
  std::string error;
  auto app = App::open(offscreen(), error);
  ASSERT_TRUE(app) << error;
  std::vector<bool> focus;
  int quits = 0;
  app->onFocus = [&](bool on) { focus.push_back(on); };
  app->onQuit = [&] { ++quits; };
  EXPECT_TRUE(app->frame(1.f / 60.f));
  // The window is found through the GL context current on this thread, and its id addresses the
  // events to it.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_TRUE(window);
  for (uint8_t kind : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED}) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    e.window.windowID = SDL_GetWindowID(window);
    SDL_PushEvent(&e);
  }
  EXPECT_TRUE(app->frame(1.f / 60.f));
  EXPECT_EQ(focus, (std::vector<bool>{false, true}));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  EXPECT_FALSE(app->frame(1.f / 60.f));
  EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace engine
