// zmk-drive: the real game in an offscreen window on a virtual clock, worked by a script.
#define SDL_MAIN_HANDLED
#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>

#include "driver.h"
#include "engine/content/engine_kinds.h"
#include "engine/content/library.h"
#include "engine/system/files.h"

namespace {

constexpr const char* usageText =
    "usage: zmk-drive [--data DIR] [--config FILE] [--size WxH] [--seed N] [--language NAME] [--server URL] "
    "[--scene PATH] SCRIPT|-\n";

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
    else if (a == "--scene" && hasValue)
      o.scene = argv[++i];
    else if (o.script.empty() && (a == "-" || a[0] != '-'))
      o.script = a;
    else
      return std::nullopt;
  }
  if (o.script.empty()) return std::nullopt;
  return o;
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
  engine::AppOptions appOptions;
  appOptions.width = options->width;
  appOptions.height = options->height;
  appOptions.offscreen = true;
  appOptions.virtualClock = true;
  std::string error;
  auto app = engine::App::open(appOptions, error);
  if (!app) {
    std::fprintf(stderr, "zmk-drive: %s\n", error.c_str());
    return 1;
  }
  app->scene().random().seed(options->seed);
  if (!options->scene.empty()) {
    // Test scenes are kept with the tests, in a content folder of their own.
    std::vector<engine::content::Problem> problems;
    auto library = engine::content::Library::load(engine::content::engineKinds(),
                                                  std::string(ZMK_SOURCE_DIR) + "/tests/scenes", problems);
    for (const auto& p : problems) std::fprintf(stderr, "%s:%d: %s\n", p.file.c_str(), p.line, p.message.c_str());
    app->scene().setTemplates(library);
    if (!app->scene().instantiate(options->scene)) {
      std::fprintf(stderr, "zmk-drive: no scene at %s\n", options->scene.c_str());
      return 1;
    }
  }
  drive::Driver driver(*app, *options);
  return driver.run(drive::parse(text)) ? 0 : 1;
}
