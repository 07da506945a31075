// The whole game in an offscreen 540 x 960 window with a virtual clock, on a data folder of its
// own and with nothing answering at the server's address, as the window benchmarks run it.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/system/app.h"
#include "app/launch/launch.h"
#include "app/launch/main.h"

namespace bench {

class gameWindow {
public:
  static constexpr float frameSeconds = 1.f / 60.f;
  // Frames a picture where nothing is measured: the game runs them as a slow machine does.
  static constexpr int unmeasuredFramesPerPicture = 6;

  struct options {
    bool realClock = false;              // the game's clock runs with the wall clock, as in its own loop
    int width = 540, height = 960;       // the window's content size
    std::function<void()> beforeLaunch;  // runs once the data folder is set, before the game starts
    // runUntil's logic frames per picture: above 1, the game runs as on a machine that draws
    // fewer pictures than it runs frames.
    int framesPerPicture = 1;
  };
  // The game started and run 90 frames in, its data under /tmp/zmk-bench-NAME-PID; nothing,
  // with the reason printed, when the settings cannot be read or the window cannot open.
  static std::unique_ptr<gameWindow> start(const std::string& name, const options& how);
  static std::unique_ptr<gameWindow> start(const std::string& name) { return start(name, options{}); }
  // Ends the game, then the window, and removes the data folder.
  ~gameWindow();

  engine::App& app() { return *app_; }
  zmk::main& root() { return *main_; }

  // Runs warm frames, then measured ones, each with the GPU's work finished in it, and gives
  // the measured frames' times in milliseconds. before(i) comes ahead of frame i.
  std::vector<double> timeFrames(int warm, int measured, const std::function<void(int)>& before);
  // Runs frames until done() holds, at most the given number (checked at each picture);
  // false when it never did.
  bool runUntil(int frames, const std::function<bool()>& done);
  // The title is up with nothing over it, within 10 s of game time.
  bool awaitTitle();

private:
  gameWindow() = default;
  std::string data_;
  std::unique_ptr<zmk::game> game_;
  std::unique_ptr<engine::App> app_;
  zmk::main* main_ = nullptr;
  int framesPerPicture_ = 1;
};

}  // namespace bench
