// The records that the game server's replies carry, in the stored record form. Field names
// are the keys on the wire, exactly as written.
#pragma once
#include <cstdint>
#include <string>

#include "data/record.h"

namespace zmk {

// The earnings of one published dungeon.
struct depositInner {
  int64_t dungeon_id = 0;
  std::string title;
  int32_t clearCount = 0, deathCount = 0, forkCount = 0;
  int32_t clearTotalGold = 0, deathTotalGold = 0, forkTotalGold = 0;
  int32_t playTicket = 0;
  static constexpr auto fields() {
    return std::tuple{
        field("dungeon_id", &depositInner::dungeon_id),         field("title", &depositInner::title),
        field("clearCount", &depositInner::clearCount),         field("deathCount", &depositInner::deathCount),
        field("forkCount", &depositInner::forkCount),           field("clearTotalGold", &depositInner::clearTotalGold),
        field("deathTotalGold", &depositInner::deathTotalGold), field("forkTotalGold", &depositInner::forkTotalGold),
        field("playTicket", &depositInner::playTicket)};
  }
};

// The player's earnings: the bank balance and where it came from.
struct deposit {
  int32_t totalGold = 0;
  int32_t totalPlayTicket = 0;
  int64_t lastId = 0;  // newest earnings entry covered; sent back when withdrawing
  List<depositInner> depositList;
  static constexpr auto fields() {
    return std::tuple{field("totalGold", &deposit::totalGold), field("totalPlayTicket", &deposit::totalPlayTicket),
                      field("lastId", &deposit::lastId), field("depositList", &deposit::depositList)};
  }
};

// One row of a ranking. userID is the bare number of the user id.
struct rankdata {
  int32_t rank = 0;
  std::string name;
  std::string userID;
  int32_t score = 0;
  static constexpr auto fields() {
    return std::tuple{field("rank", &rankdata::rank), field("name", &rankdata::name),
                      field("userID", &rankdata::userID), field("score", &rankdata::score)};
  }
};

// One ranking, with the player's own place and score.
struct ranking {
  int32_t myRank = 0;
  int32_t score = 0;
  List<rankdata> ranklist;
  static ranking make(int32_t myRank, int32_t score) {
    ranking r;
    r.myRank = myRank;
    r.score = score;
    return r;
  }
  static constexpr auto fields() {
    return std::tuple{field("myRank", &ranking::myRank), field("score", &ranking::score),
                      field("ranklist", &ranking::ranklist)};
  }
};

// One first clearer of a dungeon; playTime in hundredths of a second.
struct firster {
  std::string name;
  std::string userID;
  int32_t playTime = 0;
  static constexpr auto fields() {
    return std::tuple{field("name", &firster::name), field("userID", &firster::userID),
                      field("playTime", &firster::playTime)};
  }
};

// One news item; pages of text are separated by "|".
struct news {
  bool onetime = false;  // shown once, remembered by id
  int32_t id = 0;
  std::string text;
  int64_t date = 0;
  static constexpr auto fields() {
    return std::tuple{field("onetime", &news::onetime), field("id", &news::id), field("text", &news::text),
                      field("date", &news::date)};
  }
};

// One present: kind 0 gold, 1 character body, 2 map part; data is the amount, body or part.
struct present {
  std::string id;  // decimal; newer presents have greater numbers
  int32_t kind = 0;
  int32_t data = 0;
  int32_t option = 0;
  static present make(std::string id, int32_t kind, int32_t data) {
    present p;
    p.id = std::move(id);
    p.kind = kind;
    p.data = data;
    return p;
  }
  static constexpr auto fields() {
    return std::tuple{field("id", &present::id), field("kind", &present::kind), field("data", &present::data),
                      field("option", &present::option)};
  }
};

// One presents record: its presents and the text shown above them.
struct presentData {
  List<present> presentlist;
  std::string description;
  static constexpr auto fields() {
    return std::tuple{field("presentlist", &presentData::presentlist), field("description", &presentData::description)};
  }
};

// A grave message left in a dungeon: its text, its cell and the gold lying there.
struct dyingMessageData {
  std::string message;
  int32_t x = 0, y = 0;
  int32_t gold = 0;
  static dyingMessageData make(std::string message, int32_t x, int32_t y) {
    dyingMessageData d;
    d.message = std::move(message);
    d.x = x;
    d.y = y;
    return d;
  }
  static constexpr auto fields() {
    return std::tuple{field("message", &dyingMessageData::message), field("x", &dyingMessageData::x),
                      field("y", &dyingMessageData::y), field("gold", &dyingMessageData::gold)};
  }
};

}  // namespace zmk
