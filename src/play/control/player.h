// The player character during a play: its cell and facing, the hop from cell to cell with
// what runs at its top and its landing, sliding on ice, skips, stop panels and rafts
// (player.cpp); the touch gestures, the direction pad, the attack button, keys and pad
// (controls.cpp); the entrance, pits, respawn, death and warps (entrance.cpp); the swing,
// damage, poison and the character model (combat.cpp).
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/scene/object.h"
#include "play/control/direction.h"
#include "play/control/playerHost.h"

namespace engine {
class Animator;
class Preferences;
class Model;
}  // namespace engine

namespace zmk {

class dungeonController;
class poisonView;
class camera;
class cameraTarget;

// The raft a cast met: the hit's object or its nearest ancestor tagged as a raft; null for
// no hit or none.
engine::Object* raftHit(const std::optional<engine::RayHit>& hit);

class playerController : public engine::Component {
public:
  // A facing angle that asks for a hop in place.
  static constexpr float noDirection = 999.f;
  // Ice states.
  enum ice : int { notOnIce = 0, entering = 1, sliding = 2, slideEnds = 3, enteringWhileLanding = 5 };
  // Respawn ring: slots, an empty slot, and "back onto the first raft".
  static constexpr int ringSlots = 16;
  static constexpr int16_t emptySlot = -99, onFirstRaft = -1;
  // Death causes (attackedfrom).
  enum cause : int { byBomb = 1, byArrow = 2, byPoison = 3, byBall = 4, byOther = -1, byMonster = 100 };
  // Attacker facings that cannot be dodged: unavoidable, and poison.
  static constexpr float unavoidable = -99.f, poisoned = -98.f;

  // --- links
  playerHost* host = nullptr;            // found on "gameController" when active, unless set
  const engine::Input* input = nullptr;  // the keys, pad and touches the per-frame step reads
  camera* cameraRef = nullptr;
  cameraTarget* cameraTargetRef = nullptr;
  engine::Object* camNormal = nullptr;         // the top-down camera
  engine::Object* camThirdperson = nullptr;    // the third-person camera
  engine::Object* GUIcanvas = nullptr;         // the play canvas with the pads and the attack button
  engine::Preferences* preferences = nullptr;  // keeps the attack button's place

  // --- cell, facing and the step in flight
  int x = 0, y = 0;
  float direction = 180.f;
  int direction_code = 0;
  int lastxy = 0;
  int fx = -99, fy = -99;
  bool nowMoving = true, moving = false, jumpStart = false, itemLock = false;
  int TestJumpCount = 0;
  int stopPanelCount = 0;
  bool nowSkip = false, nowSkipJump = false, skipLoop = false;
  float nextSkip = 0.f;
  bool nowStartEvent = false, wapEndnow = false;
  int onIce = notOnIce;
  int confuse = 0;
  bool pitfall = false, pitfallJump = false, pitfallReturnEv = false;
  bool nowWarp = true, attack = false, isNPC = false;
  int tempmonID = 0;
  engine::Vec3 direcVec{0.f, 0.f, 1.f};
  uint32_t layerMask = 0;
  int lastRaftXy = -1, xytemp = 0;

  // --- rafts
  bool onRaft = false, notwalkableRaft = false;
  engine::Handle<engine::Object> raftObj, firstRaft;
  engine::Vec3 lastRaftPos{0.f};
  bool tempRaft = false, temonotwalkableRaft = false;

  // --- respawn and warps
  std::array<int16_t, ringSlots> resurrectXY{};
  int nowResurrectId = 1;
  bool ressurectLock = false;
  bool monpit = false;
  int warpTime = 0, warpfromX = 0, warpfromY = 0;
  bool equipFloat = false, equipInvisible = false;

  // --- combat and the model
  engine::Object* player = nullptr;  // the character model, child of this object
  engine::Object* BODY = nullptr;
  engine::Object* armObj = nullptr;
  engine::Object* rightArm = nullptr;
  engine::Object* leftArm = nullptr;
  engine::Animator* animatorBody = nullptr;
  engine::Animator* animatorShield = nullptr;
  int sword = 0, shield = 0;
  float shieldCutRate = 1.f;
  engine::Color baseCol{1.f};
  float atTime = 0.f;
  int attackedfrom = byOther;
  bool poisonShown = false;  // the poison gauge shows poison

