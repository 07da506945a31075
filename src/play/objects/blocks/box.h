// A block standing on one cell of the play grid: the plain block, the ice block, the chest,
// the bomb block and the iron block. It marks its cell blocked, presses a floor switch under
// it, sinks into a pit and fills it, rides a raft, breaks or melts, and a chest opens.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "engine/motion/routine.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "play/objects/blocks/blockField.h"
#include "play/objects/codes.h"

namespace zmk {

namespace boxKind {
inline constexpr int plain = 0, ice = 1, chest = 2, bomb = 3, iron = 4;
}

class box : public engine::Component {
public:
  int x = 0, y = 0;
  bool active = false;
  blockField* GC = nullptr;
  int lastx = 0, lasty = 0;
  bool nowFall = false;
  bool nowMove = false;
  int lastxy = 0;
  bool canpush = true;
  bool onIce = false;
  int lastdir = 0;
  bool ice = false;
  int item = 0;
  int itemnum = 0;
  bool broked = false;
  bool pushNow = false;
  bool iceBox = false;
  bool onRaft = false;
  engine::Handle<engine::Object> raftObj;
  bool rideDone = false;
  bool treasureBox = false;
  bool treasureOpen = false;
  int dungeonID = 0;
  int fx = 0, fy = 0;
  bool bom = false;
  bool autoMove = false;
  bool mapWalkabale = true;
  bool iron = false;
  bool RetryDownFromRaft = false;
  int stopCount = 0;
  bool brokeLock = false;
  bool lockPush = false;
  std::optional<engine::RayHit> hit;
  uint8_t dirCode = 0;
  bool nowBomPush = false;
  int tempMoveXY = 0;
  static constexpr std::array<int, 25> dropX{0,  0, 0,  -1, 1,  -1, 1, -1, 1,  0, 0,  -2, 2,
                                             -1, 1, -1, 1,  -2, -2, 2, 2,  -2, 2, -2, 2};
  static constexpr std::array<int, 26> dropY{0, -1, 1,  0, 1, 0,  -1, -1, 1, 1, -2, 2, 0,
                                             0, -2, -2, 2, 2, -1, 1,  1,  1, 2, -2, 2, 2};
  uint64_t levelTweenID = 0;

  // Set-up and life on the grid.
  void initialize(int x, int y, int type, int item, int itemnum, int dungeonID);
  void initOnRaft(engine::Object& raft);
  void setOnMark(bool sw);
  void checkSwitch(int nxy);
  void checkAfterSwitch(int nxy);
  void deckGo();
  void checkPitfall();
  void pitfallGo();
  void reUP();
  void downRaftGo();
  void resetPosition();

  // Breaking. A chest never breaks; a second break is ignored.
  void broke(int xy);
  void broke(int xy, bool checkActive, bool burn);
  void burn();
  bool checkIceBreakFromBall(int x, int y);
  void bomExplosion();
  void DestroyMe();

  // The chest and drops.
  void checkTreasure();
  void setDropItem();
  int checkDropXY();

  // Moves.
  bool moveCheckFromPlayer(int x, int y, int dir);
  bool moveCheck(int x, int y, int dir);
  bool nextAreaCheck(int x, int y);
  bool raftCheck(float distance = 2.f);
  void moveEnd() { moveEndFunc(true, false); }
  void moveEndNocheck() { moveEndFunc(false, false); }
  void moveEndFunc(bool check, bool fiestTime);
  void stopAnime();
  void rideDonefunc();
  void startBox();
  bool pitaFallCheck();

  // Blast pushes. A blast at `blast` pushes the block one cell away from its centre (a
  // shell's blast only along `direction`, a facing angle); the block then slides unless it is
  // iron. A blast on the block's own cell makes it jump in place; one down in a pit moves a
  // sunk block along the pit floor. Every refusal leaves the block where it is.
  static constexpr int undirected = -99999;
  void push(const engine::Object& blast) { push(blast, undirected); }
  void push(const engine::Object& blast, int direction);
  static float GetAngle(glm::vec3 p1, glm::vec3 p2);
  void jumpHigh();
  void jumpEnd() { nowBomPush = false; }
  bool moveCheckUnder(int x, int y, int dir);
  bool nextUnderAreaCheck(int x, int y);
  void moveUnderEnd();
  void pushWithUnderBox(int, int) { lockPush = true; }

  // Calls fn on every block of the play field's list that is still there. Blocks may leave
  // the list meanwhile; none is skipped and none that left is visited.
  template <class Fn>
  static void eachBox(blockField& field, Fn fn) {
    std::vector<engine::Handle<box>> walk = field.boxes();
    for (auto& h : walk)
      if (box* b = h.get(); b && !b->removed_) fn(*b);
  }

  // Whether the block's bomb fuse burns.
  bool fuseBurning() const;

  void update() override;
  void onTriggerEnter(engine::Collider& other) override;
  bool receive(std::string_view n, const engine::MessageArg& a) override { return table.call(*this, n, a); }

private:
  static inline const engine::Messages<box> table{{"broke", static_cast<void (box::*)(int)>(&box::broke)}};
  int xsize() const;
  int cell(int cx, int cy) const { return cx + cy * xsize(); }
  int myCell() const { return cell(x, y); }
  bool inside(int cx, int cy) const;
  glm::ivec2 cellUnder() const;
  boxCarrier* carrier() const;
  void refuse();  // a move that does not happen: the block stops sliding and stays
  void leaveRaft();
  // Off the raft without telling it, down on the cell under the block.
  void dropFromRaft();
  void deckDownEnd();
  engine::Routine lavaCheck();
  void reupDone();
  void moveTo(glm::vec3 to, float seconds, void (box::*then)());
  void makeEffect(const char* path);
  bool removed_ = false;
};

}  // namespace zmk
