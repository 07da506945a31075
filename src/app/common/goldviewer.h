// A gold counter: the player's gold, or a given number, as nine digits with leading zeros in
// its child text "info". A gain rises above it as a "+N" label.
#pragma once
#include "engine/scene/object.h"

namespace zmk {

class goldviewer : public engine::Component {
public:
  void setMyGold();  // the save record's gold
  void setGold(int gold);
  void setNewGold(int gold);
  // Adds the gain to the save record (through main's getGold when the scene has a main that
  // answers it) and lets the label rise; nothing for 0 or less.
  void addMyGold(int gold);
  // The rising "+N" label alone, for gold the record already holds.
  void riseLabel(int gold);
  // Takes gold from the record, never below 0.
  void reduceGold(int gold);

private:
  void showNumber(long long gold);
};

}  // namespace zmk
