// The driver: the real game in an offscreen window on a virtual clock, worked by a script.
#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include <SDL.h>

#include "engine/system/app.h"
#include "script.h"

namespace drive {

struct Options {
  std::string data;    // --data DIR
  std::string config;  // --config FILE
  int width = 540, height = 960;
  uint64_t seed = 1;
  std::string language;   // --language NAME
  std::string server;     // --server URL; empty: every request fails at once
  std::string scene;      // --scene PATH: a template shown alone, for engine tests
  std::string link;       // --link ADDRESS: the game's launch address
  std::string script;     // file, or "-" for standard input
  std::string overflows;  // --overflows FILE: texts that do not fit their box are written there
  int drawEvery = 1;      // --draw-every N: one picture every N frames, as a slow machine would
};

// What went wrong on a line: what was expected and what was seen.
struct Failure {
  std::string expected;
  std::string seen;
};
using Outcome = std::optional<Failure>;  // empty: the line held

class Driver {
public:
  Driver(engine::App& app, const Options& options) : app_(&app), options_(options) {}

  // Runs every line; on the first failure prints it and returns false.
  bool run(const Script& script);

  // Game time passes in whole frames of 1/60 s; while a request is out the clock stands still.
  void frames(int count);
  void seconds(float s);
  // The frames let pass since the driver began, across restarts of the game.
  uint64_t framesRun() const { return framesRun_; }

  // Real input, pushed through SDL's event queue.
  void touchDown(glm::vec2 p);
  void touchMove(glm::vec2 p);
  void touchUp(glm::vec2 p);
  void keyEvent(const std::string& name, bool down);
  bool padButton(const std::string& name, bool down);

  // Holds a probe's value within the time; on failure says what was last seen.
  Outcome await(const std::string& probe, const std::string& value, float seconds);

  engine::App& app() { return *app_; }
  const Options& options() const { return options_; }

  // Closes the game as a player would and starts it again on the same data folder; the
  // game's side sets it. Null where there is nothing to start again.
  std::function<engine::App*()> restart;
  void setApp(engine::App& app) {
    app_ = &app;
    pad_ = nullptr;  // the old app's devices went with it
  }

  using Command = std::function<Outcome(Driver&, const Line&)>;
  // Commands by name; the game's own (title, ok, play…) are added beside the engine's.
  static std::map<std::string, Command>& commands();
  // Run after every frame the driver lets pass, for probes that remember what happened.
  static std::vector<std::function<void()>>& afterFrame();

private:
  engine::App* app_;
  Options options_;
  SDL_Joystick* pad_ = nullptr;
  uint64_t framesRun_ = 0;
};

// Registers a command at start-up, from the file that defines it.
struct AddCommand {
  AddCommand(const std::string& name, Driver::Command command) { Driver::commands()[name] = std::move(command); }
};

}  // namespace drive
