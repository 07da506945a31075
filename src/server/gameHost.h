// The server client's view of the running game: the player record GM keeps, its storage,
// and GM's folders and languages.
#pragma once
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "server/apiHost.h"

namespace zmk {

class gameHost : public apiHost {
public:
  // The list switches of the settings panel (GM.worlddata, GM.spData).
  bool worlddata = false;
  bool spData = true;
  // Where diagnostic lines go; nowhere unless set.
  std::function<void(const std::string&)> logSink;

  std::string userId() const override;
  std::string apiToken() const override;
  std::string userName() const override;
  int32_t gold() const override;
  uint64_t lastPresent() const override;
  void storeUserIdAndToken(const std::string& apiToken, const std::string& userId) override;
  void setDepositGold(int32_t gold) override;
  std::string language() const override;
  bool worldLists() const override { return worlddata; }
  bool specialData() const override { return spData; }
  int64_t localNow() const override;
  std::string dataFolder() const override;
  std::string cacheFolder() const override;
  std::string dungeonFolder() const override;
  std::string downloadCacheFolder() const override;
  std::string restoreFolder() const override;
  std::string savedRecordText() override;
  bool canReadRecord(const std::string& text) const override;
  bool restoreRecord(const std::string& text) override;
  void resetRecord() override;
  void log(const std::string& line) override;

  // The client's settings: the addresses and token texts of the build's settings object
  // (config/default.json) and GM's flags. Nothing, with error naming the key, when one is
  // missing or a token text is not seven characters.
  static std::optional<apiSettings> settingsFrom(const nlohmann::json& settings, std::string& error);
};

}  // namespace zmk
