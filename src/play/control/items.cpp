#include "play/control/items.h"

#include <algorithm>

#include "app/global/gm.h"

namespace zmk {

int* playItems::countOf(int kind) {
  switch (kind) {
    case itemkind::arrow:
      return &MyItemArrow;
    case itemkind::bomb:
      return &MyItemBom;
    case itemkind::wand:
      return &MyItemWand;
    case itemkind::itemBox:
      return &MyItemBox;
    default:
      return nullptr;
  }
}

pickUp playItems::take(int kind, int count) {
  pickUp result;
  if (int* held = countOf(kind)) {
    if (*held >= GM::MAXCONSUMEITEM) {
      result.taken = false;
      result.full = true;
      result.panel = false;
      return result;
    }
    *held = std::max(*held + count, 0);
    return result;
  }
  switch (kind) {
    case itemkind::key:
      key = std::max(key + count, 0);
      break;
    case itemkind::stepPower:
      result.stepPower = true;
      break;
    case itemkind::heart:
      result.heal = 10, result.panel = false;
      break;
    case itemkind::bigHeart:
      result.heal = 50, result.panel = false;
      break;
    default:
      break;  // shown, with no change of state
  }
  return result;
}

}  // namespace zmk
