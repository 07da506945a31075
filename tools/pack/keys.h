// The key pairs a command enciphers with, from the build's settings.
#pragma once
#include <optional>
#include <string>

#include "data/cipher.h"

namespace pack {

// The keys of the settings file, with the override's keys over them when one is given.
// Nothing, with the reason printed, when a key is missing or malformed.
std::optional<zmk::cipherKeys> readKeys(const std::string& settingsFile,
                                        const std::optional<std::string>& overrideFile = std::nullopt);

// Makes the output folder; false, with the reason printed, when it cannot be made.
bool makeOutput(const std::string& folder);

}  // namespace pack
