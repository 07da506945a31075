// The events of a compiled dungeon: an event table holds one or more alternative actions,
// of which the first look-up in a play draws one by weight and keeps it for that play.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/handle.h"
#include "data/record.h"

namespace engine {
class Object;
}

namespace zmk {

// The action codes of eventAction::action: the saved id (originalID) of the placed part.
namespace action {
enum : int32_t {
  start = 1,
  monster = 2,
  sign = 3,
  sign2 = 4,
  sparkle = 5,
  flagPreset = 6,
  doorClosed = 9,
  doorOpen = 10,
  block = 11,
  raft = 12,
  ball = 13,
  pitRises = 17,
  needleTrap = 19,
  fallFloor3 = 20,
  shooter = 26,
  npc = 28,
  floorDrops = 30,
  stepSwitch = 34,
  lever = 35,
  bombItem = 37,
  arrowItem = 38,
  wandItem = 39,
  keyItem = 40,
  keyDoor = 41,
  stepFloor = 42,
  shortMessage = 44,
  stairsUp = 49,
  meteorPoint = 51,
  barrel = 52,
  decoration = 65,
  shared = 72,  // one event for every cell that names its table, never copied
  warp = 78,
  heartDrop = 87,
  itemBox = 88,
  goalBumped = 91,
  candle = 118,
  stopPanel = 131,
  skipPanel = 132,
  confusePanel = 133,
  needleBar = 134,
  jumpPanel = 135,
  blackBox = 137,
  turningRaft = 138,
  food = 139,
  lamp = 141,
  colourLamp = 142,
  parity = 143,
  any = 144,
  condenser = 145,
  heart = 146,
  drawbridge = 147,
  gong = 148,
  bonfire = 149,
  gold = 999,
};
}  // namespace action

// One alternative of an event. A copy is member by member: it has its own scalar fields but
// shares the option and message arrays with the record it was copied from.
struct eventAction {
  static constexpr int32_t fullWeight = 10000;

  int32_t pid = 0;                   // id of the owning table, set on the drawn alternative
  int32_t action = 0;                // action code (eventCode)
  int32_t random = 0;                // weight out of fullWeight
  sharedArray<int32_t> option;       // numbers whose meaning depends on the action code
  sharedArray<std::string> message;  // texts of signs, messages and talking characters
  int32_t x = 0, y = 0;
  bool active = false;
  int32_t xy = 0;
  transient<engine::Handle<engine::Object>> eventObj;  // the placed object during a play
  bool nowLock = false;
  int32_t originalEventID = 0;

  // A new alternative owning fresh copies of the numbers and texts, at full weight.
  static eventAction make(int32_t action, std::initializer_list<int32_t> options,
                          std::initializer_list<std::string> messages);
  static eventAction make(int32_t action, const std::vector<int32_t>& options,
                          const std::vector<std::string>& messages);

  void addOtion(int32_t value) { option.push_back(value); }
  // Option slot i, or 0 where the action has no such slot.
  int32_t opt(size_t i) const { return i < option.size() ? option[i] : 0; }
  void addMessage(std::string text) { message.push_back(std::move(text)); }
  eventAction Clone() const { return *this; }

  static constexpr auto fields() {
    return std::tuple{field("pid", &eventAction::pid),
                      field("action", &eventAction::action),
                      field("random", &eventAction::random),
                      field("option", &eventAction::option),
                      field("message", &eventAction::message),
                      field("x", &eventAction::x),
                      field("y", &eventAction::y),
                      field("active", &eventAction::active),
                      field("xy", &eventAction::xy),
                      field("eventObj", &eventAction::eventObj),
                      field("nowLock", &eventAction::nowLock),
                      field("originalEventID", &eventAction::originalEventID)};
  }
};

// One event: its alternatives and the one drawn in this play.
struct eventTable {
  int32_t id = 0;  // number of tables before it in its list, minus one
  List<eventAction> eventActions;
  bool exist = false;
  int32_t selectedEventnum = 0;  // index of the drawn alternative; -1 before the draw
  int32_t selectedAction = 0;

  static eventTable make() {
    eventTable t;
    t.selectedEventnum = -1;
    return t;
  }
  static eventTable make(int32_t id, eventAction first);

  void initialize() {
    selectedEventnum = -1;
    exist = false;
    selectedAction = 0;
  }

  // The drawn alternative, drawing it on the first call. range(lo, hiExclusive) is the
  // play's random generator; a table of one alternative draws nothing. A table read from a
  // file without alternatives has nothing to give: null.
  eventAction* getEventNum(const std::function<int(int, int)>& range);

  static constexpr auto fields() {
    return std::tuple{field("id", &eventTable::id), field("eventActions", &eventTable::eventActions),
                      field("exist", &eventTable::exist), field("selectedEventnum", &eventTable::selectedEventnum),
                      field("selectedAction", &eventTable::selectedAction)};
  }
};

// The play field's flag counters: 550, of which the build clears 0 to 499.
struct dungeonFlags {
  static constexpr int count = 550;
  static constexpr int cleared = 500;
  std::array<int32_t, count> value{};

  void clearForBuild() { std::fill_n(value.begin(), cleared, 0); }
  // True when flag a is a flag (not 0, and one of the counters) and equals b.
  bool checkIF(int32_t a, int32_t b) const { return a > 0 && a < count && value[static_cast<size_t>(a)] == b; }
};

}  // namespace zmk
