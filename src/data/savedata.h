// The player's save record: identity on the game server, name, gold, equipment, the slots
// of own and published dungeons, owned parts and bodies, search history, the step track,
// the mine and twenty counters. It lives in the preference store as Base64 text of the
// enciphered stored record.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/global/gm.h"
#include "data/preferenceStore.h"
#include "data/record.h"

namespace zmk {

// What the twenty counter slots count.
namespace counterSlot {
constexpr size_t appStarts = 0, playsStarted = 1, mineTaps = 2, monstersKilled = 3, deaths = 4, clears = 5,
                 bigMinePayouts = 6, mineGold = 7, goldReceived = 8, stepMedal = 9, clearRewards = 10, lastPresent = 11,
                 secondsPlayedToday = 12, playDay = 13, mineDay = 14, mineTapsToday = 15;
constexpr size_t count = 20;
}  // namespace counterSlot

// Flags of challengeMode, numbered from 1.
namespace challengeFlag {
constexpr int staffRollGift = 1, newPlayer = 2, starterParts = 3;
}

class savedata {
public:
  static constexpr int32_t maxGold = 999'999'999;
  static constexpr size_t equipmentKinds = 12;
  static constexpr size_t boxSlots = 256;

  // The record of a new player. The default state is the blank one a reader starts from.
  static savedata fresh();

  // Record state.
  void checkCounter();  // fills the counters up to twenty
  bool checkFlag(int b) const;
  void setFlag(int b);
  bool checkBitFlag(size_t slot, int b) const;
  void setBitFlag(size_t slot, int b);
  bool checkParts(int32_t id) const;
  void getParts(int32_t id);
  bool checkBody(int32_t id) const;
  void getBody(int32_t id);
  void getGold(int64_t g);
  void reduceGold(int64_t g);
  // The price factor of a play from the step medal level of the player's record.
  float getPlayGoldRate() const;
  // The decimal number after the user id's first three characters, without leading
  // zeros. Nothing without a user id or when that tail is not a signed 32-bit number.
  std::optional<std::string> getMyID() const;

  // Limits.
  static constexpr int getFavoritMax() { return 100; }
  static constexpr int getMapmax() { return 25; }
  static constexpr int getMaxEvent() { return GM::MAXEVENT; }
  static constexpr int getBoxMax() { return 120; }
  static constexpr int getPublishedBoxMax() { return 120; }
  int myBoxCount() const;
  int getPublishedBoxCount() const;

  // Storage, through the store given to attach().
  static void attach(preferenceStore* store);
  static std::string getSaveDataKey();
  // Stores the record at once; writes the store to disk when immediately is set or when the
  // last write is more than 5 seconds old. Whether it wrote to disk; false also when the
  // record could not be stored or the disk write failed (the next save tries again).
  bool save(bool immediately = false);
  // The stored record, or a fresh one when none is stored. A stored text that cannot be
  // read is kept under a key of its own (getSaveDataKey() + "_unreadable_" + seconds) and
  // written to disk before the save key is dropped and a fresh record is used.
  static savedata load();
  // The record of a Base64 text from a device transfer; a fresh one when it cannot be read.
  static savedata loadFromString(std::string_view text);
  // The record's stored text, and the record of such a text: nothing when it cannot be
  // deciphered or read.
  std::optional<std::string> toText() const;
  static std::optional<savedata> fromText(std::string_view text);
  // The clock of the flush throttle in seconds (steady real time unless a test sets one).
  static void setClock(std::function<double()> clock);

  // Fields, in writing order.
  optionalText apiToken;
  std::string userId;
  std::string userName;
  int32_t sword = 0;
  int32_t shield = 0;
  std::vector<bool> swordList;
  std::vector<bool> shieldList;
  int32_t challengeMode = 0;
  std::vector<std::string> myBox;
  std::vector<std::string> publishedBox;
  int32_t myBoxMax = 0;
  int32_t publishedBoxMax = 0;
  List<int64_t> cleardDungeon;
  List<int64_t> favoritDungeon;
  List<std::string> serachHistory;
  List<int32_t> myParts;
  int32_t gold = 0;
  int32_t depositGold = 0;
  int32_t liketotal = 0;
  int32_t step = 0;
  int32_t stepPower = 0;
  int64_t minetime = 0;
  int64_t mineRand = 0;
  int32_t nextMineGold = 0;
  int32_t nowBody = 0;
  List<int32_t> myBody;
  List<uint64_t> counter;

  static constexpr auto fields() {
    return std::tuple{field("apiToken", &savedata::apiToken),
                      field("userId", &savedata::userId),
                      field("userName", &savedata::userName),
                      field("sword", &savedata::sword),
                      field("shield", &savedata::shield),
                      field("swordList", &savedata::swordList),
                      field("shieldList", &savedata::shieldList),
                      field("challengeMode", &savedata::challengeMode),
                      field("myBox", &savedata::myBox),
                      field("publishedBox", &savedata::publishedBox),
                      field("myBoxMax", &savedata::myBoxMax),
                      field("publishedBoxMax", &savedata::publishedBoxMax),
                      field("cleardDungeon", &savedata::cleardDungeon),
                      field("favoritDungeon", &savedata::favoritDungeon),
                      field("serachHistory", &savedata::serachHistory),
                      field("myParts", &savedata::myParts),
                      field("gold", &savedata::gold),
                      field("depositGold", &savedata::depositGold),
                      field("liketotal", &savedata::liketotal),
                      field("step", &savedata::step),
                      field("stepPower", &savedata::stepPower),
                      field("minetime", &savedata::minetime),
                      field("mineRand", &savedata::mineRand),
                      field("nextMineGold", &savedata::nextMineGold),
                      field("nowBody", &savedata::nowBody),
                      field("myBody", &savedata::myBody),
                      field("counter", &savedata::counter)};
  }

private:
  // Gives short fixed-length arrays and the counters their full length.
  void fillUp();
};

// Standard Base64 with "=" padding; decoding refuses any other character or length.
namespace base64 {
std::string encode(std::span<const uint8_t> data);
std::optional<bytes> decode(std::string_view text);
}  // namespace base64

// The player's record for the whole run, loaded at start-up.
inline savedata MyData;

}  // namespace zmk