  // --- controls
  bool tapOn = false;
  float tapTime = 0.f;
  engine::Vec2 startTap{0.f};
  bool flickMove = false, slidemove = false, circlePadCancel = false;
  int dis = 120;
  bool virtualPadMove = false, virtualPadPress = false;
  int virtualPadDirction = -1;
  float virtualPadDirctionRotate = 0.f;
  bool nowDash = false, tapDeffence = false, nowDeffece = false, btnUP = false, onBottom = false;
  int nowChooseItem = 0;
  bool Rtriger = false, LTRIGER = false;
  bool attackButtonPress = false, attackBtnBig = false;
  float attackButtonPressTime = 0.f;
  bool playPadOn = false, playpadCircleOn = false, circleBig = false, playPadmall = false;
  int playpadCount = 0;
  engine::Vec2 playPadpos{0.f};
  float screenRacio = 1.f, touchAreaUnder = 0.f, touchAreaTop = 0.f;
  engine::Vec2 virtualPadPos{0.f};
  float virtualPadWidth = 0.f;
  engine::Vec2 attackPadPos{0.f};
  float attackBtnWidth = 0.f;
  engine::Vec2 plscr{0.f};

  // ===== grid stepping (player.cpp)
  // The step test: whether the character may step onto (x, y). With movable false it never
  // accepts and is used for its effects (attack, key door, touch).
  bool moveCheck(int tx, int ty, bool movable, bool attackBtn);
  // A hop in the facing angle (0, 90, 180, 270), or in place for any other.
  void moveCharactor(float dir);
  void JumpHighPosition();
  void jumpEnd();
  void stopAnime();
  void armEnd();
  void checkEvent(int cell, bool ismove);
  void checkDropItem();
  void checkDropDying();
  void skipCharactor(float dir);
  void setStopPanel(int steps) { stopPanelCount = steps; }
  void setDirCode();
  void setDiectionCode() { setDirCode(); }
  void rotateRight();
  void rotateLeft();
  void moveWithUnderBox(int cx, int cy);
  void raftFall(engine::Object& r);
  void hitBarrierOnraft();
  bool bottomRaftCheck();
  bool pitaFallCheck();
  void endRaftgo();
  void endRaftinit();
  // The cell of a world position.
  static int cellX(engine::Vec3 p);
  static int cellY(engine::Vec3 p);

  // ===== controls (controls.cpp)
  // Turns toward a screen angle of the controls (60 down, 80 left, -30 right, -120 up, or a
  // gesture's angle), by the turn sectors of the view.
  void rotateCharactor(float screenAngle);
  void rotate180();
  void touchCheck();
  void touchEnded();
  void moveSlide();
  void checkController(const engine::Input& in);
  void checkControllerButton(const engine::Input& in);
  void moveViretual();
  void virtualPadDown() { virtualPadPressed(dir::down); }
  void virtualPadLeft() { virtualPadPressed(dir::left); }
  void virtualPadUp() { virtualPadPressed(dir::up); }
  void virtualPadRight() { virtualPadPressed(dir::right); }
  void virtualPadOff_down() { virtualPadReleased(); }
  void virtualPadOff_left() { virtualPadReleased(); }
  void virtualPadOff_up() { virtualPadReleased(); }
  void virtualPadOff_right() { virtualPadReleased(); }
  void onBttomBtn() { onBottom = true; }
  void offBttomBtn() { onBottom = false; }
  void clickAttackButton();
  void dragAttackButton(engine::Vec2 at);
  void dropAttackButton();
  void setAttack(bool on);
  void setRatio();
  void SetAttackButtonPosition();
  void setAttackButtonInit();
  void setAttackButtonSave();
  void setAttackButtonPos();
  void showItemSelect();
  void viewModeChange();
  void playpadShow();
  void playpadHide();
  void setPlayPad();
  void circleShow();
  void circleHide();
  void circleToBig();
  void hidepl();
  void startCircle();
  // The screen angle of a gesture from a to b, with the view's offset.
  static float screenAngle(engine::Vec2 a, engine::Vec2 b);

