// The option slots the play field reads, by event kind, and its sounds.
#pragma once
#include <cstdint>

#include "data/eventData.h"

namespace zmk {

// The action codes are the data room's (namespace action).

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
