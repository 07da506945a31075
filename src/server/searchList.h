// One page of a dungeon list, as the server sends it and the page cache keeps it.
#pragma once
#include <cstdint>

#include "data/dungeon.h"
#include "data/record.h"

namespace zmk {

struct searchList {
  int32_t currentPage = 0;
  int32_t maxPage = 0;
  List<dungeonCard> cards;    // in display order
  List<extendCard> extCards;  // one per card, same order; empty stringData: nobody cleared it
  int32_t totalCount = 0;     // dungeons in the whole list

  static searchList make(int32_t currentPage, int32_t maxPage, List<dungeonCard> cards,
                         List<extendCard> extCards = {}) {
    searchList s;
    s.currentPage = currentPage;
    s.maxPage = maxPage;
    s.cards = std::move(cards);
    s.extCards = std::move(extCards);
    return s;
  }

  static constexpr auto fields() {
    return std::tuple{field("currentPage", &searchList::currentPage), field("maxPage", &searchList::maxPage),
                      field("cards", &searchList::cards), field("extCards", &searchList::extCards),
                      field("totalCount", &searchList::totalCount)};
  }
};

}  // namespace zmk
