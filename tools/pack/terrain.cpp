// zmk-pack terrain [--table FILE] [--config FILE] [OUT]: checks the terrain-variant table and with OUT
// writes its built-in enciphered form to OUT/1.
#include <cstdio>
#include <filesystem>
#include <string>

#include "command.h"
#include "data/cipher.h"
#include "data/config.h"
#include "data/record.h"
#include "engine/system/files.h"
#include "keys.h"
#include "play/field/terrainTable.h"

namespace pack {
namespace {

constexpr std::string_view usageLine = "usage: zmk-pack terrain [--table FILE] [--config FILE] [OUT]\n";

struct options {
  std::string table = std::string(defaultContent()) + "/tables/terrain.json";
  std::string config = ZMK_SOURCE_DIR "/config/default.json";
  std::optional<std::string> out;
};

std::optional<options> readOptions(std::span<const std::string_view> arguments) {
  options o;
  if (!pack::readOptions(arguments, {{"--table", &o.table}, {"--config", &o.config}}, o.out)) return std::nullopt;
  return o;
}

int terrain(std::span<const std::string_view> arguments) {
  auto o = readOptions(arguments);
  if (!o) {
    std::fputs(usageLine.data(), stderr);
    return 2;
  }
  auto text = engine::files::readText(o->table);
  if (!text) {
    std::fprintf(stderr, "%s: cannot be read\n", o->table.c_str());
    return 1;
  }
  std::vector<std::string> problems;
  auto table = zmk::parseTerrainTable(*text, problems);
  if (!problems.empty()) {
    for (const auto& p : problems) std::fprintf(stderr, "%s: %s\n", o->table.c_str(), p.c_str());
    return 1;
  }
  // Every tile the table names has its template.
  std::string tiles = std::filesystem::path(o->table).parent_path().parent_path().string() + "/templates/mapchips/m";
  for (const zmk::mapTable& row : table)
    for (int32_t chip : row.chip)
      if (!engine::files::exists(tiles + std::to_string(chip) + ".xml")) {
        std::fprintf(stderr, "%s: row %d names tile %d, which has no template\n", o->table.c_str(), row.id, chip);
        return 1;
      }
  std::printf("%zu terrain codes\n", table.size());
  if (!o->out) return 0;

  auto keys = readKeys(o->config);
  if (!keys || !makeOutput(*o->out)) return 1;
  auto sealed = zmk::Crypt::AES::EncryptAES(zmk::pack(table), keys->key, keys->iv);
  std::string path = *o->out + "/1";
  if (!sealed || !engine::files::replace(path, *sealed)) {
    std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
    return 1;
  }
  return 0;
}

const Command command{"terrain", "[OPTIONS] [OUT]", "checks the terrain table; with OUT, enciphers it there", terrain};

}  // namespace
}  // namespace pack
