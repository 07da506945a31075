#include "play/control/gameController.h"

#include <utility>

#include "app/global/gm.h"
#include "data/savedata.h"
#include "engine/scene/scene.h"

namespace zmk {

void gameController::startDungeon(const dungeonCard& dc, std::optional<extendCard> ext, bool nowplv, bool testpl,
                                  bool challenge, playCaller caller) {
  card = dc;
  extCard = std::move(ext);
  nowPreview = nowplv;
  nowTestPlay = testpl;
  challengeMode = challenge;
  caller_ = std::move(caller);
  startDungeon();
}

void gameController::startDungeon() {
  alreadySendDyingMessage = false;
  // A give-up belongs to the run it ended: a retry's later results are its own.
  selfRetire = false;
  nowMonsterDead = 0;
  if (!ownPlay()) {
    MyData.checkCounter();
    MyData.counter.set(counterSlot::playsStarted, MyData.counter[counterSlot::playsStarted] + 1);
  }
  nowPlaying = false;
  pause = true;
  clock.begin(static_cast<float>(timeLimitFor(card.mapSizeX * card.mapSizeY)));
  playerStatus = jobLibrary{};
  stopMonster = true;
  panelActive = false;
  addExpTemp = addGoldTemp = 0;
  exp = 0;
  tempGold = dropGold = score = 0;
  level = 1;
  items = playItems{};
  expFill = 0;
  tmtemp = -1;
}

void gameController::startGame() {
  nowClearView = false;
  countSE = 0;
  levelTweenID = 0;
  bloodSCSW = false;
  coroutines.restart();
  dialogueON = false;
  clock.comboCount = 0;
  clock.activeEventTime = 0;
}

void gameController::startAfterAfter() {
  stopMonster = false;
  nowPlaying = true;
  pause = false;
}

playClock::tick gameController::stepClocks(float dt, bool alive, bool cleared) {
  if (!nowPlaying || dialogueON) return {};
  return clock.step(dt, alive && !cleared);
}

void gameController::update() {
  if (nowClearView && (services::actionReleased("ATTACK") || services::actionReleased("DASH"))) clickReturnTown();
  if (!nowPlaying || dialogueON) return;
  bool pauseKey = services::actionReleased("PAUSE") || services::keyReleased("Escape");
  if (pauseKey && !GM::configON && !GM::blackScreenON) pauseClick(false, false);
  if (!nowPlaying) return;
  setStatus();
  if (stepClocks(scene().time().delta, playerStatus.hp > 0, false).timeUp) {
    playerDies();
    setStatus();
  }
}

bool gameController::canPause(bool alive, bool cleared, bool ressurectLock) const {
  return nowPlaying && !pause && !cleared && alive && !ressurectLock;
}

void gameController::pauseGame(bool sw) {
  nowPlaying = !sw;
  pause = sw;
  scene().time().timeScale = sw ? 0.f : 1.f;
}

bool gameController::payRetry() {
  if (ownPlay()) return true;
  if (MyData.gold < card.price) return false;
  MyData.reduceGold(card.price);
  return true;
}

void gameController::sendResult(int resultType) {
  if (ownPlay() || challengeMode || !services.sendPlayResult) return;
  services.sendPlayResult(card.id, resultType, clock.playTime());
}

int gameController::clearGold(int draw, const std::string& myID) {
  if (myID == card.userID || ownPlay()) {
    tempGold = 0;
    return 0;
  }
  MyData.checkCounter();
  MyData.counter.set(counterSlot::clears, MyData.counter[counterSlot::clears] + 1);
  return clearReward(card, draw);
}

void gameController::returnToCaller(bool clear) {
  selfRetire = false;
  const std::function<void(bool)>& back = nowTestPlay  ? caller_.returnFromTestPlay
                                          : nowPreview ? caller_.returnFromPreview
                                                       : caller_.backFromGame;
  if (back) back(clear);
}

}  // namespace zmk
