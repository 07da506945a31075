// The words the dungeon objects share: the message names they send one another, the tags their
// colliders carry, the physics layers, object names, held-item codes and grid directions. Each
// object says what it does on receipt; this file only names things, once, with their values.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/physics/physics.h"

namespace zmk {

// Message names. The argument each carries is given beside it; a receiver without the
// operation ignores the message.
namespace message {
constexpr std::string_view initialize = "initialize";  // eventAction, vector, int or object: see the receiver
constexpr std::string_view initializeDown =
    "initialize_down";                                   // vector (cell index, a, b): a falling floor, starting down
constexpr std::string_view setWalkable = "setWalkable";  // bool
constexpr std::string_view startUpDown = "StartUpDown";  // int
constexpr std::string_view playerOn = "playerOn";        // none
constexpr std::string_view checkNext = "checkNext";      // none: a resting ball looks ahead again
constexpr std::string_view jumpUp = "jumpUp";            // none
constexpr std::string_view jumpDown = "jumpDown";        // none
constexpr std::string_view setON = "setON";              // none: cannons and raft spawners
constexpr std::string_view setOFF = "setOFF";            // none
constexpr std::string_view startRot = "startRot";        // none: needle bars
constexpr std::string_view stopRot = "stopRot";          // none
constexpr std::string_view setOnOff = "setOnOff";        // bool: meteor points
constexpr std::string_view end = "end";                  // none: a meteor has landed
constexpr std::string_view setFromMonster = "setFromMonster";            // int: fromMonster + direction code
constexpr std::string_view attackedFromPlayer = "attackedFromPlayer";    // int damage, to a monster
constexpr std::string_view attackedFromMonster = "attackedFromMonster";  // int damage, to the "Player" collider
constexpr std::string_view broke = "broke";                              // int (-1: the object's own cell) or none
constexpr std::string_view burn = "burn";                                // none
constexpr std::string_view blowout = "blowout";                          // none
constexpr std::string_view ignition = "ignition";                        // none
constexpr std::string_view destroyMe = "DestroyMe";                      // none: an alert mark goes
constexpr std::string_view hitArrowFromBom = "hitArrowFromBom";          // none: a blast reaches a gong or bonfire
}  // namespace message

// A bullet learns the direction it was shot in as this plus the direction code.
constexpr int fromMonster = 1000;

// Collider tags, as the templates set them.
namespace tag {
constexpr std::string_view player = "Player";
constexpr std::string_view monster = "monster";  // also bosses: a boss carries "boss" beside it
constexpr std::string_view boss = "boss";
constexpr std::string_view box = "box";  // plain blocks, chests, bomb blocks, iron blocks
constexpr std::string_view icebox = "icebox";
constexpr std::string_view brokable = "brokable";
constexpr std::string_view burnBroke = "BurnBroke";
constexpr std::string_view burnable = "burnable";
constexpr std::string_view burn = "burn";
constexpr std::string_view hardWall = "hardWall";
constexpr std::string_view bomitem = "bomitem";
constexpr std::string_view candle = "candle";
constexpr std::string_view switchTarget = "switch";  // gongs and bonfires
constexpr std::string_view snowBall = "snowBall";
constexpr std::string_view shooter = "shooter";
constexpr std::string_view shell = "shell";
constexpr std::string_view raft = "raft";
constexpr std::string_view door = "door";
constexpr std::string_view door0 = "door0";
constexpr std::string_view keydoor = "keydoor";
constexpr std::string_view mapchips = "mapchips";
constexpr std::string_view event = "event";  // placed events and flying chips: the play's clean-up takes them
constexpr std::string_view hitObject = "hitObject";
}  // namespace tag

// Names objects are found by. Those followed by a number take a cell or event index.
namespace objectName {
constexpr std::string_view gameController = "gameController";
constexpr std::string_view playerController = "playerController";
constexpr std::string_view ui3DCanvas = "UI3DCanvas";
constexpr std::string_view monster = "monster";  // the parent of every monster and talking character
constexpr std::string_view bomball = "bomball";
constexpr std::string_view fireframe = "fireframe";  // its particle hits count as flame
constexpr std::string_view firemagic = "firemagic";
constexpr std::string_view mapPiecePrefix = "mp";      // + cell index
constexpr std::string_view candlePrefix = "candle";    // + cell index
constexpr std::string_view shooterPrefix = "shooter";  // + active-event index
}  // namespace objectName

// Physics layers, by number.
namespace layer {
constexpr int standard = 0;
constexpr int event = 9;        // candles and panels; every other ray sees them
constexpr int bossRaft = 12;    // rafts: the player's casts, the blocks' raft probe, sinking balls
constexpr int projectile = 24;  // projectiles and effects; door rays and blasts skip it
constexpr int editPlane = 26;   // the editor's pick plane under the map
constexpr int editEvent = 27;   // the editor's event holders
constexpr int editMap = 28;     // the editor's terrain
constexpr int raftHigh = 29;    // kept empty: a raft's high obstacle ray looks at it alone
constexpr int worldUI = 31;     // marks and numbers drawn in the world; blasts skip it
}  // namespace layer

namespace layerMask {
constexpr uint32_t bossRaft = engine::layerBit(layer::bossRaft);  // 4096
constexpr uint32_t raftHigh = engine::layerBit(layer::raftHigh);
// Every layer but rafts, projectiles and world marks: 0x7effefff.
constexpr uint32_t blast =
    engine::allLayers &
    ~(engine::layerBit(layer::bossRaft) | engine::layerBit(layer::projectile) | engine::layerBit(layer::worldUI));
static_assert(blast == 0x7effefffu);
}  // namespace layerMask

// What a block, breakable, monster or raft holds, and the pick-up event it leaves behind.
namespace heldItem {
enum : int { none = 0, arrows = 1, bombs = 2, wand = 3, itemBox = 4, key = 5, heart0 = 6, heart1 = 7 };

struct drop {
  int item;
  int eventAction;  // the pick-up's event action
};
constexpr drop drops[] = {{arrows, 38}, {bombs, 37},   {wand, 39},   {itemBox, 88},
                          {key, 40},    {heart0, 146}, {heart1, 147}};

// The pick-up action of a held item; none for 0 or an unknown code.
constexpr std::optional<int> dropAction(int item) {
  for (const drop& d : drops)
    if (d.item == item) return d.eventAction;
  return std::nullopt;
}
constexpr std::string_view heartTemplate0 = "event/heart0";  // rafts only
constexpr std::string_view heartTemplate1 = "event/heart1";
}  // namespace heldItem

// Values of the play map's water grid, as the field writes them from the terrain.
namespace water {
enum : int { dry = 0, shallow = 1, deep = 2, lava = 3 };
}

// Grid geometry: cell (x, y) stands at (cellSize·x, 0, -cellSize·y).
constexpr float cellSize = 1.6f;

// Direction codes on the grid, and the facing angles in degrees that go with them: 0 faces
// y - 1, 90 x + 1, 180 y + 1, 270 x - 1. A model turned by code × 90 faces its direction.
namespace dir {
enum : int { down = 0, left = 1, up = 2, right = 3 };
constexpr int dx(int code) { return code == left ? -1 : code == right ? 1 : 0; }
constexpr int dy(int code) { return code == down ? 1 : code == up ? -1 : 0; }
constexpr int opposite(int code) { return (code + 2) & 3; }
}  // namespace dir

namespace angle {
constexpr float towardUp = 0.f;      // y - 1
constexpr float towardRight = 90.f;  // x + 1
constexpr float towardDown = 180.f;  // y + 1
constexpr float towardLeft = 270.f;  // x - 1
}  // namespace angle

}  // namespace zmk
