/*
 * Carries one table from its text to an enciphered file, leaving the table-specific work to the
 * check function the calling command passes in. Checking and the printed row count come first.
 * Only a run with an output folder goes on to the keys, the encryption and the write, so a plain
 * check never opens the config file.
 */
#include "table.h"

#include <cstdio>

#include "engine/system/files.h"
#include "data/cipher.h"
#include "command.h"
#include "keys.h"

namespace pack {

int packTable(std::span<const std::string_view> arguments, const tableCommand& command, const CheckTable& check) {
  std::string table = std::string(defaultContent()) + "/tables/" + std::string(command.defaultTable);
  std::string config = ZMK_SOURCE_DIR "/config/default.json";
  std::optional<std::string> out;
  if (!readOptions(arguments, {{"--table", &table}, {"--config", &config}}, out)) {
    std::fprintf(stderr, "usage: zmk-pack %.*s [--table FILE] [--config FILE] [OUT]\n", int(command.name.size()),
                 command.name.data());
    return 2;
  }
  auto text = engine::files::readText(table);
  if (!text) {
    std::fprintf(stderr, "%s: cannot be read\n", table.c_str());
    return 1;
  }
  std::vector<std::string> problems;
  auto checked = check(*text, table, problems);
  if (!checked) {
    for (const auto& p : problems) std::fprintf(stderr, "%s: %s\n", table.c_str(), p.c_str());
    return 1;
  }
  std::printf("%zu %.*s\n", checked->rows, int(command.rows.size()), command.rows.data());
  if (!out) return 0;

  auto keys = readKeys(config);
  if (!keys || !makeOutput(*out)) return 1;
  auto sealed = zmk::Crypt::AES::EncryptAES(checked->packed, keys->key, keys->iv);
  // With outFile "1" and an output folder "built" the path is "built/1".
  std::string path = *out + "/" + std::string(command.outFile);
  if (!sealed || !engine::files::replace(path, *sealed)) {
    std::fprintf(stderr, "%s: cannot be written\n", path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace pack
