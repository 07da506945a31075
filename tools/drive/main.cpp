// zmk-drive: the real game in an offscreen window on a virtual clock, worked by a script.
#define SDL_MAIN_HANDLED
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/system/files.h"
#include "app/global/gameFiles.h"
#include "app/global/gm.h"
#include "app/launch/launch.h"
#include "driver.h"
#include "game.h"
#include "overflow.h"
#include "stage.h"

namespace {

constexpr const char* usageText =
    "usage: zmk-drive [--data DIR] [--config FILE] [--size WxH] [--seed N] [--language NAME] [--server URL] "
    "[--scene PATH] [--link ADDRESS] [--overflows FILE] [--draw-every N] SCRIPT|-\n";

bool parseSize(const char* text, int& w, int& h) {
  return std::sscanf(text, "%dx%d", &w, &h) == 2 && w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
}

std::optional<drive::Options> parseArguments(int argc, char** argv) {
  drive::Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool hasValue = i + 1 < argc;
    if (a == "--data" && hasValue)
      o.data = argv[++i];
    else if (a == "--config" && hasValue)
      o.config = argv[++i];
    else if (a == "--size" && hasValue) {
      if (!parseSize(argv[++i], o.width, o.height)) return std::nullopt;
    } else if (a == "--seed" && hasValue)
      o.seed = std::strtoull(argv[++i], nullptr, 10);
    else if (a == "--language" && hasValue)
      o.language = argv[++i];
    else if (a == "--server" && hasValue)
      o.server = argv[++i];
    else if (a == "--link" && hasValue)
      o.link = argv[++i];
    else if (a == "--scene" && hasValue)
      o.scene = argv[++i];
    else if (a == "--overflows" && hasValue)
      o.overflows = argv[++i];
    else if (a == "--draw-every" && hasValue) {
      o.drawEvery = std::atoi(argv[++i]);
      if (o.drawEvery < 1 || o.drawEvery > 1000) return std::nullopt;
    } else if (o.script.empty() && (a == "-" || a[0] != '-'))
      o.script = a;
    else
      return std::nullopt;
  }
  if (o.script.empty()) return std::nullopt;
  return o;
}

// A game started again in this process finds the flags of the run that quit, where a new
// process starts with none up: no slide, window, panel, cover, settings or view.
void forgetTheRun() {
  using zmk::GM;
  GM::transitLock = GM::windowLock = GM::nowOpenWin = GM::uibaseON = GM::winbaseON = false;
  GM::blackScreenON = GM::cardDrag = GM::configON = GM::viewMode = GM::deepLinkOK = false;
}

}  // namespace

int main(int argc, char** argv) {
  auto options = parseArguments(argc, argv);
  if (!options) {
    std::fputs(usageText, stderr);
    return 2;
  }
  std::string text;
  if (options->script == "-") {
    std::stringstream in;
    in << std::cin.rdbuf();
    text = in.str();
  } else if (auto read = engine::files::readText(options->script)) {
    text = *read;
  } else {
    std::fprintf(stderr, "zmk-drive: cannot read %s\n", options->script.c_str());
    return 2;
  }

  // The driver never shows a window nor plays a sound, unless the caller chose a driver.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  // A run that is told to stop (SIGINT, SIGTERM) stops at once, rather than as a closed window
  // the script would carry on past.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Without --scene it is the game: a wide size is landscape, whatever the stored setting.
  engine::AppOptions appOptions;
  appOptions.width = options->width;
  appOptions.height = options->height;
  appOptions.offscreen = true;
  appOptions.virtualClock = true;
  // Installed beside the game, it reads the installed files; in the build folder, the sources.
  auto files = zmk::gameFiles::locate(ZMK_SOURCE_DIR, ZMK_BINARY_DIR);
  appOptions.content = files.content;
  std::string error;
  std::unique_ptr<zmk::game> game;
  std::unique_ptr<engine::App> app;
  auto openGame = [&]() -> bool {
    std::optional<std::string> data, config;
    if (!options->data.empty()) data = options->data;
    if (!options->config.empty()) config = options->config;
    game = zmk::game::prepare(files.settings, config, data, error);
    if (!game || !(app = engine::App::open(appOptions, error))) return false;
    app->scene().random().seed(options->seed);
    drive::prepareScene(*app);  // the overlays' probes; the launch then puts in the game's templates
    zmk::launchOptions launch;
    launch.content = appOptions.content;
    launch.builtIn = files.builtIn;
    launch.landscape = options->width > options->height ? 1 : 0;
    launch.language = options->language;
    launch.link = options->link;
    // Without a server every request fails at once: nothing listens on port 1.
    launch.server = options->server.empty() ? std::string("http://127.0.0.1:1") : options->server;
    game->start(*app, launch);
    drive::addProbes(app->scene());
    return true;
  };

  if (options->scene.empty()) {
    if (!openGame()) {
      std::fprintf(stderr, "zmk-drive: %s\n", error.c_str());
      return 1;
    }
  } else {
    if (!(app = engine::App::open(appOptions, error))) {
      std::fprintf(stderr, "zmk-drive: %s\n", error.c_str());
      return 1;
    }
    app->scene().random().seed(options->seed);
    // Test scenes are kept with the tests, in a content folder of their own beside the game's.
    drive::prepareScene(*app);
    drive::addMenuInput(*app);
    if (!app->scene().instantiate(options->scene)) {
      std::fprintf(stderr, "zmk-drive: no scene at %s\n", options->scene.c_str());
      return 1;
    }
  }
  drive::addEngineProbes(*app);
  drive::Driver driver(*app, *options);
  auto& record = drive::OverflowRecord::shared();
  if (!options->overflows.empty()) {
    record.open(options->overflows,
                fmt::format("{} {} {}x{} ", options->script, options->language.empty() ? "default" : options->language,
                            options->width, options->height));
    record.watch(driver);
  }
  if (game)
    driver.restart = [&]() -> engine::App* {
      game->close();
      drive::Driver::afterFrame().clear();  // its hooks read the app that is going
      game.reset();
      app.reset();
      forgetTheRun();
      if (!openGame()) {
        std::fprintf(stderr, "zmk-drive: %s\n", error.c_str());
        return nullptr;
      }
      drive::addEngineProbes(*app);
      record.watch(driver);
      return app.get();
    };
  bool held = driver.run(drive::parse(text));
  if (game) game->close();
  return held ? 0 : 1;
}
