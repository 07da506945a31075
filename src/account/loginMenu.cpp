/*
 * Reads the account table, checks a typed id and password against it and logs the player in.
 * readAccounts turns the settings into accounts; clickSend passes the two fields to findAccount
 * and, on a match, runs logedIn, which points the game at the account's folder, loads its record
 * and calls the host's start-up steps in a fixed order. The window closes after a refused login
 * too. hideDone then hands result to the callback given to showStart, so the caller learns of
 * success or refusal only once the window is gone.
 */
#include "account/loginMenu.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include "engine/system/files.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "data/timeUtil.h"
#include "app/common/services.h"
#include "maker/screenParts.h"

namespace zmk {
namespace {

constexpr const char* idField = "infobox/id";
constexpr const char* passField = "infobox/pass";
constexpr size_t saltBytesMin = 8, hashBytes = 32;
constexpr int iterationsMin = 1000;

// Two digits make a byte, in either case: "4f" gives 4 * 16 + 15 = 79. An odd length or any other
// character gives nothing, while an empty text gives an empty list, which the size checks in
// readAccount turn down.
std::optional<std::vector<unsigned char>> fromHex(const std::string& text) {
  if (text.size() % 2 != 0) return std::nullopt;
  std::vector<unsigned char> out;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (size_t i = 0; i < text.size(); i += 2) {
    int hi = digit(text[i]), lo = digit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<unsigned char>(hi * 16 + lo));
  }
  return out;
}

std::optional<loginAccount> readAccount(const nlohmann::json& row, std::string& problem) {
  if (!row.is_object()) {
    problem = "is not an object";
    return std::nullopt;
  }
  loginAccount a;
  // A missing key and a value that is not a string both read as empty, so salt and hash then fail
  // their length checks.
  auto text = [&](const char* key) -> std::string {
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  a.id = text("id");
  // The id names a folder: one plain name, nothing that climbs out of the data folder.
  if (!engine::files::isPlainName(a.id) || a.id.find_first_of(":*?\"<>|") != std::string::npos) {
    problem = "has no id that is a plain folder name";
    return std::nullopt;
  }
  auto salt = fromHex(text("salt"));
  auto hash = fromHex(text("hash"));
  if (!salt || salt->size() < saltBytesMin || !hash || hash->size() != hashBytes) {
    problem = "needs a hex salt of at least 8 bytes and a hex hash of 32";
    return std::nullopt;
  }
  a.salt = std::move(*salt);
  a.hash = std::move(*hash);
  auto iterations = row.find("iterations");
  // Compared as 64 bits before it is narrowed to int below, so a large number is refused and not
  // cut down to one that fits.
  if (iterations == row.end() || !iterations->is_number_integer() || iterations->get<int64_t>() < iterationsMin ||
      iterations->get<int64_t>() > INT32_MAX) {
    problem = "needs at least 1000 iterations";
    return std::nullopt;
  }
  a.iterations = iterations->get<int>();
  auto underAge = row.find("underAge");
  a.underAge = underAge != row.end() && underAge->is_boolean() && underAge->get<bool>();
  auto gold = row.find("gold");
  if (gold == row.end() || !gold->is_number_integer() || gold->get<int64_t>() < 0 ||
      gold->get<int64_t>() > savedata::maxGold) {
    problem = "needs a start gold from 0 to 999999999";
    return std::nullopt;
  }
  a.gold = gold->get<int32_t>();
  return a;
}

}  // namespace

std::vector<loginAccount> readAccounts(const nlohmann::json& settings, std::vector<std::string>& problems) {
  std::vector<loginAccount> out;
  auto table = settings.find("loginAccounts");
  if (table == settings.end()) return out;
  if (!table->is_array()) {
    problems.push_back("loginAccounts is not a list");
    return out;
  }
  // A bad row does not stop the rest. Problems count rows from 1, whereas the index from
  // findAccount counts the accepted accounts from 0.
  for (size_t i = 0; i < table->size(); ++i) {
    std::string problem;
    if (auto a = readAccount((*table)[i], problem))
      out.push_back(std::move(*a));
    else
      problems.push_back("loginAccounts row " + std::to_string(i + 1) + " " + problem);
  }
  return out;
}

bool passwordMatches(const loginAccount& account, const std::string& password) {
  std::vector<unsigned char> derived(account.hash.size());
  // An account without a hash is turned down first: comparing zero bytes would count as equal and
  // let every password in. PKCS5_PBKDF2_HMAC returns 1 on success, and any other result is a
  // refusal as well.
  if (derived.empty() || PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), account.salt.data(),
                                           static_cast<int>(account.salt.size()), account.iterations, EVP_sha256(),
                                           static_cast<int>(derived.size()), derived.data()) != 1)
    return false;
  return CRYPTO_memcmp(derived.data(), account.hash.data(), derived.size()) == 0;
}

