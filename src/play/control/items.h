// The player's consumable items and keys for one play, and what a pick-up does to them.
#pragma once

namespace zmk {

// Kinds a pick-up can carry.
namespace itemkind {
constexpr int arrow = 1, bomb = 2, wand = 3, itemBox = 4, key = 5, stepPower = 6, heart = 13, bigHeart = 14;
}

// What a pick-up asks of the rest of the play once the counts are changed.
struct pickUp {
  bool taken = true;       // false only when the item was full: the caller leaves it lying
  bool full = false;       // show "FULL" over the player
  int heal = 0;            // hit points to heal
  bool stepPower = false;  // raise the save record's step power by 1
  bool panel = true;       // show the pick-up panel and refresh the item texts
};

struct playItems {
  int MyItemArrow = 0, MyItemBom = 0, MyItemBox = 0, MyItemWand = 0;
  int key = 0;

  // Applies a pick-up of count items of that kind. A consumable at 256 or more refuses;
  // below that the count is added whole, so the sum may pass 256. No count goes below 0.
  pickUp take(int kind, int count);
  // The count of a consumable kind, or null for other kinds.
  int* countOf(int kind);
};

}  // namespace zmk
