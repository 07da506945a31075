/*
 * Answers a host interface from the game's global state: the player record MyData, the settings
 * and paths of GM, and the scene's clock. Most methods only read. Those that replace the record or
 * its login data change MyData first and then save it through main_, so the saved record follows
 * the one in memory.
 */
#include "app/launch/host.h"

#include "app/global/gm.h"
#include "app/launch/main.h"
#include "data/savedata.h"
#include "engine/scene/scene.h"

namespace zmk {
namespace {

// Removes one trailing slash at most: "a/b/" becomes "a/b", and "/" becomes empty. The empty test
// must come first, as back() needs a character.
std::string withoutSlash(std::string path) {
  if (!path.empty() && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

std::string gameHost::userId() const { return MyData.userId; }
std::string gameHost::apiToken() const { return MyData.apiToken.value_or(""); }
std::string gameHost::userName() const { return MyData.userName; }
int32_t gameHost::gold() const { return MyData.gold; }
uint64_t gameHost::lastPresent() const {
  // The size is checked first because a record may hold fewer counters than this slot needs; it
  // then reads as 0.
  return MyData.counter.size() > counterSlot::lastPresent ? MyData.counter[counterSlot::lastPresent] : 0;
}

void gameHost::storeUserIdAndToken(const std::string& token, const std::string& id) {
  MyData.apiToken = token;
  MyData.userId = id;
  main_.saveMydata();
}

// Changes the record in memory only; no save is made here.
void gameHost::setDepositGold(int32_t gold) { MyData.depositGold = gold; }
std::string gameHost::language() const { return GM::LANGUAGE; }
bool gameHost::worldLists() const { return GM::worlddata; }
bool gameHost::specialData() const { return GM::spData; }
int64_t gameHost::localNow() const { return scene_.clock().now(); }
std::string gameHost::dataFolder() const { return GM::dataFolder; }
std::string gameHost::cacheFolder() const { return GM::temporaryFolder; }
std::string gameHost::dungeonFolder() const { return withoutSlash(GM::getPath()); }
std::string gameHost::downloadCacheFolder() const { return withoutSlash(GM::getCashPath()); }
std::string gameHost::restoreFolder() const { return withoutSlash(GM::getRestorePath()); }

std::string gameHost::savedRecordText() {
  main_.saveMydata(true);
  // A record that cannot be turned into text gives an empty string, so callers should test for
  // that.
  return MyData.toText().value_or("");
}

bool gameHost::canReadRecord(const std::string& text) const { return savedata::fromText(text).has_value(); }

bool gameHost::restoreRecord(const std::string& text) {
  auto read = savedata::fromText(text);
  // Parsing finishes before MyData is touched, so an unreadable text leaves the current record as
  // it was.
  if (!read) return false;
  // The assignment below replaces the whole record, so the current token is copied out first and
  // put back after. The user id, by contrast, comes from the restored text.
  optionalText token = MyData.apiToken;
  MyData = std::move(*read);
  MyData.apiToken = token;
  main_.saveMydata(true);
  return true;
}

void gameHost::resetRecord() {
  // Unlike restoreRecord, this carries nothing over, the token included.
  MyData = savedata::fresh();
  main_.saveMydata(true);
}

void gameHost::log(const std::string&) {}  // diagnostics are discarded

}  // namespace zmk
