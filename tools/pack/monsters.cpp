// zmk-pack monsters [--table FILE] [--config FILE] [OUT]: checks the monster table and with OUT
// writes its built-in enciphered form to OUT/Japanese (one table serves every language).
#include "data/record.h"
#include "play/objects/monsters/monsterTable.h"
#include "command.h"
#include "table.h"

namespace pack {
namespace {

int monsters(std::span<const std::string_view> arguments) {
  return packTable(arguments, {"monsters", "monster.json", "Japanese", "monster kinds"},
                   [](const std::string& text, const std::string&,
                      std::vector<std::string>& problems) -> std::optional<checkedTable> {
                     auto table = zmk::parseMonsterTable(text, problems);
                     if (!problems.empty()) return std::nullopt;
                     return checkedTable{zmk::pack(table), table.size()};
                   });
}

const Command command{"monsters", "[OPTIONS] [OUT]", "checks the monster table; with OUT, enciphers it there",
                      monsters};

}  // namespace
}  // namespace pack
