/*
 * Reads the settings text into one JSON object and picks the cipher's key texts out of it.
 * readObject reads both files of loadSettings, whose merged result is what cipherKeysFrom takes.
 * Failure travels as an empty optional with one line in error, so malformed JSON raises no
 * exception.
 */
#include "data/config.h"

#include "engine/system/files.h"

namespace zmk {
namespace {

std::optional<nlohmann::json> readObject(const std::string& file, std::string& error) {
  auto text = engine::files::readText(file, 1u << 20);
  if (!text) {
    error = file + ": cannot be read";
    return std::nullopt;
  }
  auto value = nlohmann::json::parse(*text, nullptr, false);
  if (value.is_discarded() || !value.is_object()) {
    error = file + ": not one JSON object";
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<nlohmann::json> loadSettings(const std::string& baseFile, const std::optional<std::string>& overrideFile,
                                           std::string& error) {
  auto settings = readObject(baseFile, error);
  if (!settings || !overrideFile) return settings;
  auto over = readObject(*overrideFile, error);
  if (!over) return std::nullopt;
  // The merge is shallow: an override's nested object replaces the base's whole, and a name new to
  // the base is added.
  for (auto& [name, value] : over->items()) (*settings)[name] = value;
  return settings;
}

std::optional<cipherKeys> cipherKeysFrom(const nlohmann::json& settings, std::string& error) {
  cipherKeys keys;
  std::pair<const char*, std::string*> wanted[] = {
      {"key", &keys.key}, {"iv", &keys.iv}, {"keyLocal", &keys.keyLocal}, {"ivLocal", &keys.ivLocal}};
  for (auto [name, text] : wanted) {
    auto it = settings.find(name);
    bool ascii = it != settings.end() && it->is_string();
    if (ascii) {
      *text = it->get<std::string>();
      // The length is in bytes. Space passes and DEL does not; bytes from 0x80 up fail whether
      // char is signed or not.
      ascii = text->size() == Crypt::AES::blockBytes &&
              std::all_of(text->begin(), text->end(), [](char c) { return c >= 0x20 && c < 0x7f; });
    }
    if (!ascii) {
      error = fmt::format("setting \"{}\" must be a text of {} ASCII characters", name, Crypt::AES::blockBytes);
      return std::nullopt;
    }
  }
  return keys;
}

}  // namespace zmk
