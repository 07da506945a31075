// zmk-pack icon [--icon FILE] [OUT]: checks the game's icon and with OUT draws it there as
// zmk-<size>.png for each size the desktop is given.
#include "engine/system/icon.h"

#include <cstdio>
#include <filesystem>

#include "engine/system/files.h"
#include "command.h"

namespace pack {
namespace {

int icon(std::span<const std::string_view> arguments) {
  std::string file = std::string(defaultContent()) + "/icon/zmk.icon";
  std::optional<std::string> out;
  if (!readOptions(arguments, {{"--icon", &file}}, out)) {
    std::fprintf(stderr, "usage: zmk-pack icon [--icon FILE] [OUT]\n");
    return 2;
  }
  std::optional<std::string> text = engine::files::readText(file);
  if (!text) {
    std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
    return 1;
  }
  if (out) std::filesystem::create_directories(*out);
  for (int size : engine::icon::sizes) {
    std::vector<std::string> problems;
    std::optional<engine::Image> picture = engine::icon::draw(*text, size, problems);
    for (const std::string& p : problems) std::fprintf(stderr, "%s: %s\n", file.c_str(), p.c_str());
    if (!picture) return 1;
    std::string png = out ? *out + "/zmk-" + std::to_string(size) + ".png" : "";
    if (out && !engine::savePng(png, *picture)) {
      std::fprintf(stderr, "%s: cannot be written\n", png.c_str());
      return 1;
    }
  }
  return 0;
}

const Command command{"icon", "[--icon FILE] [OUT]", "checks the game's icon; with OUT, draws its sizes there", icon};

}  // namespace
}  // namespace pack
