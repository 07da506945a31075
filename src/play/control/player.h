// The player character during a play: its cell and facing, the hop from cell to cell with
// what runs at its top and its landing, sliding on ice, skips and stop panels, and the keys
// and pad that ask for turns and steps.
#pragma once
#include <functional>
#include <vector>

#include "engine/input/input.h"
#include "engine/scene/object.h"
#include "play/control/direction.h"

namespace zmk {

class dungeonController;
class fieldEvents;

class playerController : public engine::Component {
public:
  // A facing angle that asks for a hop in place.
  static constexpr float noDirection = 999.f;
  // Ice states.
  enum ice : int { notOnIce = 0, entering = 1, sliding = 2, slideEnds = 3, enteringWhileLanding = 5 };

  // --- links
  dungeonController* field = nullptr;
  fieldEvents* events = nullptr;  // the event interpreter of the play
  // Attack on the occupant of a cell (the combat code answers it); and whether the monster of
  // an occupant value exists and is not vanishing.
  std::function<void(int occupant)> onAttack;
  std::function<bool(int occupant)> monsterPresent;
  std::function<bool()> dashHeld;        // the dash button is held
  const engine::Input* input = nullptr;  // the keys and pad the per-frame step reads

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
  bool nowWarp = true, attack = false, isNPC = false, nowDeffece = false;
  int tempmonID = 0;
  float moveSpeed = 0.15f;  // from the player's status record
  int hp = 1;               // from the player's status record

  // --- controls
  bool virtualPadMove = false, flickMove = false, tapDeffence = false, thirdPerson = false;

  // Puts the character on the cell facing `angle` and readies it to play.
  void initPosition(int cx, int cy, float angle);
  // The entrance: the start cell's events run, then the play controller hears that the
  // player may act (ressurectDone).
  void startPlayer();
  // The player dies: nothing unless the play runs. Counts a death in a normal play and
  // starts the game over unless the goal was reached.
  void dead();
  bool receive(std::string_view name, const engine::MessageArg& arg) override;
  bool ressurectLock = false;  // the entrance is not over

  // The step test: whether the character may step onto (x, y). With movable false it never
  // accepts and is used for its effects (attack, key door, touch).
  bool moveCheck(int tx, int ty, bool movable, bool attackBtn);
  // A hop in the facing angle (0, 90, 180, 270), or in place for any other.
  void moveCharactor(float dir);
  void JumpHighPosition();
  void jumpEnd();
  void checkEvent(int cell, bool ismove);
  void skipCharactor(float dir);
  void setDirCode();

  // Turns toward a screen angle of the controls (60 down, 80 left, -30 right, -120 up).
  void rotateCharactor(float screenAngle);
  // Keys and pad: a held direction turns and steps.
  void checkController(const engine::Input& input);

  // The defence button: held while no step runs, the character defends and turns without
  // stepping; let go, it hops in place.
  void checkControllerButton(const engine::Input& input);

  // Runs the hop's timeline by dt seconds; the frame calls it with the scene's delta.
  void advance(float dt);
  void update() override;

private:
  struct timer {
    float at;
    std::function<void()> fn;
  };
  void after(float s, std::function<void()> fn) { timers_.push_back({clock_ + s, std::move(fn)}); }
  engine::Vec3 cellPosition(int cx, int cy) const;

  float clock_ = 0.f;
  std::vector<timer> timers_;
  engine::Vec3 from_{0.f}, to_{0.f};
  float moveStart_ = 0.f, moveLength_ = 0.f;
  bool tweening_ = false;
};

}  // namespace zmk