  // ===== entrance, pits, respawn and warps (entrance.cpp)
  void initPosition(int cx, int cy, int rotation, bool startRaft);
  void initRaft(engine::Object& r);
  void startPlayer();
  void pitfallDead();
  void setPrepitfallDead();
  void setLastPosition();
  void setResurrectPoint(int cx, int cy);
  int getResurrectPoint();
  int getResurrectPoint_X();
  int getResurrectPoint_Y();
  void dead();
  bool warpTo(int fromX, int fromY, int toX, int toY, int method, int layer, int warpTime);
  std::string checkDoor();
  void portalStoneAnime();

  // ===== combat, damage and the model (combat.cpp)
  void Attack(int index, bool normal);
  void AttackMotion();
  void attackedFromMonster(int damage, float rot);
  void attackedFromMonster(int damage);
  void attackedFromBom(int damage);
  void attackedFromArrow(int damage, float rot);
  void attackedFromBall(int damage);
  void poisonDamege(int damage);
  // Starts or lengthens the poison gauge of the play display, which ticks poisonDamege.
  void poisonAttacked(float seconds);
  void cure(int points);
  void setConfuse();
  void magicWand();
  void shake();
  void endShake();
  void setChara();
  void changeColor();
  void setBaseCol();
  void change3Dcam();
  void onParticleHit(engine::Object& source) override;

  // Runs the player's own timeline by dt seconds; the frame calls it with the scene's delta.
  void advance(float dt);
  void awake() override;
  void update() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  struct timer {
    float at;
    std::function<void()> fn;
  };
  // Runs fn after s seconds of play time; cleared when the character is placed again.
  void after(float s, std::function<void()> fn) { timers_.push_back({clock_ + s, std::move(fn)}); }
  engine::Vec3 cellPosition(int cx, int cy) const;
  dungeonController* field() const { return host ? host->field() : nullptr; }
  jobLibrary* status() const { return host ? &host->status() : nullptr; }
  int hp() const;
  float moveSpeed() const;
  bool playing() const { return host && host->nowPlaying(); }
  bool paused() const { return host && host->paused(); }
  void playSE(int se) {
    if (host) host->playSE(se);
  }
  // Moves this object over s seconds, on the player's own timeline.
  void moveTo(engine::Vec3 to, float s);
  // Tweens of the model, when there is one.
  void bodyMove(engine::Vec3 to, float s, engine::Ease ease = engine::Ease::linear);
  void bodyScale(engine::Vec3 to, float s, engine::Ease ease = engine::Ease::linear);
  void turnTo(float facing, float s);
  void raftFollow();
  void virtualPadPressed(int code);
  void virtualPadReleased();
  void attackRecovery(bool strike, int index, bool normal);
  void endSwing();
  void pitRise();
  void pitMoveBack();
  void pitLanding();
  void warpEnd();
  void deathPose(bool fromPit);
  engine::Object* pad(const char* path) const;
  // The play display's bird's-eye button is held down.
  bool viewButtonHeld() const;
  void reportInput(const char* action);
  bool viewButtonWas_ = false;
  // The play display's poison gauge ("poison"), when there is a display.
  zmk::poisonView* poisonGauge() const;
  void paint(engine::Color c);
  // Shows or puts away the hero, the play's view and the touch controls.
  void showPlay(bool on);

  std::unique_ptr<playerHost> ownHost_;
  float clock_ = 0.f;
  std::vector<timer> timers_;
  engine::Vec3 from_{0.f}, to_{0.f};
  float moveStart_ = 0.f, moveLength_ = 0.f;
  bool tweening_ = false;
  int shakeTween_ = 0;
  bool uiTouch_ = false;
  engine::Vec3 rightArmRest_{0.f},
      leftArmRest_{0.f};  // where the body holds the arms  // the touch began on a button of the play display
  // The model's parts with the colours their templates gave them.
  std::vector<std::pair<engine::Handle<engine::Model>, engine::Color>> tints_;
};

}  // namespace zmk