std::optional<size_t> findAccount(const std::vector<loginAccount>& accounts, const std::string& id,
                                  const std::string& password) {
  // The id is compared first, so the costly derivation runs only for rows with that id.
  for (size_t i = 0; i < accounts.size(); ++i)
    if (accounts[i].id == id && passwordMatches(accounts[i], password)) return i;
  return std::nullopt;
}

void loginMenu::awake() {
  makerUi::bindClick(object(), "infobox/send", [this] { clickSend(); });
  object().setActive(false);
}

void loginMenu::setText() {
  engine::Object& o = object();
  makerUi::setText(o, "infobox/title", GM::text(msg::loginTitle));
  makerUi::setText(o, "infobox/hint", GM::text(msg::loginHint));
  makerUi::setText(o, "infobox/id/placeholder", GM::text(msg::loginAccount));
  makerUi::setText(o, "infobox/pass/placeholder", GM::text(msg::passwordPrompt));
  makerUi::setText(o, "infobox/send/Text", GM::text(msg::loginSend));
}

void loginMenu::showStart(std::function<void(bool)> callback) {
  savedCallback = std::move(callback);
  // Cleared for each showing; here only logedIn sets it, so a refused login reports false.
  result = false;
  // A refused password is typed again; the account stays.
  makerUi::setFieldText(object(), passField, "");
  setText();
  show();
}

void loginMenu::showDone() {
  _WINbase::showDone();
  if (host.resetMenuInput) host.resetMenuInput();
}

void loginMenu::clickSend() {
  if (!nowshow || GM::transitLock) return;
  std::string id = makerUi::fieldText(object(), idField);
  std::string password = makerUi::fieldText(object(), passField);
  if (auto match = findAccount(accounts, id, password)) {
    const loginAccount& account = accounts[*match];
    // Has to run before the gold is set, because logedIn replaces MyData with the loaded record.
    logedIn(account.underAge);
    // Every login starts the account from its own gold.
    MyData.gold = account.gold;
  }
  hideStart();
}

void loginMenu::logedIn(bool underAge) {
  GM::USERFOLDER = makerUi::fieldText(object(), idField);
  GM::UNDERAGE = underAge;
  createChineUserFolder();
  MyData = savedata::load();
  MyData.checkCounter();
  // The review edition's samples take slots of the published box, so they come once the record
  // that the login reads is in place.
  if (GM::CHINESEREVIEW && host.makeChineseSample) host.makeChineseSample();
  // Any change of day, back as well as forward, starts the play time from 0: with 20000 stored and
  // 20001 today, the day becomes 20001 and the seconds are zeroed; a second login on 20001 leaves
  // them.
  int64_t today = timeUtil::getDays(timeUtil::now());
  if (static_cast<int64_t>(MyData.counter[counterSlot::playDay]) != today) {
    MyData.counter.set(counterSlot::playDay, static_cast<uint64_t>(today));
    MyData.counter.set(counterSlot::secondsPlayedToday, 0);
  }
  if (host.loadTagList) host.loadTagList();
  // The orientation stays as the launch set it: the screens are laid out for it.
  if (host.loadSettings) host.loadSettings();
  MyData.counter.set(counterSlot::appStarts, MyData.counter[counterSlot::appStarts] + 1);
  if (host.checkLocalFolders) host.checkLocalFolders();
  if (MyData.userId.empty() && host.setUserId) host.setUserId();
  result = true;
}

void loginMenu::createChineUserFolder() {
  engine::files::makeDirectories(GM::getPath());
  engine::files::makeDirectories(GM::getCashPath());
  if (host.titleReady) host.titleReady();
  if (host.initializeOrien) host.initializeOrien();
  // Ends unlocked whatever the two host steps above did to the lock.
  GM::transitLock = false;
}

void loginMenu::hideStart() {
  if (host.resetMenuInput) host.resetMenuInput();
  hide();
}

void loginMenu::hideDone() {
  _WINbase::hideDone();
  // The member is emptied before the call, so done may open the window again with a new callback
  // and not have it wiped afterwards.
  if (auto done = std::move(savedCallback)) {
    savedCallback = nullptr;
    done(result);
  }
}

bool loginMenu::receive(std::string_view name, const engine::MessageArg& arg) {
  static const engine::Messages<loginMenu> table{
      {"clickSend", &loginMenu::clickSend},
  };
  return table.call(*this, name, arg) || _WINbase::receive(name, arg);
}

}  // namespace zmk
