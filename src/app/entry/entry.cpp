// zmk [--data DIR] [--config FILE] [LINK]: the game.
#define SDL_MAIN_HANDLED
#include <cstdio>
#include <string>

#include <SDL.h>

#include "engine/system/app.h"
#include "app/global/gameFiles.h"
#include "app/launch/launch.h"

namespace {

constexpr const char* usageText = "usage: zmk [--data DIR] [--config FILE] [LINK]\n";
// Content size of the window in points; the window is sized to fit the display in that shape.
constexpr int longSide = 960, shortSide = 540;

std::optional<zmk::commandLine> parseArguments(int argc, char** argv) {
  zmk::commandLine c;
  bool haveLink = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if ((a == "--data" || a == "--config") && i + 1 < argc)
      (a == "--data" ? c.data : c.config) = argv[++i];
    else if (!haveLink && !a.starts_with("--")) {
      c.link = a;
      haveLink = true;
    } else
      return std::nullopt;
  }
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  auto line = parseArguments(argc, argv);
  if (!line) {
    std::fputs(usageText, stderr);
    return 2;
  }
  std::string error;
  auto files = zmk::gameFiles::locate(ZMK_SOURCE_DIR, ZMK_BINARY_DIR);
  auto game = zmk::game::prepare(files.settings, line->config, line->data, error);
  if (!game) {
    std::fprintf(stderr, "zmk: %s\n", error.c_str());
    // Started from a desktop entry, the player sees no terminal: the line is shown too.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "ZMK", error.c_str(), nullptr);
    return 1;
  }
  bool landscape = game->storedLandscape() == 1;
  engine::AppOptions options;
  options.width = landscape ? longSide : shortSide;
  options.height = landscape ? shortSide : longSide;
  options.content = files.content;
  auto app = engine::App::open(options, error);
  if (!app) {
    std::fprintf(stderr, "zmk: %s\n", error.c_str());
    return 1;
  }
  zmk::launchOptions launch;
  launch.content = options.content;
  launch.builtIn = files.builtIn;
  launch.link = line->link;
  game->start(*app, launch);
  app->onQuit = [&] { app->quit(); };
  app->run();
  game->close();
  return 0;
}
