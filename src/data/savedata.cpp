// The save record's state: flags, owned things, gold and the limits.
#include "data/savedata.h"

#include <algorithm>
#include <charconv>

namespace zmk {

namespace {

// Turns a flag number counted from 1 into a bit index, wrapping out-of-range numbers: with width
// 32, 1 gives 0, 33 gives 0 and 0 gives 31.
int bitOf(int b, int width) { return ((b - 1) % width + width) % width; }

template <class E>
bool contains(const List<E>& list, const E& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Only the first max slots count, so a box of 256 slots with a limit of 120 ignores the rest.
int nonEmptySlots(const std::vector<std::string>& box, int max) {
  auto end = box.begin() + std::min<std::ptrdiff_t>(max, static_cast<std::ptrdiff_t>(box.size()));
  return static_cast<int>(std::count_if(box.begin(), end, [](const std::string& s) { return !s.empty(); }));
}

}  // namespace

savedata savedata::fresh() {
  savedata s;
  s.userId = "";
  s.userName = "";
  s.sword = -1;
  s.shield = -1;
  s.myBoxMax = 16;
  s.publishedBoxMax = 12;
  s.gold = 1000;
  s.nextMineGold = 100;
  s.fillUp();
  return s;
}

void savedata::checkCounter() {
  while (counter.size() < counterSlot::count) counter.add(0);
}

// Only lengthens: longer stored arrays keep their extra elements, and existing values stay.
void savedata::fillUp() {
  swordList.resize(std::max(swordList.size(), equipmentKinds), false);
  shieldList.resize(std::max(shieldList.size(), equipmentKinds), false);
  myBox.resize(std::max(myBox.size(), boxSlots));
  publishedBox.resize(std::max(publishedBox.size(), boxSlots));
  checkCounter();
}

bool savedata::checkFlag(int b) const { return (static_cast<uint32_t>(challengeMode) >> bitOf(b, 32)) & 1u; }

void savedata::setFlag(int b) {
  challengeMode = static_cast<int32_t>(static_cast<uint32_t>(challengeMode) | (1u << bitOf(b, 32)));
}

// A slot past the end reads as false here, and setBitFlag ignores it.
bool savedata::checkBitFlag(size_t slot, int b) const {
  return slot < counter.size() && ((counter[slot] >> bitOf(b, 64)) & 1u);
}

void savedata::setBitFlag(size_t slot, int b) {
  if (slot < counter.size()) counter.set(slot, counter[slot] | (uint64_t{1} << bitOf(b, 64)));
}

// GM::DEBUG reports every part as owned without adding it; getParts checks the list itself, so it
// still records the part.
bool savedata::checkParts(int32_t id) const { return GM::DEBUG || contains(myParts, id); }

void savedata::getParts(int32_t id) {
  if (!contains(myParts, id)) myParts.add(id);
}

bool savedata::checkBody(int32_t id) const { return contains(myBody, id); }

void savedata::getBody(int32_t id) {
  if (!contains(myBody, id)) myBody.add(id);
}

void savedata::getGold(int64_t g) {
  // The counter list may be shorter than twenty, and the next line indexes it unchecked.
  checkCounter();
  // The total takes the full amount even when gold is capped: at 999,999,900, receiving 500 adds
  // 500 here but leaves gold at 999,999,999.
  if (g > 0) counter.set(counterSlot::goldReceived, counter[counterSlot::goldReceived] + static_cast<uint64_t>(g));
  gold = static_cast<int32_t>(std::clamp<int64_t>(int64_t{gold} + g, 0, maxGold));
}

void savedata::reduceGold(int64_t g) {
  // The upper bound rises to the current gold when that is above maxGold, so spending never cuts
  // such a balance down to the cap. Spending 500 from 300 leaves 0.
  gold = static_cast<int32_t>(std::clamp<int64_t>(int64_t{gold} - g, 0, std::max<int64_t>(gold, maxGold)));
}

float savedata::getPlayGoldRate() const {
  static constexpr float byMedal[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f, 0.5f};
  // Reads the global MyData, not this object, so the result is the same for whichever savedata it
  // is called on.
  uint64_t medal = counterSlot::stepMedal < MyData.counter.size() ? MyData.counter[counterSlot::stepMedal] : 0;
  // Level 2 gives 0.8; levels above 5 fall back to the full price.
  return medal < std::size(byMedal) ? byMedal[medal] : 1.0f;
}

std::optional<std::string> savedata::getMyID() const {
  if (userId.size() <= 3) return std::nullopt;
  std::string_view tail = std::string_view(userId).substr(3);
  // std::from_chars accepts no leading plus, so it is removed first; the check after it refuses
  // "+-5".
  if (tail.front() == '+') {
    tail.remove_prefix(1);
    if (tail.empty() || tail.front() == '-') return std::nullopt;
  }
  int32_t number = 0;
  auto [end, error] = std::from_chars(tail.data(), tail.data() + tail.size(), number);
  // Requiring the parse to reach the end refuses trailing characters: "abc0042" gives "42",
  // "abc42x" nothing.
  if (error != std::errc() || end != tail.data() + tail.size()) return std::nullopt;
  return std::to_string(number);
}

int savedata::myBoxCount() const { return nonEmptySlots(myBox, getBoxMax()); }

int savedata::getPublishedBoxCount() const { return nonEmptySlots(publishedBox, getPublishedBoxMax()); }

}  // namespace zmk
