/*
 * Checks the Window when it cannot open, when it draws offscreen, and as a real X11 window driven
 * by xdotool. An open gives either a window or a single line saying why not. The last test starts
 * its own program again under xvfb-run, with ZMK_UNDER_XVFB set to tell the two runs apart. The
 * inner run pumps the window's events into an Input and collects them to compare with what xdotool
 * was told to do.
 */
#include <cstdio>
#include <cstdlib>

#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/system/desktop.h"
#include "engine/system/window.h"

// Last: the window-system header brings in X11, whose macros (None, Bool …) break what follows.
#include <SDL_syswm.h>

namespace engine {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

private:
  // Kept as a pointer and not copied, so the name must outlive the object; the tests pass
  // literals.
  const char* name_;
  // Empty when the variable was not set, so that the destructor removes it again instead of
  // setting it to nothing.
  std::optional<std::string> old_;
};

TEST(Window, NoDisplayGivesOneLineAndNoWindow) {
  ScopedEnv driver("SDL_VIDEODRIVER", "no-such-display");
  std::string error;
  EXPECT_FALSE(Window::open({}, error));
  EXPECT_TRUE(error.starts_with("No display to open the game's window on")) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
  // The driver is still the missing one, yet the message is about the size: the size is checked
  // before video is started.
  EXPECT_FALSE(Window::open({"ZMK", 0, 960, true}, error));
  EXPECT_EQ(error, "The window size 0x960 is not usable.");
}

