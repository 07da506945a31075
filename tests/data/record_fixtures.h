// What the record, cipher and dungeon tests share: hex, the known answers, and the
// two records the known answers hold.
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/system/files.h"
#include "data/cipher.h"
#include "data/config.h"
#include "data/dungeon.h"

namespace zmk::testing {

inline std::vector<uint8_t> fromHex(std::string_view hex) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    out.push_back(static_cast<uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  return out;
}

inline std::string toHex(std::span<const uint8_t> data) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (uint8_t b : data) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// Installs the shipped key texts.
inline void useDefaultKeys() {
  std::string error;
  auto settings = loadSettings(ZMK_SOURCE_DIR "/config/default.json", std::nullopt, error);
  if (!settings) throw std::runtime_error(error);
  auto keys = cipherKeysFrom(*settings, error);
  if (!keys || !Crypt::AES::configure(*keys)) throw std::runtime_error(error);
}

inline const nlohmann::json& knownAnswers() {
  static const nlohmann::json answers =
      nlohmann::json::parse(*engine::files::readText(ZMK_SOURCE_DIR "/tests/data/record_vectors.json"));
  return answers;
}

inline const nlohmann::json& knownCase(std::string_view name) {
  for (const auto& c : knownAnswers()["cases"])
    if (c["name"] == name) return c;
  throw std::runtime_error("no known answer named " + std::string(name));
}

// The card of the known answers: a 5 x 5 dungeon made at local time 1,600,000,000.
inline dungeonCard knownCard() {
  dungeonCard c = dungeonCard::make("Lever 試練", "", 5, 5, 1, "English");
  c.dateMake = c.dateModify = 1600000000;
  c.prefix = "AbCdE";
  return c;
}

// Its editor map: a wall down column 2 with a door at (2, 2), the start at (0, 2), the goal
// at (4, 2) and a lever at (0, 0) linked to the door.
inline mapDataLocal knownMap() {
  mapDataLocal m = mapDataLocal::make(knownCard());
  m.dateModify = 1600000000;
  for (auto& cell : m.mapchip) cell = 2;
  for (int y : {0, 1, 3, 4}) m.mapchip[static_cast<size_t>(2 + y * 5)] = 3;
  m.eventData.add(localEvent::make(1100, 0, 2, 3, 0, 10, 2, 1, false, false, 0));
  m.eventData.add(localEvent::make(1101, 4, 2, 0, 0, 14, 0, 49, false, false, 0));
  m.eventData.add(localEvent::make(1004, 2, 2, 1, 0, 12, 0, 9, true, true, 0));
  localEvent lever = localEvent::make(1001, 0, 0, 0, 0, 0, 0, 35, true, false, 0);
  localEvent stub;
  stub.id = 1004;
  stub.mapid = 12;
  lever.linkTarget = stub;
  m.eventData.add(lever);
  return m;
}

}  // namespace zmk::testing
