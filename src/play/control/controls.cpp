// The player's controls: touch gestures on the play field with the touch pad under the
// finger, the on-screen direction pad, the movable attack button, keys and pad, item choice
// and views. Touch positions are screen pixels with the origin at the lower left.
#include <cmath>

#include "engine/motion/animator.h"
#include "engine/scene/scene.h"
#include "engine/system/preferences.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "app/common/input.h"
#include "play/control/camera.h"
#include "play/control/player.h"

namespace zmk {
namespace {

using Phase = engine::TouchEvent::Phase;

// Seconds on tapTime, in rising order: past 0.2 the shield goes up, past 0.3 a slide may start, a
// release before 0.5 still counts as a tap, and past 1.0 the ring grows. A release at 0.4 without
// a slide is therefore a tap although the shield was already up.
constexpr float defendAfter = 0.2f, slideAfter = 0.3f, tapUnder = 0.5f, growAfter = 1.f;
// Pixels the finger must travel from startTap before touchCheck starts a slide: 120 at first, 220
// once the ring has grown, 60 from the third slide of one gesture.
constexpr int slideReach = 120, slideReachBig = 220, slideReachQuick = 60;
constexpr float tapStepReach = 140.f;
constexpr float stuckAttack = 3.f, moveButtonAfter = 1.f;
constexpr engine::Vec3 squat{1.1f, 0.8f, 1.1f};
constexpr float squatSeconds = 0.1f, turnSeconds = 0.1f, turnLock = 0.2f;
// Shared by the triggers and the direction stick. A reading of exactly 0.35 still counts as at
// rest.
constexpr float stickDeadZone = 0.35f;
// A wheel turn past this counts as one item step; there are four item slots.
constexpr float wheelStep = 0.1f;
constexpr int itemSlots = 4;
constexpr float padReach = 220.f;  // canvas units from the direction pad's top to its centre

// The four fixed screen angles of the controls.
constexpr float screenDown = 60.f, screenLeft = 80.f, screenRight = -30.f, screenUp = -120.f;
// Indexed by direction code, so the order must stay down, left, up, right. Each value lies inside
// the matching range of rotateCharactor: 60 in down's -20 to 70, 80 in left's 70 to 160, -120
// below right's -110 and so up, -30 in right's range.
constexpr float padAngles[] = {screenDown, screenLeft, screenUp, screenRight};

float pixelHeight() { return static_cast<float>(GM::Landscape ? GM::screenShort : GM::screenLong); }
float pixelWidth() { return static_cast<float>(GM::Landscape ? GM::screenLong : GM::screenShort); }

}  // namespace

// Null without the canvas or the named child, so callers test the result and the controls keep
// working without their display.
engine::Object* playerController::pad(const char* path) const { return GUIcanvas ? GUIcanvas->find(path) : nullptr; }

// Angle of the way from b to a, measured from straight up. With a the start and b the finger, a
// drag straight down gives 0, one to the left 90, one to the right -90 and one up 180, before the
// 25 degrees added outside viewRotMode. A left drag then gives 115, still within left's 70 to 160.
float playerController::screenAngle(engine::Vec2 a, engine::Vec2 b) {
  const float offset = GM::viewRotMode ? 0.f : 25.f;
  return glm::degrees(std::atan2(a.x - b.x, a.y - b.y)) + offset;
}

void playerController::rotateCharactor(float angle) {
  // The lock is set in the 3D view, where each call turns by a quarter or a half. Without it a
  // held key or arrow would turn the hero again on every frame.
  if (btnUP) return;
  float facing = direction;
  const bool down = angle >= -20.f && angle < 70.f;
  const bool left = angle >= 70.f && angle <= 160.f;
  const bool right = angle > -110.f && angle < -20.f;
  if (!GM::viewMode3D) {
    // Outside the 3D view the facing is absolute: up is 0 and the angles grow clockwise. Anything
    // outside the other three ranges is up, so 205 and -155 need no wrapping.
    facing = down ? 180.f : left ? 270.f : right ? 90.f : 0.f;
  } else {
    // In the 3D view the gesture is relative to the hero: down turns about, left and right turn a
    // quarter with a wrap (0 to 270, 270 to 0), and up keeps the facing.
    if (down)
      facing = std::fmod(facing + 180.f, 360.f);
    else if (left)
      facing = facing - 90.f < 0.f ? 270.f : facing - 90.f;
    else if (right)
      facing = facing + 90.f > 270.f ? 0.f : facing + 90.f;
    // Up sets no lock because it changes no facing, so walking forward is not held back.
    if (down || left || right) {
      btnUP = true;
      after(turnLock, [this] { btnUP = false; });
    }
  }
  direction = facing;
  setDirCode();
  // Confusion reverses the chosen way. Angle and code are turned together, for instance 90 with
  // code 3 becomes 270 with code 1, as the steps read the angle and the ring's arrows read the
  // code.
  if (confuse > 0) {
    direction = std::fmod(direction + 180.f, 360.f);
    direction_code = (direction_code + 2) % 4;
  }
  // The fields hold the new facing at once, while the model takes 0.1 seconds to turn. Steps and
  // attacks go by the fields.
  scene().tweens().rotate(object(), {0.f, direction, 0.f}, turnSeconds);
}

// Turns about whatever btnUP says, so it also works within the turn lock. A tap in tapMode and the
// attack button use it on a confused hero before they clear the confusion.
void playerController::rotate180() {
  direction = std::fmod(direction + 180.f, 360.f);
  direction_code = (direction_code + 2) % 4;
  scene().tweens().rotate(object(), {0.f, direction, 0.f}, turnSeconds);
}

// --- touches

void playerController::touchCheck() {
  // The first touch that is still down drives everything; further fingers are ignored while it
  // lasts.
  const engine::TouchEvent* touch = nullptr;
  if (input)
    for (const engine::TouchEvent& t : input->touches())
      if (t.phase != Phase::ended && t.phase != Phase::canceled) {
        touch = &t;
        break;
      }
  // With no finger left, whatever was held is let go here: the direction pad, the attack button
  // and then the gesture on the field. Ended touches may still be in the list, and touchEnded
  // takes its end position from there.
  if (!touch) {
    uiTouch_ = false;
    if (virtualPadPress) virtualPadReleased();
    virtualPadPress = false;
    if (attackButtonPress) dropAttackButton();
    if (tapOn) touchEnded();
    return;
  }
  // Touches count y from the top, the zones below from the bottom: on a height of 1600, a touch at
  // y 100 becomes 1500.
  const engine::Vec2 at{touch->position.x, pixelHeight() - touch->position.y};

  // The attack square is tested before all else, so it wins where zones overlap. A finger resting
  // in it returns here on each frame and starts no gesture; a pressed button follows the finger
  // once that has left the square.
  if (std::abs(at.x - attackPadPos.x) <= attackBtnWidth && std::abs(at.y - attackPadPos.y) <= attackBtnWidth) {
    if (touch->phase == Phase::began) clickAttackButton();
    return;
  }
  if (attackButtonPress) {
    dragAttackButton(at);
    return;
  }
  // The zone is open downward: it runs from the pad's top to the bottom edge of the screen.
  if (GM::virtualPad && std::abs(at.x - virtualPadPos.x) <= virtualPadWidth && at.y <= virtualPadPos.y) {
    // The pad's four arrows share the zone by the angle from its centre.
    engine::Object* vp = pad("VirtualPad");
    const float padScale = vp ? vp->local().scale.y : 1.f;
    // With screenRacio 1.125 and a pad scale of 1, the centre lies 220 * 1.125 = 247.5 pixels
    // under the pad's top.
    const engine::Vec2 centre{virtualPadPos.x, virtualPadPos.y - padReach * padScale * screenRacio};
    const engine::Vec2 d = at - centre;
    // The longer component decides, and a tie goes to the vertical: (-50, 30) is left, (-40, 40)
    // is up.
    const int code =
        std::abs(d.x) > std::abs(d.y) ? (d.x < 0 ? dir::left : dir::right) : (d.y < 0 ? dir::down : dir::up);
    // Called again only when the finger moves to another arrow. The press can be refused, on ice
    // or during a flick, which is why virtualPadPress is tested once more before moving.
    if (!virtualPadPress || virtualPadDirction != code) virtualPadPressed(code);
    if (virtualPadPress) moveViretual();
    return;
  }
  // A touch that begins on a button of the play display belongs to that button.
  if (touch->phase == Phase::began) {
    // The hit test takes the raw touch position, not the flipped one.
    engine::ui::Ui* ui = engine::ui::Ui::of(scene());
    engine::Object* hit = ui ? ui->hit(touch->position) : nullptr;
    bool ours = false;
    for (engine::Object* o = hit; o; o = o->parent()) ours = ours || o == GUIcanvas;
    // Kept until every finger is up, so a touch that began on a button and is dragged onto the
    // field never turns into a gesture. Hits on the controls' own canvas do not count.
    uiTouch_ = hit && !ours;
  }
  // A finger that slid off the direction pad's zone still has virtualPadPress set and stops here
  // instead of starting a gesture.
  if (uiTouch_ || virtualPadPress || attackButtonPress || onBottom) return;
  if (at.y <= touchAreaUnder || at.y >= touchAreaTop) return;
  // While this is set, direction keys and new presses on the direction pad are refused, so two
  // inputs cannot steer at once.
  flickMove = true;

  // A gesture also starts when the beginning was not seen here, for instance because the finger
  // went down during a step, when update does not call touchCheck. Position and time then count
  // from this frame.
  if (touch->phase == Phase::began || !tapOn) {
    startTap = at;
    tapTime = 0.f;
    tapOn = true;
    if (touch->phase == Phase::began) nowDeffece = false;
    return;
  }
  if (tapTime > defendAfter) {
    // The shield is not raised during a step or a slide, but the ring below appears in either
    // case.
    if (!nowMoving && !slidemove) {
      nowDeffece = true;
      if (animatorShield) animatorShield->setBool("isDeffence", true);
      if (animatorBody && shield) animatorBody->setBool("isDeffence", true);
    }
    if (!playpadCircleOn) {
      playpadCircleOn = true;
      circleShow();
    }
  }
  // Once per gesture the pad is placed under the finger, converted from pixels to canvas units: x
  // 540 on a width of 1080 is half of GM::ScreenWidth. Later frames leave it there.
  if (!playPadOn) {
    playpadShow();
    playPadpos = {at.x / pixelWidth() * GM::ScreenWidth, at.y / pixelHeight() * GM::ScreenHeight};
    if (engine::Object* p = pad("playPad")) p->local().position = {playPadpos.x, playPadpos.y, 0.f};
  }
  dis = circleBig ? slideReachBig : playpadCount >= 3 ? slideReachQuick : slideReach;
  const float reach = glm::length(at - startTap);
  // Distance and time must both be reached: 150 pixels after 0.35 seconds is a slide, after 0.25
  // seconds it is not yet one and can at most turn the hero.
  if (!circlePadCancel && reach > static_cast<float>(dis) && tapTime > slideAfter) {
    if (!virtualPadMove) {
      rotateCharactor(screenAngle(startTap, at));
      moveSlide();
      nowDeffece = false;
      if (animatorShield) animatorShield->setBool("isDeffence", false);
      if (animatorBody) animatorBody->setBool("isDeffence", false);
    }
    // Returns also while a step is running, so a finger held out neither turns nor squats the hero
    // between slides.
    return;
  }
  // Growing the ring raises the needed distance to 220 from the next frame on, which gives a long
  // hold more room to turn without sliding. After a second slide the ring no longer grows.
  if (tapTime > growAfter && !circleBig && playpadCount <= 1) {
    circleToBig();
    nowDeffece = true;
  }
  // Past touchDistance but short of a slide, the hero turns on the spot. A flick in tapMode relies
  // on this facing when the finger lifts.
  if (reach > GM::touchDistance) {
    rotateCharactor(screenAngle(startTap, at));
    if (GM::tapMode && !playpadCircleOn) setPlayPad();
  }
  if (player) scene().tweens().scale(*player, squat, squatSeconds);
}

// Settles a gesture by what it became: a slide stops, a hold shorter than tapUnder steps or turns,
// and a longer one just ends the defence. The ring goes first; playpadHide leaves slidemove alone,
// so the branches below can still read it.
void playerController::touchEnded() {
  playpadHide();
  nowDeffece = circlePadCancel = tapOn = false;
  // Without a touch in the list the end is the start, so the distance is 0 and the gesture counts
  // as a tap without a drag.
  const engine::Vec2 end =
      input && !input->touches().empty()
          ? engine::Vec2(input->touches().front().position.x, pixelHeight() - input->touches().front().position.y)
          : startTap;
  if (player) scene().tweens().scale(*player, engine::Vec3(1.f), squatSeconds);
  if (slidemove) {
    slidemove = false;
    moveCharactor(noDirection);
  } else if (tapTime < tapUnder) {
    if (animatorShield) animatorShield->setBool("isDeffence", false);
    nowMoving = true;
    // A short drag. In tapMode it steps the way touchCheck has already turned the hero; otherwise
    // the hero keeps that facing and gets no direction to step in.
    if (glm::length(end - startTap) > GM::touchDistance) {
      moveCharactor(GM::tapMode ? direction : noDirection);
    } else if (GM::tapMode) {
      if (confuse > 0) {
        rotate180();
        confuse = 0;
      }
      moveCharactor(direction);
    } else {
      // Outside tapMode the tapped place, seen from the screen's centre, gives the way. With the
      // centre at (540, 960), a tap at (540, 700) means down, and at 260 pixels, more than 140, it
      // also steps; a nearer tap only turns.
      rotateCharactor(screenAngle(plscr, startTap));
      if (glm::length(startTap - plscr) > tapStepReach) {
        setPlayPad();
        moveCharactor(direction);
      } else {
        moveCharactor(noDirection);
      }
    }
  } else {
    moveCharactor(noDirection);
  }
  // Any finished gesture ends the confusion, after the move has used the reversed facing.
  confuse = 0;
  if (animatorShield) animatorShield->setBool("isDeffence", false);
  if (animatorBody) animatorBody->setBool("isDeffence", false);
  virtualPadDirction = -1;
}

void playerController::moveSlide() {
  if (virtualPadMove) return;
  if (!slidemove) {
    slidemove = true;
    // The first slide of a gesture counts 1 and the next 2. The third makes 3, which shrinks the
    // ring once and lets touchCheck use the short reach of 60, so changing direction on the run
    // takes less finger travel.
    playpadCount = 1;
  } else if (++playpadCount > 2 && !playPadmall) {
    if (engine::Object* c = pad("playPad/circle")) scene().tweens().scale(*c, engine::Vec3(0.6f), 0.1f);
    playPadmall = true;
    circleBig = false;
  }
  for (const char* arrow : {"playPad/pad/down", "playPad/pad/left", "playPad/pad/up", "playPad/pad/right"})
    if (engine::Object* a = pad(arrow)) a->setActive(false);
  // fromAngle compares exactly, so nothing moves unless the facing is a whole quarter turn.
  if (Direction::fromAngle(direction)) {
    // Both are set before the step: virtualPadMove keeps checkController from adding a key step in
    // this same frame, and nowMoving keeps update from reading touches until the step is over.
    virtualPadMove = nowMoving = true;
    // The ring marks the way the slide goes with that way's arrow.
    setPlayPad();
    moveCharactor(direction);
  }
}

// --- the touch pad's display

void playerController::playpadShow() {
  playPadOn = true;
  if (engine::Object* p = pad("playPad")) p->setActive(true);
  for (const char* arrow : {"playPad/pad/down", "playPad/pad/left", "playPad/pad/up", "playPad/pad/right"})
    if (engine::Object* a = pad(arrow)) a->setActive(false);
}

void playerController::setPlayPad() {
  // Listed by direction code, so the index can be compared with direction_code and exactly one
  // arrow shows.
  static constexpr const char* arrows[] = {"playPad/pad/down", "playPad/pad/left", "playPad/pad/up",
                                           "playPad/pad/right"};
  for (int code = 0; code < 4; ++code)
    if (engine::Object* a = pad(arrows[code])) a->setActive(code == direction_code);
}

void playerController::circleShow() {
  if (engine::Object* c = pad("playPad/circle")) {
    c->setActive(true);
    scene().tweens().scale(*c, engine::Vec3(1.f), 0.1f);
  }
}

void playerController::circleToBig() {
  circleBig = true;
  if (engine::Object* c = pad("playPad/circle")) scene().tweens().scale(*c, engine::Vec3(1.6f), 0.1f);
}

// The whole pad is switched off after the ring has finished shrinking, or at once if there is no
// ring to wait for.
void playerController::circleHide() {
  if (engine::Object* c = pad("playPad/circle"))
    scene().tweens().scale(*c, engine::Vec3(0.3f), 0.1f).onComplete([this] { hidepl(); });
  else
    hidepl();
}

void playerController::playpadHide() {
  playPadOn = false;
  if (playpadCircleOn) {
    playpadCircleOn = false;
    circleHide();
  } else {
    hidepl();
  }
  // Back to the starting state, so that the next gesture begins with the normal reach of 120.
  circleBig = playPadmall = false;
  playpadCount = 0;
}

void playerController::hidepl() {
  if (engine::Object* p = pad("playPad")) p->setActive(false);
}

void playerController::startCircle() {
  if (playpadCircleOn) return;
  playpadCircleOn = true;
  circleShow();
}

// --- keys and pad

// Tells the menu input context which action of the play was used, so that it knows a pad
// plays and can put the pointer away.
void playerController::reportInput(const char* action) {
  engine::Object* o = scene().find("inputController");
  if (auto* ic = o ? o->get<inputController>() : nullptr) ic->playingInput(true, action);
}

void playerController::checkController(const engine::Input& in) {
  const float wheel = in.axis("MOUSEWHEEL");
  // A trigger or the wheel acts as a button: it counts on the frame it passes its threshold, and
  // must fall back before it counts again. Rtriger and LTRIGER hold the last frame's state and are
  // renewed after both tests.
  const bool next = in.pressed("NEXT ITEM") || ((in.value("RTRIGER") > stickDeadZone || wheel > wheelStep) && !Rtriger);
  const bool prev =
      in.pressed("PREV ITEM") || ((in.value("LTRIGER") > stickDeadZone || wheel < -wheelStep) && !LTRIGER);
  Rtriger = in.value("RTRIGER") > stickDeadZone || wheel > wheelStep;
  LTRIGER = in.value("LTRIGER") > stickDeadZone || wheel < -wheelStep;
  if (next) {
    reportInput("NEXT ITEM");
    nowChooseItem = (nowChooseItem + 1) % itemSlots;
    showItemSelect();
  } else if (prev) {
    reportInput("PREV ITEM");
    // Adding itemSlots keeps the remainder from going negative: from slot 0, (0 + 4 - 1) % 4 is 3.
    nowChooseItem = (nowChooseItem + itemSlots - 1) % itemSlots;
    showItemSelect();
  }
  if (in.pressed("USE ITEM") && host) {
    reportInput("USE ITEM");
    host->useItem(nowChooseItem);
  }
  if (in.released("VIEW MODE") && !GM::viewMode && cameraRef) {
    reportInput("VIEW MODE");
    cameraRef->checkViewRot();
  }
  if (in.released("3DMODE") && !GM::viewMode && cameraRef) {
    reportInput("3DMODE");
    cameraRef->change3D();
  }

  // Item and view keys above are read before this test; just the direction keys wait for a running
  // step.
  if (virtualPadMove) return;
  struct way {
    const char* action;
    const char* axis;
    float sign;
    float screen;
  };
  // Down has priority, then left, right and up. The vertical stick axis is positive downward.
  static constexpr way ways[] = {
      {"DOWN", "LVIRTICAL", 1.f, screenDown},
      {"LEFT", "LHORIZON", -1.f, screenLeft},
      {"RIGHT", "LHORIZON", 1.f, screenRight},
      {"UP", "LVIRTICAL", -1.f, screenUp},
  };
  if (flickMove) return;
  for (const way& w : ways) {
    // The sign folds both ends of an axis into one test. LVIRTICAL at -0.6 gives -0.6 for DOWN,
    // which is skipped, and 0.6 for UP, which is taken.
    if (!in.held(w.action) && in.axis(w.axis) * w.sign <= stickDeadZone) continue;
    reportInput(in.held(w.action) ? w.action : w.axis);
    rotateCharactor(w.screen);
    // While defending, the keys turn the hero without a step. In the 3D view forward alone steps;
    // the other ways are turns.
    if (!tapDeffence && (!GM::viewMode3D || w.screen == screenUp)) {
      virtualPadMove = true;
      nowMoving = true;
      moveCharactor(direction);
    }
    return;
  }
}

void playerController::checkControllerButton(const engine::Input& in) {
  // Defence starts from a standstill only, but its end is looked for during steps too.
  if (in.pressed("DEFENCE") && !nowMoving && TestJumpCount == 0) {
    reportInput("DEFENCE");
    tapDeffence = true;
    nowDeffece = true;
    if (player) scene().tweens().scale(*player, squat, squatSeconds);
    if (animatorShield) animatorShield->setBool("isDeffence", true);
    if (animatorBody && shield) animatorBody->setBool("isDeffence", true);
  }
  // Tests for not held rather than for the release event, so a key let go during a pause still
  // ends the defence afterwards.
  if (tapDeffence && !in.held("DEFENCE")) {
    nowDeffece = false;
    if (animatorShield) animatorShield->setBool("isDeffence", false);
    if (animatorBody) animatorBody->setBool("isDeffence", false);
    virtualPadMove = true;
    moveCharactor(noDirection);
    tapDeffence = false;
  }
}

// --- the direction pad

void playerController::virtualPadPressed(int code) {
  if (onIce != notOnIce || flickMove) return;
  static constexpr const char* images[] = {"VirtualPad/down", "VirtualPad/left", "VirtualPad/up", "VirtualPad/right"};
  for (int c = 0; c < 4; ++c)
    if (engine::Object* o = pad(images[c]))
      if (auto* g = o->get<engine::ui::Graphic>())
        g->setColor(c == code ? engine::Color(1.f, 0.f, 0.f, 0.5f) : engine::Color(1.f, 1.f, 1.f, 0.5f));
  virtualPadPress = true;
  virtualPadDirction = code;
  virtualPadDirctionRotate = padAngles[code];
  // Turns at once, before any step. In the 3D view the turn lock then keeps moveViretual, called
  // in the same frame, from turning a second time.
  rotateCharactor(virtualPadDirctionRotate);
}

void playerController::virtualPadReleased() {
  static constexpr const char* images[] = {"VirtualPad/down", "VirtualPad/left", "VirtualPad/up", "VirtualPad/right"};
  for (const char* path : images)
    if (engine::Object* o = pad(path))
      if (auto* g = o->get<engine::ui::Graphic>()) g->setColor(engine::Color(1.f, 1.f, 1.f, 0.5f));
  virtualPadDirction = -1;
  virtualPadPress = false;
}

// Called on every frame the pad is held; the flags tested here let a new step begin only after the
// last one is over.
void playerController::moveViretual() {
  if (!playing() || (host && host->inputBlocked()) || playPadOn || tapOn || virtualPadMove || nowMoving || attack ||
      paused() || virtualPadDirction < 0 || hp() <= 0 || pitfall)
    return;
  // The pad's code is compared with the facing angle: held down while facing up does not turn.
  if (!nowSkip && !(virtualPadDirction == 0 && direction == 0.f)) rotateCharactor(virtualPadDirctionRotate);
  nowMoving = virtualPadMove = true;
  moveCharactor(direction);
  confuse = 0;
}

// --- the attack button

void playerController::clickAttackButton() {
  // The press is recorded before the checks, so a long hold can still move the button when no
  // attack comes of it.
  attackButtonPressTime = 0.f;
  attackButtonPress = true;
  attackBtnBig = false;
  if (paused() || hp() <= 0 || pitfall || GM::viewMode || onIce != notOnIce || nowMoving) return;
  if (confuse > 0) {
    rotate180();
    confuse = 0;
  }
  // While the count lasts, each press takes one off and jerks the body instead of attacking. At 3,
  // the fourth press is the first to attack.
  if (stopPanelCount > 0) {
    --stopPanelCount;
    bodyMove({0.f, 0.2f, 0.f}, 0.05f);
    after(0.05f, [this] { stopAnime(); });
    return;
  }
  if (attack) return;
  // The cell in front is checked before the blow: at (3, 4) facing down that is (3, 5).
  if (auto d = Direction::fromAngle(direction)) moveCheck(x + d->dx(), y + d->dy(), false, true);
  AttackMotion();
}

void playerController::dragAttackButton(engine::Vec2 at) {
  if (attackButtonPressTime <= moveButtonAfter) return;
  if (GM::Landscape == 1) {
    // Canvas units from the right edge, cut to whole numbers: with ScreenWidth 1000 on 2000
    // pixels, a finger at x 1800 gives 80 - 100 = -20.
    GM::attackButtonX_land =
        80 - static_cast<int>(GM::ScreenWidth / static_cast<float>(GM::screenLong) * (GM::screenLong - at.x));
    GM::attackButtonY_land = static_cast<int>(GM::ScreenHeight / static_cast<float>(GM::screenShort) * at.y) - 25;
  } else {
    GM::attackButtonX_port =
        80 - static_cast<int>(GM::ScreenWidth / static_cast<float>(GM::screenShort) * (GM::screenShort - at.x));
    GM::attackButtonY_port = static_cast<int>(GM::ScreenHeight / static_cast<float>(GM::screenLong) * at.y) - 180;
  }
  // This moves the drawn button; the square that touchCheck tests stays at the old place until
  // dropAttackButton sets it anew.
  setAttackButtonPos();
}

void playerController::dropAttackButton() {
  // Both touchCheck and the release of the ATTACK key call this, and the second call has nothing
  // left to do.
  if (!attackButtonPress) return;
  attackButtonPress = attackBtnBig = false;
  if (engine::Object* b = pad("attackBtn")) b->local().scale = engine::Vec3(1.f);
  setAttackButtonSave();
  SetAttackButtonPosition();
}

void playerController::setAttackButtonInit() {
  if (!preferences) return;
  // Portrait and landscape keep separate places, and both start from the same default when nothing
  // is stored.
  GM::attackButtonX_port = preferences->getInt("attackButtonX_port", GM::attackButtonX);
  GM::attackButtonY_port = preferences->getInt("attackButtonY_port", GM::attackButtonY);
  GM::attackButtonX_land = preferences->getInt("attackButtonX_land", GM::attackButtonX);
  GM::attackButtonY_land = preferences->getInt("attackButtonY_land", GM::attackButtonY);
}

void playerController::setAttackButtonSave() {
  if (!preferences) return;
  preferences->setInt("attackButtonX_port", GM::attackButtonX_port);
  preferences->setInt("attackButtonY_port", GM::attackButtonY_port);
  preferences->setInt("attackButtonX_land", GM::attackButtonX_land);
  preferences->setInt("attackButtonY_land", GM::attackButtonY_land);
}

void playerController::setAttackButtonPos() {
  engine::Object* b = pad("attackBtn");
  if (!b) return;
  const bool land = GM::Landscape == 1;
  b->local().position = {static_cast<float>(land ? GM::attackButtonX_land : GM::attackButtonX_port),
                         static_cast<float>(land ? GM::attackButtonY_land : GM::attackButtonY_port), 0.f};
}

void playerController::SetAttackButtonPosition() {
  screenRacio = static_cast<float>(GM::screenShort) / 960.f;
  // Half the square's side, as touches are compared by their distance from the centre: on a short
  // side of 1080 that is 1.125 * 185 / 2, about 104 pixels.
  attackBtnWidth = screenRacio * 185.f * 0.5f;
  const bool land = GM::Landscape == 1;
  const float ax = static_cast<float>(land ? GM::attackButtonX_land : GM::attackButtonX_port);
  const float ay = static_cast<float>(land ? GM::attackButtonY_land : GM::attackButtonY_port);
  // The button's centre, from canvas units to pixels in both orientations, so that the
  // square lies on the drawn button whatever the screen's pixel size.
  attackPadPos = {pixelWidth() - (15.f - ax) / GM::ScreenWidth * pixelWidth(),
                  (ay + 262.f) / GM::ScreenHeight * pixelHeight()};
}

void playerController::setRatio() {
  const float r = static_cast<float>(GM::screenShort) / 960.f;
  const float k = GM::bigVvirtualPad ? 1.166f : 1.f;
  touchAreaUnder = r * 185.f;
  touchAreaTop = GM::ScreenHeight * 0.83f * r;
  // The pad's zone lies under the pad, which the play lays out from the bottom left: in
  // portrait too it stands left of the attack button rather than in the middle.
  engine::Vec3 padAt{0.f};
  // Without the pad object its top stays at 0, which leaves no zone above the bottom edge of the
  // screen.
  if (engine::Object* vp = pad("VirtualPad")) padAt = vp->local().position;
  if (GM::Landscape == 1) {
    virtualPadPos = {r * 245.f, padAt.y * r};
    // Half the zone's width, before the larger pad's factor 292.5 pixels on a short side of 1080.
    virtualPadWidth = r * 520.f * 0.5f * k;
    plscr = {GM::screenLong * 0.5f, GM::screenShort * 0.5f};
  } else {
    virtualPadPos = {padAt.x * r, padAt.y * r};
    virtualPadWidth = GM::screenShort * 0.5208333f * 0.5f * k;
    plscr = {GM::screenShort * 0.5f, GM::screenLong * 0.5f};
  }
  // Also sets screenRacio, which touchCheck needs to find the direction pad's centre.
  SetAttackButtonPosition();
}

// --- items and views

void playerController::showItemSelect() {
  // The play display's item buttons, by slot; the chosen one stands out while a pad plays.
  static constexpr const char* slots[] = {"box", "arrow", "bom", "wand"};
  engine::Object* canvas = scene().find("gameCanvas");
  engine::Object* items = canvas ? canvas->find("HUD/itemPanel") : nullptr;
  engine::Object* ic = scene().find("inputController");
  auto* menuInput = ic ? ic->get<inputController>() : nullptr;
  const bool padPlays =
      menuInput ? menuInput->contollerGaming : input && input->lastSource() == engine::InputSource::pad;
  // Every slot is scaled, not just the new one, so the earlier choice shrinks back.
  for (int slot = 0; slot < 4; ++slot)
    if (engine::Object* b = items ? items->child(slots[slot]) : nullptr)
      scene().tweens().scale(*b, engine::Vec3(padPlays && slot == nowChooseItem ? 1.1f : 1.f), 0.1f);
}

void playerController::viewModeChange() {
  // screenAngle reads viewRotMode on each call, whereas these offsets and tilts are written here.
  // Run this after the mode changes, or drags will not match the view.
  if (cameraRef) cameraRef->cx = GM::viewRotMode ? camera::sideOffset : 0.f;
  if (cameraTargetRef) cameraTargetRef->offsetX = GM::viewRotMode ? -0.5f : 0.f;
  if (engine::Object* c = pad("playPad/circle")) c->setEuler({0.f, 0.f, GM::viewRotMode ? 0.f : 23.f});
  if (engine::Object* p = pad("playPad/pad")) p->setEuler({0.f, 0.f, GM::viewRotMode ? -22.f : 0.f});
}

// --- the per-frame step

bool playerController::viewButtonHeld() const {
  engine::Object* canvas = scene().find("gameCanvas");
  engine::Object* b = canvas ? canvas->find("HUD/viewButton") : nullptr;
  // A hidden button reads as not held, so hiding it under the finger also ends the bird's-eye
  // view.
  auto* button = b && b->activeInHierarchy() ? b->get<engine::ui::Button>() : nullptr;
  return button && button->pressed();
}

void playerController::update() {
  const float dt = scene().time().delta;
  // Comes before every early return, so it receives the time of each frame, even between plays.
  advance(dt);
  // Between plays the hero, its view and its controls are put away.
  if (!field()) {
    showPlay(false);
    return;
  }
  if (!host || !host->nowPlaying() || host->inputBlocked()) return;
  const engine::Input* in = input;
  if (cameraRef) cameraRef->input = in;
  // The bird's-eye view while its key or the display's button is held.
  const bool viewHeld = viewButtonHeld();
  const bool viewOn = (in && in->pressed("BIRDVIEW")) || (viewHeld && !viewButtonWas_);
  const bool viewOff = (in && in->released("BIRDVIEW")) || (!viewHeld && viewButtonWas_);
  // Renewed after both edges are worked out; earlier, a press or release would go unnoticed.
  viewButtonWas_ = viewHeld;
  cameraTP* third = camThirdperson ? camThirdperson->get<cameraTP>() : nullptr;
  if (viewOn && in && in->pressed("BIRDVIEW")) reportInput("BIRDVIEW");
  if (viewOn) {
    if (GM::viewMode3D && third)
      third->changeViewOn();
    else if (cameraRef)
      cameraRef->changeViewOn();
  }
  if (viewOff) {
    if (GM::viewMode3D && third)
      third->changeViewOff();
    else if (cameraRef)
      cameraRef->changeViewOff();
  }
  if (in) nowDash = in->held("DASH");
  if (nowDash) reportInput("DASH");
  const bool refused = paused() || nowWarp || hp() <= 0 || pitfall || GM::viewMode || nowSkip || onIce != notOnIce;
  if (refused) {
    // A pause in mid-gesture would otherwise leave the touch pad on the screen, since touchCheck
    // no longer runs.
    if (paused() && playPadOn) playpadHide();
  } else {
    if (!nowMoving) {
      if (!attack) {
        touchCheck();
        if (in) checkController(*in);
        if (in && in->pressed("ATTACK")) clickAttackButton();
      } else {
        atTime += dt;
        // An attack flag still set after three seconds is dropped at the next touch, so the
        // controls cannot stay locked.
        if (in && !in->touches().empty() && atTime > stuckAttack) attack = false;
      }
    }
    if (in) checkControllerButton(*in);
  }
  tapTime += dt;
  raftFollow();
  if (attackButtonPress) {
    attackButtonPressTime += dt;
    // attackBtnBig makes the growth start once per press; it shows that the button can now be
    // dragged.
    if (attackButtonPressTime > moveButtonAfter && !attackBtnBig) {
      attackBtnBig = true;
      if (engine::Object* b = pad("attackBtn")) scene().tweens().scale(*b, engine::Vec3(1.3f), 0.15f);
    }
  }
  // Stands outside the refused test, so a key let go while the hero cannot act still releases the
  // button.
  if (in && in->released("ATTACK")) dropAttackButton();
}

}  // namespace zmk
