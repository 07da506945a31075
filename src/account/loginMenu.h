// The login edition's login window, `loginMenu`: an account id and a password, checked against
// the edition's account table before the title starts. A match picks the account's cache
// folder, its under-age flag and its start gold, reads the save record again and runs the
// start-up steps that wait for the account; the window then reports to the title whether
// the player is in.
//
// The account table is a setting, "loginAccounts": rows of {"id", "salt", "hash",
// "iterations", "underAge", "gold"}, where hash is the PBKDF2-HMAC-SHA-256 of the password
// under the salt (both hex). No password is kept in the clear, and the table ships empty.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/common/uiBase.h"

namespace zmk {

struct loginAccount {
  std::string id;  // one plain folder name: the account's download cache lies under it
  std::vector<unsigned char> salt, hash;
  int iterations = 0;
  bool underAge = false;
  int32_t gold = 0;
};

// The table's rows in order; a row that is not well formed is left out and named in problems.
std::vector<loginAccount> readAccounts(const nlohmann::json& settings, std::vector<std::string>& problems);
// Whether the password gives the account's hash; compared in constant time.
bool passwordMatches(const loginAccount& account, const std::string& password);
// The first account with this id whose password matches; one with the id and another
// password is passed over.
std::optional<size_t> findAccount(const std::vector<loginAccount>& accounts, const std::string& id,
                                  const std::string& password);

// The start-up steps that wait for the login, each from the room that has it.
struct loginHost {
  std::function<void()> titleReady;         // the title's buttons (topPanel.initOk)
  std::function<void()> initializeOrien;    // the stored orientation
  std::function<void()> makeChineseSample;  // the review edition's sample dungeons
  std::function<void()> loadTagList;
  std::function<void()> loadSettings;  // the settings panel's initialize
  std::function<void()> checkLocalFolders;
  std::function<void()> setUserId;
  std::function<void()> resetMenuInput;  // pad hold state cleared, cursor hidden, input locked
};

class loginMenu : public _WINbase {
public:
  loginHost host;
  std::function<void(bool)> savedCallback;
  bool result = false;
  std::vector<loginAccount> accounts;

  void showStart(std::function<void(bool)> callback);
  void clickSend();
  void logedIn(bool underAge);
  void createChineUserFolder();
  void hideStart();

  void awake() override;
  void showDone() override;
  void hideDone() override;
  // Only the send button closes the window: the title waits behind it.
  void update() override { MyUpdate(); }
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  void setText();
};

}  // namespace zmk
