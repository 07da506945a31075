#include "gameWindow.h"

#include <cstdio>
#include <unistd.h>

#include <GLES3/gl3.h>

#include "engine/system/files.h"
#include "bench.h"

namespace bench {

std::unique_ptr<gameWindow> gameWindow::start(const std::string& name) {
  std::unique_ptr<gameWindow> w(new gameWindow);
  std::string error;
  w->data_ = "/tmp/zmk-bench-" + name + "-" + std::to_string(getpid());
  w->game_ = zmk::game::prepare(ZMK_SOURCE_DIR "/config/default.json", std::nullopt, w->data_, error);
  engine::AppOptions options;
  options.width = 540, options.height = 960;
  options.offscreen = true, options.virtualClock = true;
  options.content = ZMK_SOURCE_DIR "/content";
  if (w->game_) w->app_ = engine::App::open(options, error);
  if (!w->app_) {
    std::fprintf(stderr, "zmk-bench: %s\n", error.c_str());
    return nullptr;
  }
  zmk::launchOptions launch;
  launch.content = options.content;
  launch.builtIn = ZMK_BINARY_DIR "/data";
  launch.server = "http://127.0.0.1:1";
  w->main_ = &w->game_->start(*w->app_, launch);
  for (int i = 0; i < 90; ++i) w->app_->frame(frameSeconds);
  return w;
}

gameWindow::~gameWindow() {
  game_.reset();
  app_.reset();
  engine::files::removeTree(data_);
}

std::vector<double> gameWindow::timeFrames(int warm, int measured, const std::function<void(int)>& before) {
  std::vector<double> samples;
  for (int i = 0; i < warm + measured; ++i) {
    before(i);
    app_->markDirty();
    auto begin = std::chrono::steady_clock::now();
    app_->frame(frameSeconds);
    glFinish();
    if (i >= warm) samples.push_back(msSince(begin));
  }
  return samples;
}

}  // namespace bench
