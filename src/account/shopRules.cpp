/*
 * Works out the shop's catalogue filter, grid layout, pad links, scroll target and purchase as
 * plain functions that keep no state of their own.
 */
#include "account/shopRules.h"

#include <algorithm>
#include <cmath>

#include "data/catalogue.h"
#include "data/savedata.h"

namespace zmk::shop {

bool listed(const parts& p, int tab) {
  if (p.getPrice() < 1 || p.secret) return false;
  if (tab == terrain) return p.id < firstEventId;
  if (tab == events) return p.id >= firstEventId;
  return false;
}

int columns(float width) { return std::max(1, static_cast<int>(width / columnPitch)); }

links padLinks(int i, int count, int columns) {
  links l;
  if (i < 0 || i >= count || columns < 1) return l;
  int row = i / columns, column = i % columns;
  int lastRow = (count + columns - 1) / columns - 1;
  if (row != 0) l.up = i - columns;
  // With 7 cards in 3 columns, card 5 has nothing at index 8, so down leads to card 6.
  if (row != lastRow) l.down = i + columns < count ? i + columns : count - 1;
  if (column != 0) l.left = i - 1;
  if (column != columns - 1 && i != count - 1) l.right = i + 1;
  return l;
}

float scrollFor(float y, float at, float view, float rowPitch, float cellHeight) {
  // Row 0 is centred half a cell below the top. A part card at -671 is in row 1, spanning 456 to
  // 912; a view of 800 at 0 moves to 112.
  float row = std::trunc((-cellHeight / 2.f - y) / rowPitch);
  float top = row * rowPitch, bottom = top + rowPitch;
  if (bottom > at + view) return bottom - view;
  if (top < at) return top;
  return at;
}

bool buy(const savedata& record, int price, const std::function<void(int)>& pay, const std::function<void()>& own) {
  if (record.gold < price) return false;
  if (pay) pay(price);
  if (own) own();
  return true;
}

}  // namespace zmk::shop
