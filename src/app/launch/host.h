// What the server client reads and changes of the game: GM, the save record, the folders.
#pragma once
#include "server/apiHost.h"

namespace engine {
// Only a reference is stored here, so the bare declaration is enough for this header.
class Scene;
}

namespace zmk {

class main;

// Keeps references and owns nothing, so the main and the scene handed in must outlive the host.
// Reference members also mean that one host cannot be assigned to another.
class gameHost final : public apiHost {
public:
  gameHost(main& root, engine::Scene& scene) : main_(root), scene_(scene) {}

  std::string userId() const override;
  std::string apiToken() const override;
  std::string userName() const override;
  int32_t gold() const override;
  uint64_t lastPresent() const override;
  void storeUserIdAndToken(const std::string& apiToken, const std::string& userId) override;
  void setDepositGold(int32_t gold) override;
  std::string language() const override;
  bool worldLists() const override;
  bool specialData() const override;
  int64_t localNow() const override;
  std::string dataFolder() const override;
  std::string cacheFolder() const override;
  std::string dungeonFolder() const override;
  std::string downloadCacheFolder() const override;
  std::string restoreFolder() const override;
  std::string savedRecordText() override;
  // Const, unlike restoreRecord below: a text can be tested without the right to change the
  // record.
  bool canReadRecord(const std::string& text) const override;
  bool restoreRecord(const std::string& text) override;
  void resetRecord() override;
  void log(const std::string& line) override;

private:
  main& main_;
  engine::Scene& scene_;
};

}  // namespace zmk
