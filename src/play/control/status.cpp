// The player's status in a play: combat values, experience and levels, gold, and the time
// display.
#include <algorithm>
#include <cmath>

#include "data/savedata.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "play/control/gameController.h"

namespace zmk {

namespace {
constexpr float pickUpDelay = 0.8f;
constexpr float gaugeSeconds = 0.6f;
constexpr float edgeSeconds = 0.3f;
constexpr int warningSeconds = 10;
}  // namespace

void gameController::statusCorrection(const bodyData* body) {
  combat = zmk::statusCorrection(playerStatus, body ? body->attack : 0, body ? body->critical : 0, MyData.sword, level,
                                 ownPlay());
  playerStatus.maxhpSet();
}

void gameController::getGold(int gold) {
  keepRoutine(start(goldGet(pickUpDelay)));
  addGoldTemp += gold;
}

engine::Routine gameController::goldGet(float delay) {
  co_await engine::seconds(delay);
  tempGold += addGoldTemp;
  addGoldTemp = 0;
}

int gameController::addBloodEXP(int blood) {
  addExpTemp += blood;
  keepRoutine(start(bloodGet(pickUpDelay, blood)));
  if (nowMonsterDead < 10) return blood < 44 ? blood / 4 : 10;
  return nowMonsterDead < 20 ? 1 : 0;
}

engine::Routine gameController::bloodGet(float delay, int blood) {
  co_await engine::seconds(delay);
  if (playerStatus.hp > 0) drawExpBar();
}

void gameController::drawExpBar() {
  engine::Tweens& tweens = scene().tweens();
  if (levelTweenID) tweens.cancel(levelTweenID);
  float need = expNeed(level);
  bool full = exp + static_cast<float>(addExpTemp) >= need;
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
  exp = exp + static_cast<float>(addExpTemp) - expNeed(level);
  addExpTemp = 0;
  ++level;
  playSE(se::levelUp);
  statusCorrection(playerBody.get());
  if (onLevelUp) onLevelUp(level);
  expFill = 0;
  drawExpBar();
}

void gameController::setStatus() {
  int second = static_cast<int>(std::ceil(clock.dungeonTime));
  if (second == tmtemp) return;
  if (second <= warningSeconds) {
    playSE(se::timeLow);
    setBloodScreen(true);
  } else {
    setBloodScreen(false);
  }
  tmtemp = second;
}

void gameController::setBloodScreen(bool on) {
  if (bloodSCSW == on) return;
  bloodSCSW = on;
}

void gameController::stopGameCouroutines() {
  coroutines.stopAll();
  scene().tweens().cancel(object());
  levelTweenID = 0;
}

}  // namespace zmk
