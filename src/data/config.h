// The build's settings: one flat JSON object (config/default.json), of which a second file
// may override the keys it names.
#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "data/cipher.h"

namespace zmk {

// The base file's object with the override file's keys put over it. Nothing, with error set
// to one line naming the file, when a file cannot be read, is not JSON or is not one object.
std::optional<nlohmann::json> loadSettings(const std::string& baseFile, const std::optional<std::string>& overrideFile,
                                           std::string& error);

// The four key texts of the settings. Nothing, with error naming the key, when one is
// missing or is not a text of 32 ASCII characters.
std::optional<cipherKeys> cipherKeysFrom(const nlohmann::json& settings, std::string& error);

}  // namespace zmk
