// Bombs and blasts. A bomb item lies on the floor (or rides a raft) until fire, a blast or
// the wall hiding it sets it off; it then turns into a bomb block whose fuse burns for two
// seconds of play and bursts into a blast. A blast deals once with each thing on its cell and
// the eight around it: it hurts, breaks, pushes, lights or sets it off.
#pragma once
#include <vector>

#include "engine/motion/routine.h"
#include "engine/scene/object.h"
#include "play/objects/blocks/blockField.h"
#include "play/objects/weapons/shooter.h"

namespace zmk {

class box;

// The bomb block's template, with its box, its fuse and the fuse's flame "fire".
inline constexpr std::string_view bombBlockTemplate = "event/bomball";
inline constexpr std::string_view blastTemplate = "effects/bom";

// What the play controller's setBomObj does once it has decided a bomb goes down: a bomb
// block named "bomball" with a burning fuse on cell (x, y), or on the raft, joined to the play
// field's block list, with sound 7. Null when the template cannot be made.
box* placeBombBlock(engine::Scene& scene, blockField& field, int x, int y, engine::Object* raft);

// A bomb lying on the floor or riding a raft as a pick-up.
class itemBomStart : public engine::Component, public hiddenBomb {
public:
  blockField* GC = nullptr;
  engine::Handle<engine::Object> raftObj;
  bool onRaft = false;
  double sttime = 0;  // real seconds since start-up at set-up
  bool active = false;

  void init(bool onRaft, engine::Object* raftObj);
  // Sets the bomb off; `fireball` for fire (a burning arrow, the fireball). Fire cannot reach
  // a bomb under a block, no bomb goes off under a bomb block, and a bomb set up 0.1 s ago or
  // less stays. It goes off once.
  void ignition(bool fireball) override;
  void ignition() { ignition(false); }
  void fireballignition() { ignition(true); }

  bool receive(std::string_view n, const engine::MessageArg& a) override { return table.call(*this, n, a); }

private:
  static inline const engine::Messages<itemBomStart> table{
      {"ignition", static_cast<void (itemBomStart::*)()>(&itemBomStart::ignition)}};
};

// The burning fuse of a bomb block; the same object carries the block's box.
class itemBomball : public engine::Component, public bombFuse {
public:
  static constexpr float fuseSeconds = 2.f;
  blockField* GC = nullptr;
  bool item = true;  // not set up yet: the fuse ignores everything
  int xy = 0;
  float timer = 0;  // seconds burned, of unpaused play
  bool active = false;

  void initialize(int xy);
  void initializeOnraft(int xy, engine::Object& raft);
  // Relights a fuse that is out; its two seconds start again.
  void ignition() override;
  // Puts the fuse out, unless a block that is neither a bomb block nor falling shares its cell.
  void blowout() override;
  void bombImediatery(int xy);
  void itemInitialize() {}
  bool fuseActive() const override { return active && !item; }

  void update() override;
  bool receive(std::string_view n, const engine::MessageArg& a) override { return table.call(*this, n, a); }

private:
  void light(int xy);
  void showFire(bool on);
  void explode();
  static inline const engine::Messages<itemBomball> table{{"ignition", &itemBomball::ignition},
                                                          {"blowout", &itemBomball::blowout}};
};

// A blast: looks down its own cell's column and along eight rays to the cells around, and
// deals once with each object it reaches; it lives 0.46 s and counts in GM::bombCount.
class itemBomCollision : public engine::Component, public shellBlast {
public:
  static const glm::vec3 dirU[4];  // the grid neighbours
  static const glm::vec3 dirX[4];  // the diagonal neighbours
  static const uint32_t layermask;
  std::vector<engine::Handle<engine::Object>> templist;
  int direction = -1;  // the facing of the shell that made it, or -1
  glm::vec3 pos{0.f}, top{0.f};

  void startCollider();
  void initialize() { startCollider(); }
  void initialize(int) { startCollider(); }
  void initializeShell(int direction) override;
  void hitObj(engine::Collider& other);

  bool receive(std::string_view n, const engine::MessageArg& a) override { return table.call(*this, n, a); }

private:
  void cast(const glm::vec3& along, float length);
  engine::Routine lateCheck();
  engine::Routine bomCount();
  blockField* GC = nullptr;
  bool counted_ = false;
  static inline const engine::Messages<itemBomCollision> table{
      {"initialize", static_cast<void (itemBomCollision::*)(int)>(&itemBomCollision::initialize)}};
};

// Blast spheres that grow to 2.8 in 0.1 s and vanish after 0.5 s: itemBomMeteo hurts the
// player on contact, itemBomMeteo2 hurts monsters and breaks breakables. Every contact counts.
class itemBomMeteo : public engine::Component {
public:
  int damage = 100;
  void initializeMeteo(int damage);
  void initialize();
  void onTriggerEnter(engine::Collider& other) override;
};

class itemBomMeteo2 : public engine::Component {
public:
  int damage = 500;
  void initializeMeteo(int damage);
  void initialize();
  void onTriggerEnter(engine::Collider& other) override;
};

}  // namespace zmk
