/*
 * Serves the server client from the global player record MyData and from GM's folders and flags,
 * keeping no copy of either. The getters read them at the moment of the call, so a change to
 * MyData shows at once. restoreRecord and resetRecord replace the record whole and then save it,
 * while setDepositGold changes memory only and leaves saving to others. settingsFrom stands apart:
 * it is static, touches no player data and either fills a complete apiSettings or returns nothing.
 */
#include "server/gameHost.h"

#include "app/global/gm.h"
#include "data/savedata.h"
#include "data/timeUtil.h"

namespace zmk {

namespace {

// Callers append "/" and a name to these folders, so "data//" becomes "data". The size test keeps
// the last character: the root "/" stays "/" instead of turning into an empty path.
std::string withoutSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string gameHost::userId() const { return MyData.userId; }
std::string gameHost::apiToken() const { return MyData.apiToken.value_or(""); }
std::string gameHost::userName() const { return MyData.userName; }
int32_t gameHost::gold() const { return MyData.gold; }

// A record whose counter list is too short to reach this slot reads as 0 instead of indexing past
// its end.
uint64_t gameHost::lastPresent() const {
  return MyData.counter.size() > counterSlot::lastPresent ? MyData.counter[counterSlot::lastPresent] : 0;
}

void gameHost::storeUserIdAndToken(const std::string& apiToken, const std::string& userId) {
  MyData.apiToken = apiToken;
  MyData.userId = userId;
  MyData.save();
}

void gameHost::setDepositGold(int32_t gold) { MyData.depositGold = gold; }
std::string gameHost::language() const { return GM::LANGUAGE; }
int64_t gameHost::localNow() const { return timeUtil::getUnixTime(timeUtil::now()); }
std::string gameHost::dataFolder() const { return withoutSlash(GM::dataFolder); }  // where the databases lie
std::string gameHost::cacheFolder() const { return withoutSlash(GM::temporaryFolder); }
std::string gameHost::dungeonFolder() const { return withoutSlash(GM::getPath()); }
std::string gameHost::downloadCacheFolder() const { return withoutSlash(GM::getCashPath()); }
std::string gameHost::restoreFolder() const { return withoutSlash(GM::getRestorePath()); }

std::string gameHost::savedRecordText() {
  MyData.save(true);
  return MyData.toText().value_or("");
}

bool gameHost::canReadRecord(const std::string& text) const { return savedata::fromText(text).has_value(); }

// The text is parsed in full before MyData is touched, so unreadable text returns false and leaves
// the current record as it was.
bool gameHost::restoreRecord(const std::string& text) {
  auto restored = savedata::fromText(text);
  if (!restored) return false;
  optionalText token = MyData.apiToken;  // this device's token stays
  MyData = std::move(*restored);
  MyData.apiToken = std::move(token);
  MyData.save(true);
  return true;
}

// Unlike restoreRecord, this carries nothing over from the old record, its token included.
void gameHost::resetRecord() {
  MyData = savedata::fresh();
  MyData.save(true);
}

void gameHost::log(const std::string& line) {
  if (logSink) logSink(line);
}

std::optional<apiSettings> gameHost::settingsFrom(const nlohmann::json& settings, std::string& error) {
  apiSettings s;
  struct key {
    const char* name;
    std::string apiSettings::*field;
    size_t length;  // 0: any
  };
  static constexpr key keys[] = {{"tokenPrefix", &apiSettings::tokenPrefix, 7},
                                 {"tokenSuffix", &apiSettings::tokenSuffix, 7},
                                 {"serverUrlProd", &apiSettings::serverUrlProd, 0},
                                 {"serverUrlDev", &apiSettings::serverUrlDev, 0},
                                 {"serverUrlLocal", &apiSettings::serverUrlLocal, 0}};
  for (const key& k : keys) {
    auto it = settings.find(k.name);
    // The order matters: the entry must exist before its type is tested, and be a string before
    // its size is taken. A length of 0 skips the size test, so an empty address passes.
    if (it == settings.end() || !it->is_string() || (k.length && it->get<std::string>().size() != k.length)) {
      error = std::string("the setting ") + k.name + " is missing or malformed";
      return std::nullopt;
    }
    s.*k.field = it->get<std::string>();
  }
  s.debug = GM::DEBUG;
  s.local = GM::LOCAL;
  s.review = GM::CHINESEREVIEW;
  s.version = GM::VERSION;
  return s;
}

}  // namespace zmk
