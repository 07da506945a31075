// The rules of the bank's clear rewards and of the server's presents, apart from their
// screens: which rewards are due and claimed, which presents are new, and what claiming or
// receiving does to the save record. Gold goes through the caller's hand-out, so that the
// lifetime counter and the rising label follow the screen's own gold counter.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "data/savedata.h"
#include "server/records.h"

namespace zmk {

namespace clearRewards {

// One row: the distinct dungeons to have cleared, and the reward: gold when 0 or more,
// character body n when -n.
struct row {
  int clears;
  int reward;
};
constexpr int count = 41;
extern const std::array<row, count> table;
constexpr int slot = 10;          // counter slot of the claim marks
constexpr int firstBodyRow = 12;  // the row of body 33, which the tab gives back to its claimer

bool claimed(const savedata& record, int r);
// The lowest row that is unclaimed and reached with `clearCount` clears; none when none is.
std::optional<int> next(const savedata& record, int clearCount);
// The highest reached and unclaimed row, or 0 when none is (what the OK button waits for).
int highestDue(const savedata& record, int clearCount);
// Grants row r once: its gold through `addGold` or its body into the record, then the mark.
// False, changing nothing, when the row is claimed already, out of the table or not reached.
bool claim(savedata& record, int r, int clearCount, const std::function<void(int)>& addGold);
// The body of row 12 follows its mark, in case the record lost the body after the claim.
void restoreBodies(savedata& record);

}  // namespace clearRewards

namespace presents {

constexpr int slot = 11;  // counter slot of the highest present number received
enum kind : int { gold = 0, body = 1, part = 2 };

// The present's number; none for an id that is not a whole decimal number (such a present is
// passed over).
std::optional<uint64_t> number(const present& p);
// The greatest present number of the record, at least 0.
uint64_t greatest(const presentData& record);
// The presents of the record newer than what the record says has been received, in order.
std::vector<present> fresh(const presentData& record, const savedata& save);
// Grants every new present once and advances the received number to the record's greatest.
// A body or part the player owns already, and a part the catalogue lacks (`knownPart` false),
// change nothing but still count as received.
void receive(const presentData& record, savedata& save, const std::function<void(int)>& addGold,
             const std::function<bool(int)>& knownPart);

}  // namespace presents

}  // namespace zmk
