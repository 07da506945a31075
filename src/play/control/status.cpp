// The player's status in a play: combat values, experience and levels, gold, and the time
// display.
#include <algorithm>
#include <cmath>

#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "app/common/services.h"
#include "play/control/camera.h"
#include "play/control/gameController.h"
#include "play/control/player.h"
#include "play/control/screenParts.h"
#include "play/control/widgets.h"
#include "play/objects/effects/effects.h"

namespace zmk {

using playUi::setText;
using playUi::show;

namespace {
// Delay in seconds before a gain of gold or experience reaches the displays.
constexpr float pickUpDelay = 0.8f;
constexpr int maxCoinChips = 30;
constexpr float chipScale = 1.6f;
constexpr float countdownSeconds = 0.5f;
constexpr float goldPulse = 1.4f, goldPulseSeconds = 0.04f, goldSettleSeconds = 0.1f;
// One heart stands for 10 health points, so the row is full at 100.
constexpr int hearts = 10;
constexpr float heartWidth = 54.f, heartHeight = 48.f;
constexpr const char* numberOutlined = "UIparts/damage0";
constexpr const char* numberPlain = "UIparts/damage1";

// The combo text's colours, from pink at the second kill towards yellow at the 21st.
const std::array<engine::Color, 20>& comboColor() {
  static const std::array<engine::Color, 20> colours = [] {
    std::array<engine::Color, 20> c{};
    for (size_t i = 0; i < c.size(); ++i) {
      // Dividing by 20, not 19, means the last entry has t = 0.95 and stops just short of the end
      // colour: its green is 0.41 + 0.59 * 0.95 = 0.97.
      float t = static_cast<float>(i) / 20.f;
      c[i] = engine::Color(1.f - 0.063f * t, 0.41f + 0.59f * t, 0.57f - 0.57f * t, 1.f);
    }
    return c;
  }();
  return colours;
}

constexpr float gaugeSeconds = 0.6f;
constexpr float edgeSeconds = 0.3f;
constexpr int warningSeconds = 10;
}  // namespace

void gameController::statusCorrection(const bodyData* body) {
  // The zmk:: is needed because the member of the same name hides the free function. Without a
  // body both of its bonuses are 0. The result must be recomputed whenever level, body or sword
  // changes; levelup does so for the level.
  combat = zmk::statusCorrection(playerStatus, body ? body->attack : 0, body ? body->critical : 0, MyData.sword, level,
                                 ownPlay());
  playerStatus.maxhpSet();
}

const char* gameController::bloodChipPath() { return GM::CHINESE ? "effects2D/bloodChipChina" : "effects2D/bloodChip"; }

void gameController::getGold(int gold) {
  // Only the number of flying coins is capped: 100 gold shows 30 coins but still adds 100.
  for (int i = 0; i < std::min(gold, maxCoinChips); ++i)
    if (engine::Object* chip = floating("effects2D/goldChip")) {
      // In a play the coin flies from the middle of the display.
      if (auto* r = chip->get<engine::ui::RectTransform>()) r->anchorMin = r->anchorMax = glm::vec2(0.5f);
      chip->addTag("event");
      chip->local().scale = engine::Vec3(chipScale);
      if (auto* d = chip->get<drainAnime>()) d->initialize(2);
    }
  keepRoutine(start(goldGet(pickUpDelay)));
  // goldGet reads this sum only after its delay, so adding the amount after starting the routine
  // is in time.
  addGoldTemp += gold;
}

engine::Routine gameController::goldGet(float delay) {
  co_await engine::seconds(delay);
  // Takes whatever has gathered, not just its own pick-up. With 5 and then 3 gold inside the
  // delay, the first routine adds 8 and the second adds 0, so the total is right. Clearing the sum
  // at once is what prevents counting it twice.
  tempGold += addGoldTemp;
  addGoldTemp = 0;
  setItemsText();
  goldAnimeStart();
}

// The gold counter swells in gold for a moment and settles back white.
void gameController::goldAnimeStart() {
  engine::Object* h = hud();
  engine::Object* counter = h ? h->find("gold") : nullptr;
  if (!counter) return;
  if (engine::Object* t = counter->find("panel_gold"))
    if (auto* text = t->get<engine::ui::Text>()) text->setColor(engine::Color(1.f, 0.8f, 0.f, 1.f));
  // A second pick-up during the pulse restarts it; without the cancel, two tweens would pull at
  // the same scale.
  scene().tweens().cancel(*counter);
  scene()
      .tweens()
      .scale(*counter, engine::Vec3(goldPulse), goldPulseSeconds)
      .ease(engine::Ease::outQuad)
      .onComplete([this] { goldAnimeEnd(); });
}

void gameController::goldAnimeEnd() {
  engine::Object* h = hud();
  engine::Object* counter = h ? h->find("gold") : nullptr;
  if (!counter) return;
  // The text settles on a dark brown, the colour set here, while the counter shrinks back to its
  // normal size.
  if (engine::Object* t = counter->find("panel_gold"))
    if (auto* text = t->get<engine::ui::Text>()) text->setColor(engine::Color(0.227f, 0.172f, 0.f, 1.f));
  scene().tweens().scale(*counter, engine::Vec3(1.f), goldSettleSeconds).ease(engine::Ease::inQuad);
}

// The experience is booked into addExpTemp at once, while the gauge and the number follow after
// the delay. Returns how many drops were asked for, not how many were made.
int gameController::addBloodEXP(int blood, engine::Object* monster) {
  addExpTemp += blood;
  keepRoutine(start(bloodGet(pickUpDelay, blood)));
  // Drops thin out as kills mount up. With fewer than 10 dead monsters, blood of 30 gives 7 drops,
  // 44 or more gives 10 and less than 4 gives none; from the 10th it is one drop, from the 20th
  // none.
  int chips = nowMonsterDead < 10 ? (blood < 44 ? blood / 4 : 10) : nowMonsterDead < 20 ? 1 : 0;
  if (monster && chips > 0) keepRoutine(start(bloodChips(chips, engine::Handle<engine::Object>(monster))));
  return chips;
}

// One experience drop a frame, each from where the monster shows on the screen.
engine::Routine gameController::bloodChips(int count, engine::Handle<engine::Object> monster) {
  for (int i = 0; i < count; ++i) {
    engine::Object* from = monster.get();
    // The monster may be destroyed between two frames; the remaining drops are then left out.
    if (!from) co_return;
    if (engine::Object* chip = floating(bloodChipPath())) {
      chip->local().scale = engine::Vec3(chipScale);
      if (auto* d = chip->get<drainAnime>()) d->setPositionBlood(*from);
    }
    co_await engine::nextFrame();
  }
}

engine::Routine gameController::bloodGet(float delay, int blood) {
  co_await engine::seconds(delay);
  // A player who died during the delay gets neither gauge nor number, and the amount stays in
  // addExpTemp.
  if (playerStatus.hp <= 0) co_return;
  drawExpBar();
  makeNumberPos(-420.f, 520.f, 0.f, std::to_string(blood), engine::Color(0.6f, 1.f, 0.f, 1.f));
}

// Moves the gauge towards the level's progress including the pending experience. exp itself
// changes only when the tween completes, in expend or levelup. A tween cancelled here has
// therefore booked nothing, and the new one covers the earlier gain together with the latest.
void gameController::drawExpBar() {
  engine::Tweens& tweens = scene().tweens();
  if (levelTweenID) tweens.cancel(levelTweenID);
  float need = expNeed(level);
  bool full = exp + static_cast<float>(addExpTemp) >= need;
  // Level 1 needs 2.5 + 50 = 52.5. With exp at 40 and 20 pending the gauge fills to 1 and levelup
  // follows; with 2 pending it stops at 42 / 52.5 = 0.8 and expend books the gain.
  float to = full ? 1.f : (exp + static_cast<float>(addExpTemp)) / need;
  levelTweenID = tweens.value(object(), expFill, to, gaugeSeconds, [this](float v) { expFill = v; })
                     .ease(engine::Ease::inQuad)
                     .onComplete([this, full] { full ? levelup() : expend(); })
                     .id();
}

void gameController::expend() {
  levelTweenID = 0;
  exp += static_cast<float>(addExpTemp);
  addExpTemp = 0;
}

void gameController::levelup() {
  levelTweenID = 0;
  // The need must be taken from the old level, so this comes before ++level. In the example of 60
  // against 52.5, 7.5 is carried into level 2.
  exp = exp + static_cast<float>(addExpTemp) - expNeed(level);
  addExpTemp = 0;
  ++level;
  playSE(se::levelUp);
  // Has to follow ++level, because the attack bonus is worked out from the level.
  statusCorrection(playerBody.get());
  if (onLevelUp) onLevelUp(level);
  if (engine::Object* h = hud()) setText(*h, "bloodBar/level", std::to_string(level));
  if (engine::Object* o = floating("UIparts/levelUp"))
    if (auto* text = o->get<levelUP>())
      text->setPosition(0.f, -GM::ScreenHeight / 2.f, 0.f, GM::text(msg::levelUp), 100.f);
  // The next tween starts at expFill, so the gauge must be emptied first. Drawing again shows the
  // carried rest, and when that suffices for a further level the tween leads back here until it no
  // longer does.
  expFill = 0;
  drawExpBar();
}

void gameController::setStatus() {
  setHearts(playerStatus.hp);
  if (engine::Object* h = hud())
    if (engine::Object* gauge = h->find("bloodBar/exp"))
      if (auto* image = gauge->get<engine::ui::Image>()) image->fillAmount = expFill;
  // Rounded up, so 9.2 seconds left shows as 10 and 0 appears only when no time remains.
  int second = static_cast<int>(std::ceil(clock.dungeonTime));
  engine::Object* h = hud();
  if (h) setText(*h, "time/bloodtext", std::to_string(second));
  // Hearts, gauge and time text are refreshed on each call, but the warning below runs once per
  // displayed second. Without this return, calls within the same second would repeat the sound and
  // restart the number's animation.
  if (second == tmtemp) return;
  if (second <= warningSeconds) {
    playSE(se::timeLow);
    setBloodScreen(true);
    if (h)
      if (engine::Object* big = h->find("timeleft")) {
        setText(*h, "timeleft", std::to_string(second));
        big->setActive(true);
        big->local().scale = engine::Vec3(1.6f);
        scene().tweens().scale(*big, engine::Vec3(1.f), countdownSeconds).ease(engine::Ease::outQuad);
      }
  } else {
    // Also takes the warning back when the time has risen above the limit again.
    setBloodScreen(false);
    if (h) show(*h, "timeleft", false);
  }
  tmtemp = second;
}

void gameController::setHearts(int hp) {
  engine::Object* h = hud();
  if (!h) return;
  int full = hp / 10;
  for (int i = 0; i < hearts; ++i) {
    engine::Object* mask = h->find("hearts/h" + std::to_string(i) + "/mask");
    auto* r = mask ? mask->get<engine::ui::RectTransform>() : nullptr;
    if (!r) continue;
    // With hp = 37, hearts 0 to 2 are full, heart 3 is 7 / 10 * 54 = 37.8 wide and the others have
    // width 0. The width set is that of the mask, so the heart is cut off, not squeezed.
    float width = i < full ? heartWidth : i == full ? static_cast<float>(hp % 10) / 10.f * heartWidth : 0.f;
    r->size = {width, heartHeight};
  }
}

void gameController::setItemsText() {
  engine::Object* h = hud();
  if (!h) return;
  struct panelCount {
    const char* path;
    int count;
  };
  const panelCount panels[] = {{"itemPanel/arrow", items.MyItemArrow},
                               {"itemPanel/bom", items.MyItemBom},
                               {"itemPanel/box", items.MyItemBox},
                               {"itemPanel/wand", items.MyItemWand}};
  for (const panelCount& p : panels) {
    engine::Object* o = h->find(p.path);
    if (!o) continue;
    setText(*o, "badge/Text", std::to_string(p.count));
    // An item that has run out stays visible but dimmed, and its button does not react. The button
    // has to be set here after each change of a count.
    if (auto* b = o->get<engine::ui::Button>()) b->interactable = p.count != 0;
    if (auto* g = o->get<engine::ui::Group>()) g->setAlpha(p.count != 0 ? 1.f : 0.45f);
  }
  setText(*h, "keys/keyNumber", std::to_string(items.key));
  setText(*h, "gold/panel_gold", GM::zeroText(tempGold, 3));
  setText(*h, "bloodBar/level", std::to_string(level));
}

// Parent of the floating numbers, captions and chips, made on first use. Null only when the play
// canvas is missing.
engine::Object* gameController::damagePanel() {
  engine::Object* canvas = scene().find("gameCanvas");
  if (!canvas) return nullptr;
  if (engine::Object* p = canvas->child("damagePanel")) return p;
  // Called for its effect, the result is dropped: the HUD is created on the canvas before this
  // panel is.
  hud();
  engine::Object& p = scene().create("damagePanel", canvas);
  p.add<engine::ui::RectTransform>().stretch();
  return &p;
}

// Null without a canvas or when the instantiation fails, so callers test the result before they
// place it.
engine::Object* gameController::floating(const char* path) {
  engine::Object* panel = damagePanel();
  return panel ? scene().instantiate(path, panel) : nullptr;
}

void gameController::makeNumber(engine::Object& target, const std::string& text, engine::Color colour, int outline) {
  if (engine::Object* o = floating(outline == 1 ? numberOutlined : numberPlain))
    if (auto* n = o->get<UInumber>()) n->setPosition(target, text, colour);
}

void gameController::makeNumberPos(float x, float y, float z, const std::string& text, engine::Color colour,
                                   int outline) {
  if (engine::Object* o = floating(outline == 1 ? numberOutlined : numberPlain))
    if (auto* n = o->get<UInumber>()) n->setPosition(x, y, z, text, colour);
}

void gameController::makeNumberPosITEM(float x, float y, float z, const std::string& text, engine::Color colour) {
  makeNumberPos(x, y, z, text, colour, 0);
}

void gameController::makeComboNumber(const std::string& text, engine::Color colour) {
  if (engine::Object* o = floating("UIparts/comboText"))
    if (auto* n = o->get<UInumber>()) n->setPositionCombo(0.f, 100.f, 0.f, text, colour);
}

bool gameController::makeGetItem(float x, float y, float z, int count, int kind) {
  pickUp p = items.take(kind, count);
  // Heals before the display is updated; the player's own path through playerHost returns the heal
  // in the pickUp instead.
  if (p.heal > 0) cure(p.heal);
  showPickUp(p, x, y, z, count, kind);
  return p.taken;
}

void gameController::showPickUp(const pickUp& p, float x, float y, float z, int count, int kind) {
  // A full stock shows only the word over the player; no count, step power or item panel is
  // touched.
  if (p.full) {
    if (playerController* pl = playerScript()) makeNumber(pl->object(), "FULL", engine::Color(1.f));
    return;
  }
  // Stands before the panel test, so the step power rises even for a pick-up that shows no panel.
  if (p.stepPower) MyData.stepPower += 1;
  if (!p.panel) return;
  setItemsText();
  if (engine::Object* o = floating("UIparts/itemGetText"))
    if (auto* panel = o->get<UIitemGet>()) panel->setPosition(x, y, z, std::to_string(count), kind);
}

void gameController::makeNumber(engine::Vec3 at, const std::string& text, engine::Color colour, int outline) {
  if (engine::Object* o = floating(outline == 1 ? numberOutlined : numberPlain))
    if (auto* n = o->get<UInumber>()) n->setPosition(at, text, colour);
}

void gameController::cure(int hp) {
  // Healing stops at maxhp: 95 + 20 with a maximum of 100 gives 100. setStatus then redraws the
  // hearts.
  playerStatus.hp = std::min(playerStatus.hp + hp, playerStatus.maxhp);
  setStatus();
}

void gameController::addScoreMonster() {
  if (!clock.kill()) return;
  // The colours start at a combo of 2, which gives index 0; 21 gives 19, and longer combos stay on
  // that last colour. The index relies on kill() returning true only with a comboCount of at least
  // 2.
  int i = std::min(clock.comboCount - 2, static_cast<int>(comboColor().size()) - 1);
  makeComboNumber(GM::text(msg::combo) + "+" + std::to_string(clock.comboCount), comboColor()[static_cast<size_t>(i)]);
}

void gameController::makeDyingMessage(const std::string& message, const std::string& name) {
  engine::Object* panel = damagePanel();
  // The name carries the cell, so a cell whose caption is still on the panel gets no second one.
  // This works only because the new caption is renamed below.
  if (!panel || panel->child("DM" + name)) return;
  if (engine::Object* o = floating("UIparts/dyingMessage")) {
    o->setName("DM" + name);
    if (auto* caption = o->get<dyingMessage>()) caption->setPosition(message);
  }
}

void gameController::setBloodScreen(bool on) {
  // setStatus asks for this at every new second; only a change of state may start the fade, or it
  // would begin anew each time.
  if (bloodSCSW == on) return;
  bloodSCSW = on;
  engine::Object* h = hud();
  engine::Object* edge = h ? h->find("bloodscreen") : nullptr;
  if (!edge) return;
  edge->setActive(true);
  scene().tweens().alpha(*edge, on ? 1.f : 0.f, edgeSeconds);
}

// The item keys of the play, each tested on its own.
void gameController::itemKeys() {
  if (services::actionReleased("BOX")) itemBoxClick();
  if (services::actionReleased("ARROW")) itemArrowClick();
  if (services::actionReleased("BOM")) itemBomClick();
  if (services::actionReleased("WAND")) itemWandClick();
}

// Returns the HUD, building it on first use. It starts inactive and its buttons are wired just
// once, so the handlers look up the player and the field at the click and not here.
engine::Object* gameController::hud() {
  engine::Object* canvas = scene().find("gameCanvas");
  if (!canvas) return nullptr;
  if (engine::Object* h = canvas->child("HUD")) return h;
  engine::Object* h = scene().instantiate("screens/play/hud", canvas);
  if (!h) return nullptr;
  h->setName("HUD");
  h->setActive(false);
  if (engine::Object* b = h->find("pauseButton"))
    if (auto* button = b->get<engine::ui::Button>())
      button->onClick = [this] {
        playerController* p = playerScript();
        pauseClick(field_ && field_->dungeonClear, p && p->ressurectLock);
      };
  if (engine::Object* b = h->find("cameraButton"))
    if (auto* button = b->get<engine::ui::Button>()) button->onClick = [this] { captureClick(); };
  if (engine::Object* b = h->find("viewRotButton"))
    if (auto* button = b->get<engine::ui::Button>())
      button->onClick = [this] {
        playerController* p = playerScript();
        // The view turns only while the play runs, with no dialogue open and outside view mode; a
        // player without a camera is passed over.
        if (p && p->cameraRef && nowPlaying && !dialogueON && !GM::viewMode) p->cameraRef->checkViewRot();
      };
  // Pairs a button's path with the controller method it calls; the handler keeps the member
  // pointer and applies it to this controller.
  struct itemButton {
    const char* path;
    void (gameController::*use)();
  };
  static constexpr itemButton uses[] = {{"itemPanel/arrow", &gameController::itemArrowClick},
                                        {"itemPanel/bom", &gameController::itemBomClick},
                                        {"itemPanel/box", &gameController::itemBoxClick},
                                        {"itemPanel/wand", &gameController::itemWandClick}};
  for (const itemButton& u : uses)
    if (engine::Object* b = h->find(u.path))
      if (auto* button = b->get<engine::ui::Button>()) button->onClick = [this, use = u.use] { (this->*use)(); };
  return h;
}

// Stopping the routines does not end tweens, so those of the time text, the gold counter and the
// controller itself are cancelled one by one. The experience gauge's tween belongs to the
// controller's object and ends here without booking its gain.
void gameController::stopGameCouroutines() {
  coroutines.stopAll();
  if (engine::Object* h = hud())
    for (const char* path : {"time/bloodtext", "gold"})
      if (engine::Object* o = h->find(path)) scene().tweens().cancel(*o);
  scene().tweens().cancel(object());
  // The tween behind this id is gone; 0 tells drawExpBar that there is nothing to cancel.
  levelTweenID = 0;
}

}  // namespace zmk
