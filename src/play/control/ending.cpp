// Pause, give up, game over, clear and retry, and the way back to the calling menu.
#include <memory>
#include <string>

#include "engine/motion/tween.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/localdb.h"
#include "data/savedata.h"
#include "app/common/dialog.h"
#include "app/common/input.h"
#include "app/common/loadingPanel.h"
#include "app/common/messageView.h"
#include "play/control/gameController.h"
#include "play/control/player.h"

namespace zmk {

namespace {

// The player's best time of the dungeon after this clear; a first or better time is stored
// and marks a new record.
int storeBest(int64_t id, int time, bool& newRecord) {
  // A best of -1 means no record yet. With 5230 stored, 4810 is saved and returned; an equal time
  // changes nothing. newRecord is never set back to false, so a mark the caller has already made
  // survives.
  auto records = std::make_unique<connectRecordDB>();
  int best = records->getFastest(id);
  if (best == -1 || time < best) {
    records->setFastest(id, time);
    newRecord = true;
    best = time;
  }
  records->close();
  return best;
}

}  // namespace

engine::Object* gameController::panel(const char* name) const {
  engine::Object* canvas = scene().find("gameCanvas");
  return canvas ? canvas->child(name) : nullptr;
}

// The fades of the pause menu run on real time: the play stands still behind them.
void gameController::fadePanel(const char* name, float from, float to) {
  // A missing panel ends the fade quietly. The panel is switched on even for a fade out, and the
  // routine that waits for the fade switches it off afterwards.
  engine::Object* p = panel(name);
  if (!p) return;
  p->setActive(true);
  if (auto* group = p->get<engine::ui::Group>()) group->setAlpha(from);
  scene().tweens().alpha(*p, to, panelFadeSeconds).realTime();
}

void gameController::pauseClick(bool cleared, bool ressurectLock) {
  if (!canPause(playerStatus.hp > 0, cleared, ressurectLock)) return;
  pause = true;
  // The picture is taken before the menu fades in, so its thumbnail shows the play and not the
  // menu.
  setScreenShot();
  nowPlaying = false;
  // With play time at a standstill, the routine started next has to wait in real seconds; a wait
  // in play time would not end.
  scene().time().timeScale = 0.f;
  start(pauseWait());
}

engine::Routine gameController::pauseWait() {
  co_await engine::realSeconds(pauseFreezeSeconds);
  setPauseTexts();
  fadePanel("pausePanel", 0.f, 1.f);
  co_await engine::realSeconds(panelFadeSeconds);
  // The menu takes the keys once it is fully visible.
  pauseActive();
}

// Also the way back to the menu after a question is answered with no, which is why it neither
// fades nor stops anything again.
void gameController::pauseActive() {
  services::toScene(screen::pause);
  focusOn("pausePanel", "resumeButton");
  pauseGame(true);
  setScreenShotThumb(panel("pausePanel"));
}

void gameController::resumeClick() {
  if (!pause || scene().time().timeScale != 0.f) return;
  // Held through the fade, so that quit and retry presses in that time are dropped. resumeStart
  // lets it go.
  GM::transitLock = true;
  services::toScene(screen::animating);
  screenShotFiledelete();
  fadePanel("pausePanel", 1.f, 0.f);
  start(resumeStart());
}

engine::Routine gameController::resumeStart() {
  co_await engine::realSeconds(panelFadeSeconds);
  GM::transitLock = false;
  services::toScene(screen::playing);
  clearScreenShotThumb();
  if (engine::Object* p = panel("pausePanel")) p->setActive(false);
  pauseGame(false);
}

void gameController::pauseQuitClick() {
  if (!pause || GM::transitLock) return;
  services::toScene(screen::animating);
  // Kept as a closure because it runs either at once or from the dialog's answer, after this
  // function has returned. selfRetire tells gameOverLast that the player chose to end.
  auto giveUp = [this] {
    selfRetire = true;
    GM::transitLock = true;
    services::toScene(screen::animating);
    fadePanel("pausePanel", 1.f, 0.f);
    start(pausePanelFalse());
  };
  // A preview, or a scene without the dialog, gives up without asking.
  dialog* question = nowPreview ? nullptr : front<dialog>("dialog");
  if (!question) {
    giveUp();
    return;
  }
  question->view(
      [this, giveUp](bool yes) {
        if (yes)
          giveUp();
        else
          pauseActive();
      },
      GM::text(msg::endAttemptQuestion));
}

engine::Routine gameController::pausePanelFalse() {
  co_await engine::realSeconds(panelFadeSeconds);
  if (engine::Object* p = panel("pausePanel")) p->setActive(false);
  // The pause ends before the death is sent, because gameOverLast waits in play time.
  pauseGame(false);
  playerDies();
}

// The player character's death counts it and calls gameOver.
void gameController::playerDies() {
  if (engine::Object* player = scene().find("playerController")) player->send("dead");
}

void gameController::pauseRetryClick() {
  if (!pause || GM::transitLock) return;
  services::toScene(screen::animating);
  auto retry = [this](bool yes) {
    if (!yes) {
      pauseActive();
      return;
    }
    // Paid while the game is still paused: if the gold is not enough, the attempt is untouched and
    // can be resumed.
    if (!payRetry()) {
      // The pause menu stays, and takes the keys again once the message is read.
      if (auto* speech = front<messageView>("messageView"))
        speech->view([this](bool) { pauseActive(); }, GM::text(msg::notEnoughGold));
      else
        pauseActive();
      return;
    }
    pauseGame(false);
    retryClick();
  };
  if (auto* question = front<dialog>("dialog"))
    question->view(retry, GM::text(msg::endAttemptQuestion));
  else
    retry(true);
}

void gameController::gameOver(float viewinterval) {
  services::toScene(screen::animating);
  if (viewinterval != 0.f) setScreenShot();
  playSE(se::gameOver);
  quitShortMessage();
  nowPlaying = false;
  // Stopped before gameOverLast is started, so that the new routine is not among those stopped.
  stopGameCouroutines();
  start(gameOverLast(viewinterval));
}

engine::Routine gameController::gameOverLast(float viewinterval) {
  co_await engine::seconds(viewinterval);
  // Opens the game over buttons, which ignore presses while the lock is set; giving up from the
  // pause menu had set it.
  GM::transitLock = false;
  // Giving up one's own dungeon leaves straight away, without the game over panel.
  if (ownPlay() && selfRetire) {
    quitClick(false);
    co_return;
  }
  setGameOverTexts();
  if (engine::Object* p = panel("gameOverPanel")) {
    p->setActive(true);
    if (auto* group = p->get<engine::ui::Group>()) group->setAlpha(0.f);
    scene().tweens().alpha(*p, 1.f, panelFadeSeconds);
  }
  services::toScene(screen::gameOver);
  focusOn("gameOverPanel", "QuitButton");
  if (engine::Object* p = panel("gameOverPanel")) setScreenShotThumb(p->find("backblack"));
}

// Both are dropped while the cover comes in: a second press would start it over.
void gameController::gameOverQuitClick() {
  if (GM::transitLock) return;
  gameOverQuitResult();
  quitClick(false);
}

void gameController::gameOverRetryClick() {
  if (GM::transitLock) return;
  // The fee is settled before anything is reset. Without enough gold the panel stays and both
  // buttons remain usable.
  if (!payRetry()) {
    if (auto* speech = front<messageView>("messageView")) speech->view(GM::text(msg::notEnoughGold));
    return;
  }
  retryClick();
}

// Both retry buttons arrive here after payment, so nothing is charged in this place.
void gameController::retryClick() {
  sendResult(result_type::retry);
  services::toScene(screen::playing);
  retryGame();
}

void gameController::retryGame() {
  pause = true;
  // The order matters: the old field is closed first, then what it alone was using can be
  // released, and then the dungeon starts anew. The loading panel covers this where there is one.
  auto again = [this] {
    screenShotFiledelete();
    resetGame();
    engine::releaseUnusedResources(scene());
    startDungeon();
  };
  if (auto* loading = front<loadingPanel>("loadingPanel"))
    loading->show(again, retryLoadingSeconds);
  else
    again();
}

// Common to retry and quit. It leaves the play stopped with its panels off, and the caller decides
// what comes next.
void gameController::resetGame() {
  stopGameCouroutines();
  if (engine::Object* texts = damagePanel())
    for (engine::Object* c : texts->children()) c->destroy();
  clock.comboCount = 0;
  closeField();
  for (const char* name : {"clearPanel", "gameOverPanel", "pausePanel"})
    if (engine::Object* p = panel(name)) p->setActive(false);
  nowPlaying = false;
}

void gameController::returnSuperDimension() {
  nowPlaying = false;
  playSE(se::portal);
  // The dungeon is cleared from here on: no more damage, falls or game over.
  if (field_) field_->dungeonClear = true;
  if (playerController* p = playerScript()) p->portalStoneAnime();
  // The wait gives the hero's animation time to play before the clear panel covers it.
  start(clearAfter());
}

engine::Routine gameController::clearAfter() {
  co_await engine::seconds(clearDelaySeconds);
  clearGame();
}

void gameController::clearGame() {
  nowClearView = true;
  stopGameCouroutines();
  quitShortMessage();
  clearTime = clearHundredths(clock.dungeonTimeMax, clock.dungeonTime);
  // Stays -1 for one's own dungeon, whose times are not stored.
  int best = -1;
  bool newRecord = false;
  if (!ownPlay()) {
    // A record can come from two sides: beating the card's firstPlayTime here, or the player's own
    // best in storeBest.
    if (extCard && !extCard->stringData.empty() && clearTime < card.firstPlayTime) newRecord = true;
    best = storeBest(card.id, clearTime, newRecord);
  }
  // Worked out before the texts and the payment below; the gold paid is what was gathered in the
  // play plus this bonus, so 100 and 30 make 130.
  clearBonus = clearGold(scene().random().range(0, 6), MyData.getMyID().value_or(""));
  setClearTexts(best, newRecord);
  if (engine::Object* p = panel("clearPanel")) p->setActive(true);
  playBGM(bgm::clear, false);
  services::toScene(screen::clear);
  focusOn("clearPanel", "backblack/QuitButton");
  MyData.getGold(tempGold + clearBonus);
  if (engine::Object* p = panel("clearPanel")) setScreenShotThumb(p->find("backblack"));
  sendResult(result_type::clear);
}

void gameController::clickReturnTown() {
  nowClearView = false;
  playSE(se::select);
  if (engine::Object* p = panel("clearPanel")) p->setActive(false);
  services::toScene(screen::animating);
  quitClick(true);
}

void gameController::quitClick(bool clear) {
  screenShotFiledelete();
  stopBGM();
  pause = true;
  // Cleared on the way out, or the next attempt at one's own dungeon would skip its game over
  // panel.
  selfRetire = false;
  // May run later, under the loading panel, so clear is copied into it. The field is gone before
  // the caller returns, and the cover is lifted last.
  auto back = [this, clear] {
    resetGame();
    if (engine::Object* h = hud()) h->setActive(false);
    services::toScene(screen::animating);
    returnToCaller(clear);
    if (auto* loading = front<loadingPanel>("loadingPanel")) loading->hide();
  };
  // Saved before the way back begins; playing one's own dungeon saves nothing here.
  if (!ownPlay()) MyData.save(true);
  if (auto* loading = front<loadingPanel>("loadingPanel"))
    loading->show(back, quitLoadingSeconds);
  else
    back();
}

}  // namespace zmk

namespace zmk {

engine::Object* gameController::frontCanvas() const { return scene().find("frontCanvas"); }

}  // namespace zmk
