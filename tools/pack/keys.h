// The key pairs a command enciphers with, from the build's settings.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/cipher.h"

namespace pack {

// The keys of the settings file, with the override's keys over them when one is given.
// Nothing, with the reason printed, when a key is missing or malformed.
std::optional<zmk::cipherKeys> readKeys(const std::string& settingsFile,
                                        const std::optional<std::string>& overrideFile = std::nullopt);

// Reads a "--config FILE" option, wherever it stands, and puts the other arguments in order
// into rest. A "--config" without a value behind it counts as a plain argument.
std::optional<std::string> readConfigOption(std::span<const std::string_view> arguments,
                                            std::vector<std::string>& rest);

// Sets the cipher's keys from the build's settings, with the override's keys over them;
// false, with the reason printed, when they cannot be read.
bool configureKeys(const std::optional<std::string>& overrideFile);

// Makes the output folder; false, with the reason printed, when it cannot be made.
bool makeOutput(const std::string& folder);

}  // namespace pack
