// zmk-pack dungeon [--config FILE] OUT DRAWING...: turns dungeon drawings into dungeon
// folders under OUT (a user folder such as DATA/zmkdata/), printing each folder's name.
#include <cstdio>
#include <string>

#include "command.h"
#include "data/config.h"
#include "data/drawing.h"
#include "engine/system/files.h"
#include "keys.h"

namespace pack {
namespace {

int dungeon(std::span<const std::string_view> arguments) {
  std::optional<std::string> configFile;
  std::vector<std::string> rest;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--config" && i + 1 < arguments.size())
      configFile = std::string(arguments[++i]);
    else
      rest.emplace_back(arguments[i]);
  }
  if (rest.size() < 2) {
    std::fprintf(stderr, "usage: zmk-pack dungeon [--config FILE] OUT DRAWING...\n");
    return 2;
  }
  auto keys = readKeys(ZMK_SOURCE_DIR "/config/default.json", configFile);
  if (!keys || !zmk::Crypt::AES::configure(*keys)) return 1;
  std::string error;
  std::string out = rest[0];
  if (out.back() != '/') out += '/';
  int failures = 0;
  for (size_t i = 1; i < rest.size(); ++i) {
    auto text = engine::files::readText(rest[i], 1u << 20);
    if (!text) {
      std::fprintf(stderr, "%s: cannot be read\n", rest[i].c_str());
      ++failures;
      continue;
    }
    auto drawing = zmk::readDrawing(*text, rest[i], error);
    auto folder = drawing ? zmk::saveDrawing(*drawing, out, error) : std::nullopt;
    if (!folder) {
      std::fprintf(stderr, "%s\n", error.c_str());
      ++failures;
      continue;
    }
    std::printf("%s\n", folder->c_str());
  }
  return failures ? 1 : 0;
}

const Command command{"dungeon", "[--config FILE] OUT DRAWING...", "turns dungeon drawings into dungeon folders",
                      dungeon};

}  // namespace
}  // namespace pack
