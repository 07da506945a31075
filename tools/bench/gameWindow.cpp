/*
 * Starts the whole game for a benchmark, steps it frame by frame and clears up after it. start()
 * sets up the data folder, the game and the window in that order, then runs the opening frames.
 * After that, runUntil() and awaitTitle() bring the game to a wanted state untimed, and
 * timeFrames() takes the samples. The game works on the window, so the two are also taken down in
 * a fixed order.
 */
#include "gameWindow.h"

#include <algorithm>
#include <cstdio>
#include <unistd.h>

#include <GLES3/gl3.h>

#include "engine/system/files.h"
#include "app/global/gm.h"
#include "app/common/input.h"
#include "bench.h"

namespace bench {
namespace {

constexpr int titleFrames = 10 * 60;
constexpr int startFrames = 90;

}  // namespace

std::unique_ptr<gameWindow> gameWindow::start(const std::string& name, const options& how) {
  std::unique_ptr<gameWindow> w(new gameWindow);
  std::string error;
  w->data_ = "/tmp/zmk-bench-" + name + "-" + std::to_string(getpid());
  // At least 1, since runUntil() steps by this number and would never end on 0.
  w->framesPerPicture_ = std::max(how.framesPerPicture, 1);
  w->game_ = zmk::game::prepare(ZMK_SOURCE_DIR "/config/default.json", std::nullopt, w->data_, error);
  engine::AppOptions options;
  options.width = how.width, options.height = how.height;
  options.offscreen = true, options.virtualClock = !how.realClock;
  options.content = ZMK_SOURCE_DIR "/content";
  if (w->game_) w->app_ = engine::App::open(options, error);
  // Also true when the game could not be prepared, as the window is then not opened. Returning
  // destroys w, which removes the data folder.
  if (!w->app_) {
    std::fprintf(stderr, "zmk-bench: %s\n", error.c_str());
    return nullptr;
  }
  zmk::launchOptions launch;
  launch.content = options.content;
  launch.builtIn = ZMK_BINARY_DIR "/data";
  launch.server = "http://127.0.0.1:1";
  if (how.beforeLaunch) how.beforeLaunch();
  w->main_ = &w->game_->start(*w->app_, launch);
  // Unmeasured: six frames a picture, as a slow machine runs them.
  for (int i = 0; i < startFrames; i += unmeasuredFramesPerPicture)
    w->app_->frames(unmeasuredFramesPerPicture, frameSeconds);
  return w;
}

gameWindow::~gameWindow() {
  // Done by hand because members are destroyed in reverse order of declaration, which would end
  // the window before the game that runs on it.
  game_.reset();
  app_.reset();
  engine::files::removeTree(data_);
}

bool gameWindow::runUntil(int frames, const std::function<bool()>& done) {
  for (int i = 0; i < frames; i += framesPerPicture_) {
    if (done()) return true;
    // The last batch is cut to fit: 600 frames at 7 a picture end with a batch of 5.
    app_->frames(std::min(framesPerPicture_, frames - i), frameSeconds);
  }
  return done();
}

bool gameWindow::awaitTitle() {
  zmk::main& m = *main_;
  return runUntil(titleFrames, [&m] {
    engine::Object* top = m.topPanel.get();
    return top && top->activeInHierarchy() && !zmk::GM::blackScreenON && m.IC && m.IC->scene == zmk::screen::title &&
           m.startGame;
  });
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
