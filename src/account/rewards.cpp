/*
 * Both halves keep their memory in counter slots of the save record: clear rewards as one bit for
 * each row, presents as a single highest number. A grant is followed by its mark, so a repeated
 * call finds nothing left to give.
 */
#include "account/rewards.h"

#include <charconv>

namespace zmk {

namespace clearRewards {

// The row's index is its bit number in the save, so moving or inserting rows would reassign claims
// already stored. The clears rise from row to row, which lets next take the first match and
// highestDue the last.
const std::array<row, count> table{{
    {5, 100},      {10, 200},     {20, 300},     {30, 400},     {50, 1000},    {80, 1000},      {100, 2000},
    {120, 1000},   {150, 1000},   {180, 1000},   {200, 1000},   {230, 1000},   {250, -33},      {280, 1000},
    {300, 1000},   {350, 1000},   {400, 1000},   {450, 1000},   {500, -34},    {550, 1000},     {600, 2500},
    {650, 2500},   {700, 2500},   {750, 2500},   {800, 2500},   {850, 2500},   {900, 5000},     {950, 5000},
    {1000, -35},   {1250, 5000},  {1500, 5000},  {1750, 5000},  {2000, 10000}, {3000, 20000},   {4000, 30000},
    {5000, 40000}, {6000, 50000}, {7000, 60000}, {8000, 70000}, {9000, 80000}, {10000, 100000},
}};

bool claimed(const savedata& record, int r) { return record.checkBitFlag(slot, r); }

std::optional<int> next(const savedata& record, int clearCount) {
  for (int r = 0; r < count; ++r)
    if (!claimed(record, r) && table[static_cast<size_t>(r)].clears <= clearCount) return r;
  return std::nullopt;
}

// With 25 clears and row 0 claimed, rows 1 and 2 are due: next gives 1 and this gives 2. A result
// of 0 can also mean that nothing is due.
int highestDue(const savedata& record, int clearCount) {
  int due = 0;
  for (int r = 0; r < count; ++r)
    if (!claimed(record, r) && table[static_cast<size_t>(r)].clears <= clearCount) due = r;
  return due;
}

bool claim(savedata& record, int r, int clearCount, const std::function<void(int)>& addGold) {
  if (r < 0 || r >= count || claimed(record, r)) return false;
  const row& w = table[static_cast<size_t>(r)];
  if (w.clears > clearCount) return false;
  // Row 12 holds -33, so it grants body 33.
  if (w.reward < 0)
    record.getBody(-w.reward);
  else if (addGold)
    addGold(w.reward);
  record.setBitFlag(slot, r);
  return true;
}

void restoreBodies(savedata& record) {
  if (claimed(record, firstBodyRow)) record.getBody(-table[firstBodyRow].reward);
}

}  // namespace clearRewards

namespace presents {

std::optional<uint64_t> number(const present& p) {
  uint64_t n = 0;
  const char* first = p.id.data();
  const char* last = first + p.id.size();
  auto [end, error] = std::from_chars(first, last, n);
  // "12a" stops before the end and a number too large for 64 bits reports an error; both are
  // refused.
  if (error != std::errc() || end != last || p.id.empty()) return std::nullopt;
  return n;
}

uint64_t greatest(const presentData& record) {
  uint64_t m = 0;
  for (const present& p : record.presentlist)
    if (auto n = number(p); n && *n > m) m = *n;
  return m;
}

std::vector<present> fresh(const presentData& record, const savedata& save) {
  uint64_t received = slot < save.counter.size() ? save.counter[slot] : 0;
  std::vector<present> out;
  for (const present& p : record.presentlist)
    if (auto n = number(p); n && *n > received) out.push_back(p);
  return out;
}

void receive(const presentData& record, savedata& save, const std::function<void(int)>& addGold,
             const std::function<bool(int)>& knownPart) {
  // Without the slot the received number could not be stored, and each call would grant the same
  // presents again.
  if (slot >= save.counter.size()) return;
  for (const present& p : fresh(record, save)) {
    switch (p.kind) {
      case gold:
        if (addGold) addGold(p.data);
        break;
      case body:
        save.getBody(p.data);
        break;
      case part:
        if (!knownPart || knownPart(p.data)) save.getParts(p.data);
        break;
      default:
        break;
    }
  }
  // Raised only after the loop, so the order of the list does not matter: with 7 received,
  // presents 9 and 8 are both granted, then 9 is stored.
  uint64_t m = greatest(record);
  if (m > save.counter[slot]) save.counter.set(slot, m);
}

}  // namespace presents

}  // namespace zmk
