// The option slots the play field reads, by event kind.
#pragma once
#include <cstdint>

#include "data/eventData.h"
#include "app/common/sound_numbers.h"

namespace zmk {

// The action codes are the data room's (namespace action).

// Option slots by event kind.
namespace slot {
// Flag-driven events: the condition's flag and expected value, and the output flag.
constexpr int condFlag = 0, condValue = 2, output = 5;
namespace door {
constexpr int style = 3, pitWhileClosed = 4;
constexpr int twoLeaves = 5;     // a style at or above this has two leaves
constexpr int32_t china = 1000;  // the style of the edition's own door
}  // namespace door
namespace sign {
constexpr int countUp = 0, guardFlag = 3, guardValue = 4, look = 5;
}
namespace shortMessage {
constexpr int look = 2;
}
// A treasure's twinkle: its score pieces, then its score.
namespace sparkle {
constexpr int pieces = 0;
}
namespace gold {
constexpr int amount = 0;
}
// Goal stairs: their kind, which says how they are taken.
namespace stairs {
constexpr int kind = 0;
constexpr int32_t replacesTile = 0, notFromPit = 1, bumped = 2;
}  // namespace stairs
// The text of goal stairs that are bumped into.
namespace goalBumped {
constexpr int text = 0;
constexpr int32_t ownText = 2;
}  // namespace goalBumped
// Items lying on the floor: the count handed over; before placement this marks an item
// whose event stays in its cell.
namespace item {
constexpr int count = 0;
constexpr int32_t staysInCell = -1;
}  // namespace item
namespace monster {
constexpr int defeatFlag = 0, kind = 1, defeatEvents = 2, dropItem = 3, itemCount = 4, angel = 6;
// Before placement this marks a monster that waits, hidden, under what covers its cell.
constexpr int hidden = 5;
constexpr int32_t waits = -1;
}  // namespace monster
// A talking character: its template; slots 0 to 5 go to it whole.
namespace npc {
constexpr int look = 6;
constexpr size_t settings = 6;
}  // namespace npc
namespace raft {
constexpr int speedLo = 0, look = 1, speedHi = 2;
}
namespace barrel {
constexpr int item = 0, look = 3;
}
namespace needleTrap {
constexpr int interval = 0, startUp = 1, look = 2;
}
// Floors that go up and down by themselves (interval, regeneration, starts down) and floors
// that crumble underfoot (interval, raised).
namespace movingFloor {
constexpr int interval = 0, regeneration = 1, startsDown = 2;
}
namespace crumblingFloor {
constexpr int interval = 0, raised = 1;
}
namespace flagPreset {
constexpr int flag = 0, value = 1;
}
namespace blackBox {
constexpr int covered = 0;
}
// A heart lying on the floor or carried by a raft: 0 small, 1 large.
namespace heart {
constexpr int size = 0;
}
namespace ball {
constexpr int releaseFlag = 0, look = 3;
}
namespace block {
constexpr int kind = 1, item = 2, dungeonID = 5;
constexpr int32_t onRaft = 99;  // slot blockOnRaft of a block that starts on a raft
}  // namespace block
namespace floor {
constexpr int look = 3, steppedLook = 2;
constexpr int32_t blocksCell = 16;  // the look of a floor that leaves its cell closed
}  // namespace floor
namespace decoration {
constexpr int look = 0, under = 2;
constexpr int32_t portal = 100, walkable = 11;
}  // namespace decoration
namespace stepSwitch {
constexpr int flag = 0, sound = 1, releaseValue = 2, mode = 3, step = 4, noAnimation = 5, look = 5;
constexpr int toggles = 1, springsBack = 2, stillMark = 99;
}  // namespace stepSwitch
namespace lever {
constexpr int flag = 0, onTable = 3, offTable = 4, look = 5;
}
namespace keyDoor {
constexpr int noKeyTable = 0, openedTable = 1;
}
namespace warp {
constexpr int targetX = 0, targetY = 1, method = 2, look = 3, layer = 4;
constexpr int32_t ownCell = 99999;
constexpr int32_t invisible = 0, stairs = 2, darkStairs = 3;  // looks
}  // namespace warp
namespace shooter {
constexpr int look = 5, output = 6;
}
namespace meteor {
constexpr int intervalLo = 0, intervalHi = 1, damage = 2, flag = 3, value = 4, inverted = 5, output = 6;
}
namespace jump {
constexpr int targetX = 3, targetY = 4;
}
namespace lamp {
constexpr int look = 3, inverted = 4, output = 5;
}
namespace anyPart {
constexpr int inverted = 4;
}
namespace condenser {
constexpr int chargeTime = 3, dungeonID = 5;
}
namespace drawbridge {
constexpr int loweredAtStart = 3;
constexpr int rotation = 6;  // the cell's rotation, written at placement: the side it rises on
}  // namespace drawbridge
namespace needleBar {
constexpr int look = 5, turn = 6;
}
namespace gong {
constexpr int rotation = 3;
}
namespace bonfire {
constexpr int litAtStart = 0;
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

}  // namespace zmk
