// zmk-pack savedata: writes a player's save record into a data folder's preferences, as the
// game stores it, made from a fresh record and the few fields a JSON file gives. Journeys
// use it to start from a player who already owns some parts.
#include <nlohmann/json.hpp>

#include <cstdio>

#include "app/global/gm.h"
#include "command.h"
#include "data/savedata.h"
#include "engine/system/files.h"
#include "engine/system/preferences.h"
#include "keys.h"

namespace pack {
namespace {

constexpr const char* preferencesFile = "preferences.json";

// The fields a record file may give: "myParts" (part ids the player owns) and "gold".
bool apply(const nlohmann::json& given, zmk::savedata& record, std::string& error) {
  if (!given.is_object()) return error = "the record is not a JSON object", false;
  for (const auto& [key, value] : given.items()) {
    if (key == "myParts" && value.is_array()) {
      for (const auto& id : value) {
        if (!id.is_number_integer()) return error = "myParts holds a part id that is not a whole number", false;
        record.getParts(id.get<int32_t>());
      }
    } else if (key == "gold" && value.is_number_integer()) {
      record.gold = value.get<int32_t>();
    } else {
      return error = "the field \"" + key + "\" is not one a record file may give", false;
    }
  }
  return true;
}

int savedata(std::span<const std::string_view> arguments) {
  std::optional<std::string> configFile;
  std::vector<std::string> rest;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--config" && i + 1 < arguments.size())
      configFile = std::string(arguments[++i]);
    else
      rest.emplace_back(arguments[i]);
  }
  if (rest.size() != 2) {
    std::fprintf(stderr, "usage: zmk-pack savedata [--config FILE] DATA RECORD\n");
    return 2;
  }
  auto keys = readKeys(ZMK_SOURCE_DIR "/config/default.json", configFile);
  if (!keys || !zmk::Crypt::AES::configure(*keys)) return 1;
  auto text = engine::files::readText(rest[1], 1u << 16);
  if (!text) {
    std::fprintf(stderr, "%s: cannot be read\n", rest[1].c_str());
    return 1;
  }
  nlohmann::json given = nlohmann::json::parse(*text, nullptr, false);
  zmk::savedata record = zmk::savedata::fresh();
  std::string error;
  if (given.is_discarded() || !apply(given, record, error)) {
    std::fprintf(stderr, "%s: %s\n", rest[1].c_str(), given.is_discarded() ? "not JSON" : error.c_str());
    return 1;
  }
  zmk::GM::setFolders(rest[0]);
  if (!makeOutput(zmk::GM::getSavePath())) return 1;
  engine::Preferences store(zmk::GM::getSavePath() + preferencesFile);
  zmk::preferencesOf<engine::Preferences> preferences(store);
  zmk::savedata::attach(&preferences);
  bool saved = record.save(true);
  zmk::savedata::attach(nullptr);
  if (!saved) {
    std::fprintf(stderr, "%s: the record cannot be written\n", rest[0].c_str());
    return 1;
  }
  return 0;
}

const Command command{"savedata", "[--config FILE] DATA RECORD", "writes a save record from a few fields", savedata};

}  // namespace
}  // namespace pack
