// A raft: drifts over water along one axis, bounces at land, obstacles and closed doors,
// turns on arrow panels and carries one rider: the player, a monster, a block, a shooter or
// a pick-up. It moves itself every fixed step.
#pragma once
#include "engine/motion/routine.h"
#include "engine/scene/object.h"
#include "play/objects/blocks/blockField.h"
#include "play/objects/codes.h"

namespace zmk {

class raft : public engine::Component, public boxCarrier {
public:
  raftField* GC = nullptr;
  int x = 0, y = 0;
  float posX = 0, posY = 0;
  int lastX = -2, lastY = -2;
  int nextX = 0, nextY = 0;
  float speedX = 0, speedY = 0;
  int dir = 0;
  bool yoko = false;
  bool active = false;
  int mySpeed = 0;
  bool changeNext = false;
  int objectid = 0;
  bool rideBoxOn_ = false;
  bool onShooter_ = false;
  engine::Handle<engine::Object> onObject;
  bool rideMonster = false;
  int nowStable = 0;
  float stableCheckTime = 0;
  float stableX = 0, stableY = 0;
  int rideMonObj = -1;  // the riding monster's index in the play field's list
  bool boxRideTiming = true;
  bool nextFall = false;
  uint32_t playerNotMask = layerMask::raftHigh;
  engine::Handle<zmk::box> box;
  int nxdir = 0;
  float tempX = 0, tempY = 0;
  int eventid = 0;
  bool nowSink = false;
  // The block to lift when the raft rises. A handle, so that a block that went meanwhile is
  // not mistaken for another.
  engine::Handle<zmk::box> boxi;

  void initialize(int x, int y, int speedA, int speedB, int dir, bool sw, int objectid);
  bool rideon(int dir);
  bool getDoorState(int xy);
  bool isDoor(int xy);
  bool checkUpdoor(int x, int y);
  bool checkArrowNext(int x, int y);
  bool checkFlyingMon(int xy);
  bool checkNextFallrideItem();
  void changeDir(int dir);
  void setItem();
  void getitem();
  void setBomIgnitioned();
  void setRideMon(int monster);
  void offMon(int monitem);
  void dropMon();
  void setShooter() { onShooter_ = true; }
  bool playerOn() const;
  void floatOK() { active = true; }
  bool sink();
  void reup();
  void fall();
  void Destroy();

  // boxCarrier
  bool rideBox(zmk::box& b) override;
  void offBox(zmk::box&) override { offBox(); }
  void offBox();
  bool rideBoxOn() const override { return rideBoxOn_; }
  bool onShooter() const override { return onShooter_; }
  void iceBoxItemSet(int item) override;

  void fixedUpdate() override;

private:
  mapData& map() const { return GC->map(); }
  bool inside(int cx, int cy) const { return cx >= 0 && cy >= 0 && cx < map().xsize && cy < map().ysize; }
  int cell(int cx, int cy) const { return cx + cy * map().xsize; }
  glm::ivec2 myCell() const;
  bool obstacleAhead();
  void reverse();
  void advance(float dt);
  void reup2();
  void reup3();
  void reupbox();
  engine::Routine boxup(engine::Handle<zmk::box> b);
  void setColliderOn(bool on);
};

}  // namespace zmk