TEST(Window, NoOpenGlEsGivesOneLineAndNoWindow) {
  // Only the EGL library is missing here, so the message must speak of OpenGL ES and not of a
  // display.
  ScopedEnv egl("SDL_VIDEO_EGL_DRIVER", "/nonexistent/libEGL.so");
  std::string error;
  EXPECT_FALSE(Window::open({"ZMK", 320, 200, true}, error));
  EXPECT_TRUE(error.starts_with("OpenGL ES 3.0 is not available")) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

TEST(Window, OffscreenDrawsIntoAFramebufferOfTheContentSize) {
  std::string error;
  auto window = Window::open({"ZMK", 320, 200, true}, error);
  ASSERT_TRUE(window) << error;
  EXPECT_EQ(window->contentPixels(), glm::ivec2(320, 200));
  EXPECT_EQ(window->contentScale(), 1.f);
  // The offscreen picture has a framebuffer of its own, so its name is asked for and not taken to
  // be 0.
  glBindFramebuffer(GL_FRAMEBUFFER, window->framebuffer());
  glViewport(0, 0, 320, 200);
  glClearColor(1.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  // glClear obeys the scissor box, so the second clear colours only the band and leaves the red
  // below it.
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 190, 320, 10);  // the top ten rows, in GL's bottom-up rows
  glClearColor(0.f, 0.f, 1.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  Image image = window->read();
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 200);
  auto pixel = [&](int x, int y) {
    const uint8_t* p = &image.rgba[(size_t(y) * 320 + x) * 4];
    return glm::ivec4(p[0], p[1], p[2], p[3]);
  };
  // Row 5 from the top is GL's row 194, inside the blue band of 190 to 199. Row 150 is GL's row
  // 49, which stayed red.
  EXPECT_EQ(pixel(5, 5), glm::ivec4(0, 0, 255, 255));  // read top row first
  EXPECT_EQ(pixel(300, 150), glm::ivec4(255, 0, 0, 255));
  Input input;
  EXPECT_TRUE(window->pump(input));
  window->present();
  EXPECT_FALSE(window->changed());
}

TEST(Window, TheClipboardCarriesTextOnceThereIsVideo) {
  // Both calls come before open(), because SDL has no clipboard until its video is started.
  EXPECT_FALSE(desktop::setClipboard("early"));
  EXPECT_EQ(desktop::clipboard(), "");
  std::string error;
  auto window = Window::open({"ZMK", 64, 64, true}, error);
  ASSERT_TRUE(window) << error;
  EXPECT_TRUE(desktop::setClipboard("ダンジョン #tag https://example.org/search/?q=%2A12"));
  EXPECT_EQ(desktop::clipboard(), "ダンジョン #tag https://example.org/search/?q=%2A12");
  EXPECT_GT(desktop::dotsPerInch(), 0.f);
}

// Runs a real window on a virtual X display with real mouse and key events from xdotool.
// The test runs itself again under xvfb-run; the inner run does the work.
TEST(Window, RealEventsUnderXvfbArriveAsInputEvents) {
  // The inner run finds the variable set and goes past this block; without it each run would start
  // another.
  if (!std::getenv("ZMK_UNDER_XVFB")) {
    if (std::system("command -v xvfb-run >/dev/null && command -v xdotool >/dev/null") != 0)
      GTEST_SKIP() << "xvfb-run and xdotool are needed";
    // The process id is written out because /proc/self would mean whichever process opens it, not
    // this one. The path stays good while this run waits for the inner one.
    std::string command = "ZMK_UNDER_XVFB=1 SDL_VIDEODRIVER=x11 xvfb-run -a -s '-screen 0 1280x1024x24' /proc/" +
                          std::to_string(::getpid()) +
                          "/exe --gtest_filter=Window.RealEventsUnderXvfbArriveAsInputEvents 2>&1";
    FILE* run = ::popen(command.c_str(), "r");
    ASSERT_TRUE(run);
    std::string output;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, run)) output.append(buffer, n);
    int status = ::pclose(run);
    EXPECT_EQ(status, 0) << output;
    // A status of 0 is not enough: a filter that matches no test also ends with 0.
    EXPECT_NE(output.find("[  PASSED  ] 1 test"), std::string::npos) << output;
    return;
  }

  std::string error;
  auto window = Window::open({"ZMK events", 540, 960, false}, error);
  ASSERT_TRUE(window) << error;
  Input input;
  bool focusLost = false;
  window->onFocus = [&](bool on) { focusLost = focusLost || !on; };
  SDL_SysWMinfo info;
  // SDL_GetWindowWMInfo() needs the version filled in beforehand to know the layout the caller was
  // built with.
  SDL_VERSION(&info.version);
  ASSERT_TRUE(SDL_GetWindowWMInfo(window->sdlWindow(), &info));
  const std::string id = std::to_string(info.info.x11.window);

  std::vector<InputEvent> seen;
  // Pumps every 10 ms, so 150 ms makes 15 rounds. Each round's events are copied out before the
  // next beginFrame().
  auto pumpFor = [&](int ms) {
    for (int t = 0; t < ms; t += 10) {
      input.beginFrame();
      window->pump(input);
      seen.insert(seen.end(), input.events().begin(), input.events().end());
      SDL_Delay(10);
    }
  };
  auto xdotool = [&](const std::string& args) {
    // A failed ASSERT leaves only this lambda; the test itself goes on.
    ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args;
    pumpFor(150);
  };
  pumpFor(300);  // mapped and shown
  // Nine tenths of the display's height (1024 here, less what the system keeps), in the content's shape.
  glm::ivec2 first = window->contentPixels();
  EXPECT_NEAR(first.y, 920, 10);
  // A height of 920 goes with a width of about 517; the tolerance covers whole pixels.
  EXPECT_NEAR(float(first.x) / first.y, 540.f / 960.f, 0.01f);

  // Events from the window's opening are dropped, so that the first touch is the press below.
  seen.clear();
  // Moving with the button up gives no touch, so the first one seen is the press at (100, 200).
  xdotool("mousemove --sync --window " + id + " 100 200");
  xdotool("mousedown 1");
  xdotool("mousemove --sync --window " + id + " 150 260");
  xdotool("mouseup 1");
  // Keys go to the window that has the focus, so it is given first.
  xdotool("windowfocus --sync " + id + " key --clearmodifiers x");
  std::vector<TouchEvent> touches;
  std::vector<KeyEvent> keys;
  for (const InputEvent& e : seen) {
    if (auto* t = std::get_if<TouchEvent>(&e)) touches.push_back(*t);
    if (auto* k = std::get_if<KeyEvent>(&e)) keys.push_back(*k);
  }
  ASSERT_GE(touches.size(), 3u);
  EXPECT_EQ(touches.front().id, 0);
  EXPECT_EQ(touches.front().phase, TouchEvent::Phase::began);
  EXPECT_EQ(touches.front().position, glm::vec2(100.f, 200.f));
  EXPECT_EQ(touches.back().phase, TouchEvent::Phase::ended);
  EXPECT_EQ(touches.back().position, glm::vec2(150.f, 260.f));
  EXPECT_TRUE(std::any_of(touches.begin(), touches.end(),
                          [](const TouchEvent& t) { return t.phase == TouchEvent::Phase::moved; }));
  // Counted from the end, so that earlier key events do not matter: the press of X, then its
  // release.
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys[keys.size() - 2].key, "X");
  EXPECT_TRUE(keys[keys.size() - 2].down);
  EXPECT_FALSE(keys.back().down);

  // Twice as wide: the content keeps its shape between bars, and a touch lands where it shows.
  xdotool("windowsize --sync " + id + " 1080 960");
  EXPECT_EQ(window->contentPixels(), glm::ivec2(540, 960));
  EXPECT_TRUE(window->changed());
  window->present();
  seen.clear();
  // The window is 1080 wide and the content 540, which leaves a bar of 270 on each side: x 370 is
  // 100 within the content.
  xdotool("mousemove --sync --window " + id + " 370 200 click 1");
  ASSERT_FALSE(seen.empty());
  auto* began = std::get_if<TouchEvent>(&seen.front());
  ASSERT_TRUE(began);
  EXPECT_EQ(began->position, glm::vec2(100.f, 200.f));
  // Half as high: the content shrinks to half its pixels.
  xdotool("windowsize --sync " + id + " 1080 480");
  // The height of 480 is now the limit, and 480 × 540 / 960 gives the width of 270.
  EXPECT_EQ(window->contentPixels(), glm::ivec2(270, 480));
}

}  // namespace
}  // namespace engine
