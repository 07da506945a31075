// The action codes of dungeon events and the option slots the play field reads.
#pragma once
#include <cstdint>

namespace zmk {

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
  shared = 72,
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
}

// Option slots by event kind.
namespace slot {
// Flag-driven events: the condition's flag and expected value, and the output flag.
constexpr int condFlag = 0, condValue = 2, output = 5;
namespace door {
constexpr int style = 3, pitWhileClosed = 4;
constexpr int twoLeaves = 5;  // a style at or above this has two leaves
}  // namespace door
namespace sign {
constexpr int countUp = 0, guardFlag = 3, guardValue = 4;
}
namespace stepSwitch {
constexpr int flag = 0, sound = 1, releaseValue = 2, mode = 3, step = 4, noAnimation = 5;
constexpr int toggles = 1, springsBack = 2, stillMark = 99;
}  // namespace stepSwitch
namespace lever {
constexpr int flag = 0, onTable = 3, offTable = 4;
}
namespace keyDoor {
constexpr int noKeyTable = 0, openedTable = 1;
}
namespace warp {
constexpr int targetX = 0, targetY = 1, method = 2, look = 3, layer = 4;
constexpr int32_t ownCell = 99999;
}  // namespace warp
namespace shooter {
constexpr int output = 6;
}
namespace meteor {
constexpr int flag = 3, value = 4, output = 6;
}
namespace jump {
constexpr int targetX = 3, targetY = 4;
}
namespace colourLamp {
constexpr int shown = 1;
}
namespace parity {
constexpr int wanted = 4;
}
// A block's slot 3 holds this while it starts on a raft.
constexpr int blockOnRaft = 3;
// Stacked events: the table placed under this one and its rotation.
constexpr int linkedTable = 6, linkedRotation = 7;
// A raft's load: its code, table and rotation.
constexpr int raftLoadCode = 3, raftLoadTable = 4, raftLoadRotation = 5;
}  // namespace slot

// Sound effects the field plays, by number.
namespace se {
enum : int {
  heal = 11,
  sparkleTaken = 12,
  warpFade = 15,
  gold = 24,
  sign = 25,
  doorMoves = 31,
  sparkleShown = 36,
  switchClick = 37,
  stairs = 48,
};
}

}  // namespace zmk
