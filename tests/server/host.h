// A device for the client's tests: a player record in memory, its folders on disk, and the
// running local server.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/net/http.h"
#include "engine/system/files.h"
#include "data/cipher.h"
#include "data/config.h"
#include "data/dungeon.h"
#include "server/apiClient.h"
#include "support.h"

namespace testing::net {

// The build's settings, with the cipher installed for the short forms.
inline const nlohmann::json& buildSettings() {
  static nlohmann::json settings = [] {
    std::string error;
    auto s = zmk::loadSettings(std::string(ZMK_SOURCE_DIR) + "/config/default.json", std::nullopt, error);
    EXPECT_TRUE(s) << error;
    auto keys = zmk::cipherKeysFrom(*s, error);
    EXPECT_TRUE(keys) << error;
    zmk::Crypt::AES::configure(*keys);
    return *s;
  }();
  return settings;
}

inline zmk::apiSettings clientSettings(const std::string& base) {
  const auto& s = buildSettings();
  zmk::apiSettings out;
  out.serverUrlProd = out.serverUrlDev = out.serverUrlLocal = base;
  out.tokenPrefix = s.at("tokenPrefix");
  out.tokenSuffix = s.at("tokenSuffix");
  out.version = 100;
  return out;
}

// One device: its record is a small JSON text, which is also what travels in a transfer.
class device : public zmk::apiHost {
public:
  explicit device(const std::string& name) : root(freshFolder(name)) {
    for (const char* f : {"/zmkdata", "/cache", "/zmkchache"}) engine::files::makeDirectories(root + f);
  }

  std::string root;
  struct {
    std::string userId, apiToken, userName = "";
    int32_t gold = 1000, depositGold = -1;
    uint64_t lastPresent = 0;
    int saves = 0;
  } record;
  std::vector<std::string> lines;
  bool readsRecords = true;  // false: a device whose record form cannot read what arrives

  std::string userId() const override { return record.userId; }
  std::string apiToken() const override { return record.apiToken; }
  std::string userName() const override { return record.userName; }
  int32_t gold() const override { return record.gold; }
  uint64_t lastPresent() const override { return record.lastPresent; }
  void storeUserIdAndToken(const std::string& token, const std::string& id) override {
    record.apiToken = token;
    record.userId = id;
    ++record.saves;
  }
  void setDepositGold(int32_t g) override { record.depositGold = g; }
  std::string language() const override { return "English"; }
  bool worldLists() const override { return false; }
  bool specialData() const override { return true; }
  int64_t clock = static_cast<int64_t>(std::time(nullptr));
  int64_t localNow() const override { return clock; }
  std::string dataFolder() const override { return root; }
  std::string cacheFolder() const override { return root + "/cache"; }
  std::string dungeonFolder() const override { return root + "/zmkdata"; }
  std::string downloadCacheFolder() const override { return root + "/zmkchache"; }
  std::string restoreFolder() const override { return root + "/zmkdata_restore"; }

  std::string savedRecordText() override {
    ++record.saves;
    return nlohmann::json{{"userId", record.userId}, {"userName", record.userName}, {"gold", record.gold}}.dump();
  }
  bool canReadRecord(const std::string& text) const override {
    if (!readsRecords) return false;
    auto j = nlohmann::json::parse(text, nullptr, false);
    return j.is_object() && j.contains("userId");
  }
  bool restoreRecord(const std::string& text) override {
    if (!canReadRecord(text)) return false;
    auto j = nlohmann::json::parse(text);
    record.userId = j["userId"];
    record.userName = j.value("userName", "");
    record.gold = j.value("gold", 1000);
    ++record.saves;
    return true;
  }
  void resetRecord() override {
    record = {};
    ++record.saves;
  }
  void log(const std::string& line) override { lines.push_back(line); }
};

// Writes an own dungeon folder with its four files, as the editor leaves it.
inline std::string writeDungeon(device& d, const std::string& name, const std::string& comment, bool editable) {
  buildSettings();
  zmk::dungeonCard card = zmk::dungeonCard::make(name, comment, 5, 5, 100, "English");
  card.editable = editable;
  card.permit = true;
  zmk::mapDataLocal map = zmk::mapDataLocal::make(card);
  zmk::mapData play = zmk::mapData::make(card);
  std::string folder = d.dungeonFolder() + "/" + card.getName();
  engine::files::makeDirectories(folder);
  auto seal = [](const zmk::bytes& b) { return *zmk::Crypt::AES::EncryptAESLocal(b); };
  EXPECT_TRUE(engine::files::replace(folder + "/card.bin", seal(zmk::pack(card))));
  EXPECT_TRUE(engine::files::replace(folder + "/map.bin", seal(zmk::pack(map))));
  EXPECT_TRUE(engine::files::replace(folder + "/mapData.bin", seal(zmk::pack(play))));
  EXPECT_TRUE(engine::files::replace(folder + "/thumb.png", std::string("\x89PNG\r\n\x1a\n") + name));
  return card.getName();
}

// Every file under a folder, by relative path, with its bytes.
inline std::map<std::string, std::string> snapshot(const std::string& folder) {
  std::map<std::string, std::string> out;
  if (!std::filesystem::exists(folder)) return out;
  for (auto& e : std::filesystem::recursive_directory_iterator(folder))
    if (e.is_regular_file())
      out[std::filesystem::relative(e.path(), folder).string()] = *engine::files::readText(e.path().string());
  return out;
}

// The local server on a free port, with its own data folder. It publishes the official
// dungeons of the folder given, by default none.
class localServer {
public:
  explicit localServer(const std::string& name, std::string officialFolder = {})
      : data(freshFolder(name)),
        official(officialFolder.empty() ? data + "/official" : std::move(officialFolder)),
        port(freePort()) {
    start();
  }
  // Starts the server; when its port was taken meanwhile (it then exits), on another one.
  void start() {
    for (int attempt = 0; attempt < 5; ++attempt, port = freePort()) {
      process = Process({std::string(ZMK_BINARY_DIR) + "/zmk-server", "--data", data, "--port", std::to_string(port),
                         "--official", official});
      bool listening = waitForPort(port, 10.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      if (listening && process.alive()) return;
    }
    ADD_FAILURE() << "the local server did not start";
  }
  void stop() { process.stop(); }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port); }

  std::string data;
  std::string official;
  int port;
  Process process;
};

}  // namespace testing::net
