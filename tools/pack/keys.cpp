/*
 * Turns the build's settings, with an optional override file, into the cipher's keys. A command
 * passes what readConfigOption finds to configureKeys, which installs the keys readKeys returns.
 */
#include "keys.h"

#include <cstdio>

#include "engine/system/files.h"
#include "data/config.h"

namespace pack {

std::optional<zmk::cipherKeys> readKeys(const std::string& settingsFile,
                                        const std::optional<std::string>& overrideFile) {
  std::string error;
  auto settings = zmk::loadSettings(settingsFile, overrideFile, error);
  // Runs only when the settings loaded, so error still holds the message of the step that failed.
  auto keys = settings ? zmk::cipherKeysFrom(*settings, error) : std::nullopt;
  if (!keys) std::fprintf(stderr, "%s\n", error.c_str());
  return keys;
}

std::optional<std::string> readConfigOption(std::span<const std::string_view> arguments,
                                            std::vector<std::string>& rest) {
  std::optional<std::string> configFile;
  for (size_t i = 0; i < arguments.size(); ++i) {
    // A later --config replaces an earlier one: "--config a x --config b" gives b and leaves x in
    // rest.
    if (arguments[i] == "--config" && i + 1 < arguments.size())
      configFile = std::string(arguments[++i]);
    else
      rest.emplace_back(arguments[i]);
  }
  return configFile;
}

bool configureKeys(const std::optional<std::string>& overrideFile) {
  auto keys = readKeys(ZMK_SOURCE_DIR "/config/default.json", overrideFile);
  return keys && zmk::Crypt::AES::configure(*keys);
}

bool makeOutput(const std::string& folder) {
  if (engine::files::makeDirectories(folder)) return true;
  std::fprintf(stderr, "%s: cannot be made\n", folder.c_str());
  return false;
}

}  // namespace pack
