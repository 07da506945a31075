// zmk-pack terrain [--table FILE] [--config FILE] [OUT]: checks the terrain-variant table and with OUT
// writes its built-in enciphered form to OUT/1.
#include <filesystem>

#include "engine/system/files.h"
#include "data/record.h"
#include "play/field/terrainTable.h"
#include "command.h"
#include "table.h"

namespace pack {
namespace {

std::optional<checkedTable> check(const std::string& text, const std::string& file,
                                  std::vector<std::string>& problems) {
  auto table = zmk::parseTerrainTable(text, problems);
  if (!problems.empty()) return std::nullopt;
  // Every tile the table names has its template.
  std::string tiles = std::filesystem::path(file).parent_path().parent_path().string() + "/templates/mapchips/m";
  for (const zmk::mapTable& row : table)
    for (int32_t chip : row.chip)
      if (!engine::files::exists(tiles + std::to_string(chip) + ".xml")) {
        problems.push_back("row " + std::to_string(row.id) + " names tile " + std::to_string(chip) +
                           ", which has no template");
        return std::nullopt;
      }
  return checkedTable{zmk::pack(table), table.size()};
}

int terrain(std::span<const std::string_view> arguments) {
  return packTable(arguments, {"terrain", "terrain.json", "1", "terrain codes"}, check);
}

const Command command{"terrain", "[OPTIONS] [OUT]", "checks the terrain table; with OUT, enciphers it there", terrain};

}  // namespace
}  // namespace pack
