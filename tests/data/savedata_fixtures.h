// Preference stores for the save record's tests, and the key texts it is enciphered with.
#pragma once
#include <map>

#include <gtest/gtest.h>

#include "data/cipher.h"
#include "data/config.h"
#include "data/preferenceStore.h"

namespace zmk::testing {

inline void useShippedKeys() {
  std::string error;
  auto settings = loadSettings(ZMK_SOURCE_DIR "/config/default.json", std::nullopt, error);
  ASSERT_TRUE(settings) << error;
  auto keys = cipherKeysFrom(*settings, error);
  ASSERT_TRUE(keys) << error;
  ASSERT_TRUE(Crypt::AES::configure(*keys));
}

// Values in memory; counts the flushes and can be told to fail them.
class memoryStore : public preferenceStore {
public:
  bool has(std::string_view key) const override { return values.count(std::string(key)) > 0; }
  std::string getString(std::string_view key) const override {
    auto it = values.find(std::string(key));
    return it == values.end() ? std::string() : it->second;
  }
  void setString(std::string_view key, std::string value) override { values[std::string(key)] = std::move(value); }
  void setInt(std::string_view key, int value) override { values[std::string(key)] = std::to_string(value); }
  void remove(std::string_view key) override { values.erase(std::string(key)); }
  bool flush() override {
    if (failFlush) return false;
    ++flushes;
    onDisk = values;
    return true;
  }

  std::map<std::string, std::string> values, onDisk;
  int flushes = 0;
  bool failFlush = false;
};

}  // namespace zmk::testing
