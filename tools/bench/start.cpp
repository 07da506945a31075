// Starting up: a bare OpenGL ES window beside the game's first picture, and what each holds.
//   start_bare_ms, rss_bare_mib   a window with its context, cleared and shown once
//   start_ms                      the game from its start to its first picture
//   rss_title_mib                 the game once the title is up (or after 5 s of game time)
#include <chrono>
#include <cstdio>
#include <unistd.h>

#include <GLES3/gl3.h>

#include "engine/system/app.h"
#include "engine/system/files.h"
#include "engine/system/window.h"
#include "app/global/gm.h"
#include "app/launch/launch.h"
#include "bench.h"

namespace {

using steady = std::chrono::steady_clock;
constexpr float frameSeconds = 1.f / 60.f;
constexpr int titleFrames = 5 * 60;

bench::Add bare("start_bare", [] {
  auto t0 = steady::now();
  std::string error;
  auto window = engine::Window::open({"ZMK", 540, 960, false}, error);
  if (!window) {
    std::fprintf(stderr, "zmk-bench: %s\n", error.c_str());
    return false;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, window->framebuffer());
  glClearColor(1.f, 0.8f, 0.02f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  window->present();
  glFinish();
  bench::report("start_bare_ms", bench::msSince(t0));
  bench::report("rss_bare_mib", bench::residentMiB());
  return true;
});

bench::Add game("start_game", [] {
  auto t0 = steady::now();
  std::string error, data = "/tmp/zmk-bench-" + std::to_string(getpid());
  auto g = zmk::game::prepare(ZMK_SOURCE_DIR "/config/default.json", std::nullopt, data, error);
  if (!g) {
    std::fprintf(stderr, "zmk-bench: %s\n", error.c_str());
    return false;
  }
  engine::AppOptions options;
  options.content = ZMK_SOURCE_DIR "/content";
  auto app = engine::App::open(options, error);
  if (!app) {
    std::fprintf(stderr, "zmk-bench: %s\n", error.c_str());
    return false;
  }
  zmk::launchOptions launch;
  launch.content = options.content;
  launch.builtIn = ZMK_BINARY_DIR "/data";
  launch.server = "http://127.0.0.1:1";  // nothing answers: the title comes without the server
  zmk::main& m = g->start(*app, launch);
  while (app->picturesDrawn() == 0) app->frame(frameSeconds);
  glFinish();
  bench::report("start_ms", bench::msSince(t0));
  for (int i = 0; i < titleFrames; ++i) {
    app->frame(frameSeconds);
    engine::Object* top = m.topPanel.get();
    if (top && top->activeInHierarchy() && !zmk::GM::blackScreenON && m.IC->scene == 0 && m.startGame) break;
  }
  bench::report("rss_title_mib", bench::residentMiB());
  g.reset();
  app.reset();
  engine::files::removeTree(data);
  return true;
});

}  // namespace
