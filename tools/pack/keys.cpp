#include "keys.h"

#include <cstdio>

#include "data/config.h"
#include "engine/system/files.h"

namespace pack {

std::optional<zmk::cipherKeys> readKeys(const std::string& settingsFile,
                                        const std::optional<std::string>& overrideFile) {
  std::string error;
  auto settings = zmk::loadSettings(settingsFile, overrideFile, error);
  auto keys = settings ? zmk::cipherKeysFrom(*settings, error) : std::nullopt;
  if (!keys) std::fprintf(stderr, "%s\n", error.c_str());
  return keys;
}

bool makeOutput(const std::string& folder) {
  if (engine::files::makeDirectories(folder)) return true;
  std::fprintf(stderr, "%s: cannot be made\n", folder.c_str());
  return false;
}

}  // namespace pack
