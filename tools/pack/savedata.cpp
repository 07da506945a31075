// zmk-pack savedata: writes a player's save record into a data folder's preferences, as the
// game stores it, made from a fresh record and the few fields a JSON file gives. Journeys
// use it to start from a player who already owns some parts.
#include "data/savedata.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/system/files.h"
#include "engine/system/preferences.h"
#include "app/global/gm.h"
#include "command.h"
#include "keys.h"

namespace pack {
namespace {

constexpr const char* preferencesFile = "preferences.json";

// Owned swords or shields by their numbers, 0 to 11.
bool own(const nlohmann::json& numbers, std::vector<bool>& list, const std::string& key, std::string& error) {
  for (const auto& n : numbers) {
    if (!n.is_number_integer() || n.get<int64_t>() < 0 || n.get<int64_t>() >= static_cast<int64_t>(list.size()))
      return error = key + " holds a number that is not one of 0 to " + std::to_string(list.size() - 1), false;
    list[n.get<size_t>()] = true;
  }
  return true;
}

// The fields a record file may give: "myParts" (part ids the player owns), "gold",
// "myBody" (body numbers owned), "swordList" and "shieldList" (the numbers of the swords and
// shields owned), what is worn: "nowBody", "sword" and "shield" (-1 for none), the steps
// walked on the step track, "step", and the step power still to walk off, "stepPower".
bool apply(const nlohmann::json& given, zmk::savedata& record, std::string& error) {
  if (!given.is_object()) return error = "the record is not a JSON object", false;
  for (const auto& [key, value] : given.items()) {
    if ((key == "myParts" || key == "myBody") && value.is_array()) {
      for (const auto& id : value) {
        if (!id.is_number_integer()) return error = key + " holds a number that is not a whole number", false;
        if (key == "myParts")
          record.getParts(id.get<int32_t>());
        else
          record.getBody(id.get<int32_t>());
      }
    } else if ((key == "swordList" || key == "shieldList") && value.is_array()) {
      if (!own(value, key == "swordList" ? record.swordList : record.shieldList, key, error)) return false;
    } else if ((key == "gold" || key == "nowBody" || key == "sword" || key == "shield" || key == "step" ||
                key == "stepPower") &&
               value.is_number_integer()) {
      int32_t v = value.get<int32_t>();
      if (key == "gold") record.gold = v;
      if (key == "step") record.step = v;
      if (key == "stepPower") record.stepPower = v;
      if (key == "nowBody") record.nowBody = v;
      if (key == "sword") record.sword = v;
      if (key == "shield") record.shield = v;
    } else {
      return error = "the field \"" + key + "\" is not one a record file may give", false;
    }
  }
  return true;
}

int savedata(std::span<const std::string_view> arguments) {
  std::vector<std::string> rest;
  std::optional<std::string> configFile = readConfigOption(arguments, rest);
  if (rest.size() != 2) {
    std::fprintf(stderr, "usage: zmk-pack savedata [--config FILE] DATA RECORD\n");
    return 2;
  }
  if (!configureKeys(configFile)) return 1;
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
