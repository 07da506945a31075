// One monster kind: a row of the built-in monster table. Every monster of a kind shares the
// table's row and never writes to it; a talking character owns a row of its own.
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "data/record.h"

namespace zmk {

struct monsterLibrary {
  int32_t id = 0;
  int32_t objectID = 0;  // template "monsters/mon" + objectID, and the kind's specials
  std::string name;
  int32_t maxhp = 0;
  int32_t minAttack = 0;
  int32_t maxAttack = 0;  // exclusive
  int32_t minDefence = 0;
  int32_t maxDefence = 0;  // exclusive
  int32_t blood = 0;       // experience paid at death
  int32_t sortID = 0;
  int32_t floorMin = 0;
  int32_t floorMax = 0;
  int32_t speed = 0;  // dodge value, 0 to 100
  int32_t score = 0;
  int32_t goldRand = 0;
  int32_t minGold = 0;
  int32_t maxGold = 0;
  std::vector<int32_t> item;
  std::vector<int32_t> droprand;
  int32_t moveanime = 0;
  int32_t movetype = 0;
  int32_t moveMethod = 0;
  int32_t attackmethod = 0;
  int32_t Resurrection = 0;
  int32_t searchDistance = 0;  // sight radius in cells
  bool turnWhenAttaked = false;
  float interval = 0.f;   // seconds between two decisions
  float moveSpeed = 0.f;  // seconds per step
  float attackWaitBefore = 0.f;
  float attackWaitAfter = 0.f;
  int32_t sleep = 0;
  int32_t attackRange = 0;   // range-attack reach in cells
  int32_t safeDistance = 0;  // flight distance; fleeRule + d flees only when badly hurt

  static constexpr auto fields() {
    using m = monsterLibrary;
    return std::tuple{field("id", &m::id),
                      field("objectID", &m::objectID),
                      field("name", &m::name),
                      field("maxhp", &m::maxhp),
                      field("minAttack", &m::minAttack),
                      field("maxAttack", &m::maxAttack),
                      field("minDefence", &m::minDefence),
                      field("maxDefence", &m::maxDefence),
                      field("blood", &m::blood),
                      field("sortID", &m::sortID),
                      field("floorMin", &m::floorMin),
                      field("floorMax", &m::floorMax),
                      field("speed", &m::speed),
                      field("score", &m::score),
                      field("goldRand", &m::goldRand),
                      field("minGold", &m::minGold),
                      field("maxGold", &m::maxGold),
                      field("item", &m::item),
                      field("droprand", &m::droprand),
                      field("moveanime", &m::moveanime),
                      field("movetype", &m::movetype),
                      field("moveMethod", &m::moveMethod),
                      field("attackmethod", &m::attackmethod),
                      field("Resurrection", &m::Resurrection),
                      field("searchDistance", &m::searchDistance),
                      field("turnWhenAttaked", &m::turnWhenAttaked),
                      field("interval", &m::interval),
                      field("moveSpeed", &m::moveSpeed),
                      field("attackWaitBefore", &m::attackWaitBefore),
                      field("attackWaitAfter", &m::attackWaitAfter),
                      field("sleep", &m::sleep),
                      field("attackRange", &m::attackRange),
                      field("safeDistance", &m::safeDistance)};
  }
};

// The values of a kind's fields.
namespace moveAnime {
enum : int { slide = 0, hop = 1 };
}
namespace moveType {
enum : int { stand = 0, wander = 1, patrol = 2, watch = 3, pace = 4, standToo = 5, invisible = 6 };
}
namespace moveMethodCode {
enum : int { walker = 0, flyer = 1, passAll = 2 };
}
namespace meleeReach {
enum : int { none = 0, anySide = 1, notBehind = 2, ahead = 3 };
}
// safeDistance at or above this: flee at safeDistance - fleeRule cells, only at 30 % hp or less.
constexpr int fleeRule = 1000;

// The kinds whose objectID carries a special (the template and the behaviour named).
namespace kind {
constexpr int smoke = 2;       // "effects/smokeEffect": the strike leaves a cloud
constexpr int ripple = 3;      // "effects/ripple"
constexpr int archer = 5;      // "effects/arrow"
constexpr int allSeeing = 6;   // sight tests only the radius
constexpr int steadfast = 7;   // no hit flash, no hit shake
constexpr int fireMage = 8;    // "magic/firemagic"
constexpr int shortFuse = 11;  // explodes 1.2 s after the killing blow
constexpr int poison13 = 13;
constexpr int fireCloud = 15;  // "effects/fireEffect": the strike leaves a cloud
constexpr int longFuse = 17;   // explodes 2.5 s after the killing blow
constexpr int snowman = 18;    // melts at once when hit by fire
constexpr int poison19 = 19;
constexpr int poison20 = 20;
constexpr int poison21 = 21;
constexpr int iceMage = 22;  // "magic/icemagic", fires nothing
constexpr int archer2 = 24;  // "effects/arrow", fires nothing
constexpr int poison29 = 29;
constexpr int floater = 30;       // sets off no floor events
constexpr int stoneThrower = 34;  // "effects/stoneball"
constexpr int sleeper = 35;       // starts asleep
constexpr int gunner = 37;        // "effects/bullet"
constexpr int count = 38;         // rows 0 to 37
}  // namespace kind

// The monster table from its stored form: a list of kinds. Nothing when the bytes do not read
// as one.
inline std::optional<std::vector<monsterLibrary>> readMonsterTable(std::span<const uint8_t> plain) {
  return unpack<std::vector<monsterLibrary>>(plain);
}

// The kinds of the built-in table, indexed by a monster event's option 1. The launch fills it
// once from "monster/Japanese" (one table for every language); it lives here rather than in GM
// because GM stands below the record form.
inline std::vector<monsterLibrary> monsterLibraryData;

}  // namespace zmk
