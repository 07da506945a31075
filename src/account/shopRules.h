// The shop's rules apart from its screen: which catalogue parts each tab sells, how the card
// grid is laid out and linked for the pad, how far it scrolls to a chosen card, and a purchase.
#pragma once
#include <functional>

namespace zmk {

struct parts;
class savedata;

namespace shop {

enum tab : int { terrain = 0, events = 1, bodies = 2 };
constexpr int tabs = 3;
constexpr int firstEventId = 1000;  // parts from here on are sold on the events tab
constexpr int lastBody = 99;        // body templates looked for, from 1

constexpr float cardWidth = 210.f;
constexpr float columnPitch = 228.f;  // the card and the gap
constexpr float partCellHeight = 430.f, partRowPitch = 456.f;
constexpr float bodyCellHeight = 330.f, bodyRowPitch = 356.f;

// Sold on that tab: priced at 1 gold or more, not secret, terrain below id 1000 and events
// from it. Whether the player owns it is the card's business.
bool listed(const parts& p, int tab);

// Cards a row across a grid of that width; at least one.
int columns(float width);

// The pad links of card i of count cards in rows of `columns`: the card above, below, to the
// left and to the right, or -1. A card with no card below it in a full row above the last one
// leads down to the last card.
struct links {
  int up = -1, down = -1, left = -1, right = -1;
};
links padLinks(int i, int count, int columns);

// The grid's vertical position that shows the whole row of a card whose centre stands `y`
// below the grid's top (negative downward), for a view of height `view` over a grid scrolled
// to `at`: the least move, or `at` when the row is in view already.
float scrollFor(float y, float at, float view, float rowPitch, float cellHeight);

// Buys an item of that price: with too little gold nothing changes and the answer is false;
// otherwise `pay` takes the price and `own` records the item.
bool buy(const savedata& record, int price, const std::function<void(int)>& pay, const std::function<void()>& own);

}  // namespace shop
}  // namespace zmk
