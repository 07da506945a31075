/*
 * Carries a play from its start to the return to its caller, and steps it once a frame in between.
 * A start resets the play's values, reads and checks the play map, opens the field, and builds it
 * behind the loading screen; a refused map goes straight back to the caller. The build may first
 * wait for grave messages and for the loading screen, so control passes through callbacks:
 * preMakeMap, startGame, startAfter, startAfterAfter. nowPlaying and pause are the shared gates:
 * they hold update's clocks and keys back until the last of these steps opens them. The remaining
 * methods settle pausing, payment, results and rewards, mostly by the kind of play.
 */
#include "play/control/gameController.h"

#include <cstdio>
#include <malloc.h>
#include <utility>

#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "app/common/input.h"
#include "app/common/loadingPanel.h"
#include "app/common/messageView.h"
#include "play/control/player.h"
#include "play/control/widgets.h"
#include "play/field/playMapCheck.h"
#include "play/objects/effects/effects.h"
#include "play/objects/monsters/monsterController.h"

namespace zmk {

namespace {

// Frozen frames between two memory collections: the first comes on frame collectEvery + 1.
constexpr int collectEvery = 3001;
// Where the warm-up makes its effects: far outside every field.
constexpr engine::Vec3 poolAt{-1000.f, 0.f, 0.f};
constexpr float poolSeconds = 1.f;
// Where the camera target and the player wait until the player is placed.
constexpr engine::Vec3 targetAtStart{-0.4970485f, 0.f, 0.99409f};

// A colour written as six hexadecimal digits, with or without "#" or "0x"; what cannot be
// read counts as 0.
engine::Color hexToColor(std::string text) {
  // Every occurrence of a mark is erased, wherever it stands in the text. The search is
  // case-sensitive, so "0X" stays in.
  for (std::string_view mark : {"0x", "#"})
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) text.erase(at, mark.size());
  // Reads one pair of digits as 0 to 1. A pair the text is too short for gives 0: "#FF80" becomes
  // red 1, green 128/255 and blue 0.
  auto byte = [&](size_t at) {
    if (text.size() < at + 2) return 0.f;
    return static_cast<float>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)) / 255.f;
  };
  return engine::Color(byte(0), byte(2), byte(4), 1.f);
}

}  // namespace

// Everything the start needs is kept in members, so the overload without arguments can run the
// same play again with the same card, kind and caller.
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
  services::toScene(screen::playing);
  alreadySendDyingMessage = false;
  makeObjectPool();
  // A give-up belongs to the run it ended: a retry's later results are its own.
  selfRetire = false;
  GM::arrowCount = GM::shellCount = GM::bombCount = 0;
  clearScreenShotThumb();
  // Own plays are not counted. The count is raised before the map is read, so a start that is then
  // refused has counted too.
  nowMonsterDead = 0;
  if (!ownPlay()) {
    MyData.checkCounter();
    MyData.counter.set(counterSlot::playsStarted, MyData.counter[counterSlot::playsStarted] + 1);
  }
  // Both gates stay shut through the whole build, since update steps no clocks and reads no play
  // keys without nowPlaying. startAfterAfter opens them.
  nowPlaying = false;
  pause = true;
  // The time limit follows from the map's area in cells, so the card must already be set here.
  clock.begin(static_cast<float>(timeLimitFor(card.mapSizeX * card.mapSizeY)));
  playerStatus = jobLibrary{};
  if (engine::Object* h = hud())
    if (engine::Object* poison = h->find("poison"))
      if (auto* view = poison->get<poisonView>()) view->Init();
  if (engine::Object* canvas = scene().find("gameCanvas")) canvas->setActive(true);
  stopMonster = true;
  if (engine::Object* target = scene().find("cameraTarget")) target->setPosition(targetAtStart);
  if (playerController* p = playerScript()) p->object().setPosition(engine::Vec3(0.f));
  lightInitialize();
  panelActive = false;
  addExpTemp = addGoldTemp = 0;
  exp = 0;
  tempGold = dropGold = score = 0;
  level = 1;
  items = playItems{};
  expFill = 0;
  tmtemp = -1;
  // The map is checked before the player and the field are made, so a refusal has no half-built
  // field to take down.
  if (!readPlayMap()) {
    refusePlay();
    return;
  }
  makePlayer();
  dungeonController& f = openField(std::move(*pendingMap_));
  // Moving the map out leaves the optional still holding a moved-from value; the reset makes it
  // truly empty.
  pendingMap_.reset();
  rememberScene();
  // A dungeon that takes grave messages asks for them first, but not in a preview; the
  // build waits for the answer, whatever it is.
  if (!card.graveMessage || nowPreview || !services.getDyingMessage) {
    preMakeMap();
    return;
  }
  // The answer comes later, so the callback holds a handle and looks the field up again instead of
  // keeping a reference that could dangle.
  engine::Handle<dungeonController> field(&f);
  auto got = [this, field](const std::vector<dyingMessageData>& list) {
    if (dungeonController* live = field.get()) live->setDyingMessage(list);
    preMakeMap();
  };
  auto failed = [this] { preMakeMap(); };
  f.start(services.getDyingMessage(card.id, got, failed));
}

bool gameController::readPlayMap() {
  std::string why;
  // A copy, so that setting the file name for the read leaves the card itself unchanged.
  _localIO where = card;
  where.filename = "mapData";
  // Monster kinds are checked against the table the game loaded.
  playMapLimits limits;
  // With no monster table loaded, the limit keeps its default instead of becoming 0.
  if (!monsterLibraryData.empty()) limits.monsterKinds = static_cast<int>(monsterLibraryData.size());
  // Own plays read from the GM::getPath folder, other plays from the GM::getCashPath one.
  pendingMap_ = loadCheckedPlayMap(where, ownPlay() ? GM::getPath() : GM::getCashPath(), why, limits);
  if (!pendingMap_)
    std::fprintf(stderr, "zmk: the play map of %s was refused: %s\n", card.getName().c_str(), why.c_str());
  return pendingMap_.has_value();
}

// A play map that cannot be built: nothing is built, a normal play's price goes back, the
// player reads why and is back where the play was started.
void gameController::refusePlay() {
  // Only a normal play has a price to give back; an own play or a price of 0 leaves the gold
  // alone.
  if (!ownPlay() && card.price > 0) MyData.getGold(card.price);
  pause = true;
  services::toScene(screen::animating);
  auto back = [this] {
    if (engine::Object* canvas = scene().find("gameCanvas")) canvas->setActive(false);
    returnToCaller(false);
    if (auto* loading = front<loadingPanel>("loadingPanel")) loading->hide();
  };
  // The way back waits until the message is closed. Without a message view it runs at once, so the
  // player is not left on the loading screen.
  if (auto* speech = front<messageView>("messageView"))
    speech->view([back](bool) { back(); }, GM::text(msg::playMapBroken));
  else
    back();
}

// Reached from the start, from either answer to the grave-message request, and from screenCovered.
// If the loading screen is not fully shown yet, only makeMapStop_ is set and screenCovered calls
// again; the flag is cleared before the build starts, so a later screenCovered does not start a
// second one.
void gameController::preMakeMap() {
  dungeonController* f = field_.get();
  if (!f) return;
  auto* loading = front<loadingPanel>("loadingPanel");
  if (loading && !loading->showed) {
    makeMapStop_ = true;
    return;
  }
  makeMapStop_ = false;
  f->start(f->makeMap(
      [loading](int percent) {
        if (loading) loading->setPercent(percent);
      },
      [this] { startGame(); }));
}

void gameController::screenCovered() {
  if (makeMapStop_) preMakeMap();
}

void gameController::startGame() {
  if (engine::Object* canvas = frontCanvas())
    if (engine::Object* top = canvas->child("topPanel")) top->setActive(false);
  nowClearView = false;
  countSE = 0;
  levelTweenID = 0;
  bloodSCSW = false;
  coroutines.restart();
  dialogueON = false;
  clock.comboCount = 0;
  clock.activeEventTime = 0;
  screenShotFiledelete();
  GM::viewMode = false;
  placePlayer();
  setRatio();
  if (engine::Object* h = hud()) {
    h->setActive(true);
    // The red edge of a play that ended in its last seconds is gone.
    if (engine::Object* edge = h->find("bloodscreen")) {
      // The tween goes first: one still running would write its own alpha over the 0 set next.
      scene().tweens().cancel(*edge);
      if (auto* g = edge->get<engine::ui::Group>()) g->setAlpha(0.f);
    }
  }
  goldAnimeEnd();
  setStatus();
  setItemsText();
  startAfter();
}

void gameController::startAfter() {
  changeDungeonBGM();
  auto opened = [this] {
    std::string errors;
    // Placement errors are gathered only in a preview. Flag i is shown with text placeError0 + i,
    // so the flags and the message ids must keep the same order.
    if (nowPreview && field_)
      for (int i = 0; i < dungeonController::placeErrors; ++i)
        if (field_->placeErr[static_cast<size_t>(i)])
          errors += "\n<color=red><size=40>" + GM::text(msg::placeError0 + i) + "</size></color>";
    auto* speech = errors.empty() ? nullptr : front<messageView>("messageView");
    if (speech)
      speech->view([this](bool) { startAfterAfter(); }, GM::text(msg::placeErrors) + errors);
    else
      startAfterAfter();
  };
  if (auto* loading = front<loadingPanel>("loadingPanel"))
    loading->hide(opened);
  else
    opened();
}

// The field is tested again because this may run much later, after a message was read. Player,
// monsters and blocks are started before nowPlaying opens the gate, and the first event check
// comes last, when all of them are running.
void gameController::startAfterAfter() {
  if (!field_) return;
  if (playerController* p = playerScript()) p->startPlayer();
  for (objectRef& m : field_->monster)
    if (engine::Object* o = m.get())
      if (auto* mc = o->getInChildren<monsterController>(true)) mc->startMonster();
  // A block that a panel sends off may shatter and leave the list at once: walk a copy.
  std::vector<engine::Handle<box>> blocks = field_->boxes;
  // Each handle is resolved at its turn, since starting an earlier block may have removed a later
  // one.
  for (auto& b : blocks)
    if (box* k = b.get()) k->startBox();
  stopMonster = false;
  if (engine::Object* p = shortMessagePanel())
    if (engine::Object* mask = p->parent()) mask->setActive(true);
  if (engine::Object* title = floating("UIparts/floorText")) {
    title->setName("floorName");
    if (auto* banner = title->get<floorTX>()) banner->setPosition(card.name, "");
  }
  nowPlaying = true;
  pause = false;
  checkActiveEvents(false);
}

void gameController::ressurectDone() {
  if (!field_) return;
  for (objectRef& m : field_->monster)
    if (engine::Object* o = m.get())
      if (auto* mc = o->getInChildren<monsterController>(true)) mc->startAfterMonster();
  for (eventAction* ev : field_->startTimerEvent)
    if (ev && ev->action == action::barrel) breakBarrel(ev->eventObj.value);
}

// While the play is stopped or a dialog is up the clock is not stepped at all, and the empty tick
// asks for nothing.
playClock::tick gameController::stepClocks(float dt, bool alive, bool cleared) {
  if (!nowPlaying || dialogueON) return {};
  return clock.step(dt, alive && !cleared);
}

void gameController::setRatio() {
  playerController* p = playerScript();
  engine::Object* pad = p && p->GUIcanvas ? p->GUIcanvas->find("VirtualPad") : nullptr;
  if (pad) {
    // The top of the pad's zone, from the bottom left; the attack button stands to its right.
    const bool land = GM::Landscape == 1, big = GM::bigVvirtualPad;
    const glm::vec2 at = big ? (land ? glm::vec2(290.f, 760.f) : glm::vec2(344.f, 810.f))
                             : (land ? glm::vec2(245.f, 643.f) : glm::vec2(284.f, 692.f));
    if (auto* r = pad->get<engine::ui::RectTransform>()) {
      // Both anchors go to the parent's bottom left corner, which is the point the position is
      // measured from. A big pad in landscape stands at (290, 760).
      r->anchorMin = r->anchorMax = glm::vec2(0.f);
      r->setAnchoredPosition(at);
    }
    pad->local().scale = big ? engine::Vec3(1.5f, 1.5f, 1.f) : engine::Vec3(1.2f, 1.2f, 1.f);
  }
  if (p) p->setRatio();
}

void gameController::lightInitialize() {
  engine::Object* o = scene().find("playerLight");
  if (auto* light = o ? o->get<engine::Light>() : nullptr) {
    light->intensity = mainDirectionalLightValue;
    light->colour = hexToColor("#FFFFFF");
  }
}

void gameController::makeObjectPool() {
  const engine::Quat still{1.f, 0.f, 0.f, 0.f};
  for (const char* path : {"effects/blood", "effects/bloodAttacked"})
    if (engine::Object* o = scene().instantiate(path, poolAt, still)) o->destroy(poolSeconds);
  if (engine::Object* o = scene().instantiate("UIparts/itemGetText", poolAt + engine::Vec3(0.f, 0.1f, 0.f), still))
    o->destroy(poolSeconds);
  engine::Object* panel = damagePanel();
  if (engine::Object* chip = panel ? scene().instantiate(bloodChipPath(), panel) : nullptr) {
    // initSet has to run before the chip is destroyed, as the chip exists only for that call.
    if (auto* d = chip->get<drainAnime>()) d->initSet();
    chip->destroy();
  }
}

// Only frames with the engine's time stopped and pause set are counted. The count is cleared here
// only by a collection, so a pause that ends early leaves its frames to the next one.
void gameController::memoryUpkeep() {
  if (scene().time().timeScale == 0.f && pause && pauseCount < collectEvery) {
    ++pauseCount;
    return;
  }
  if (scene().time().timeScale == 0.f && pause) {
    pauseCount = 0;
    malloc_trim(0);
  }
}

void gameController::update() {
  memoryUpkeep();
  // Tested ahead of the nowPlaying check, so the clear screen answers its keys even when the play
  // no longer runs.
  if (nowClearView && (services::actionReleased("ATTACK") || services::actionReleased("DASH"))) clickReturnTown();
  playerController* p = playerScript();
  // The player's controls take the keys and pad only while the play runs.
  if (p) p->input = nowPlaying && !dialogueON && !pause && !movesHeld() ? services::input : nullptr;
  if (!nowPlaying || dialogueON) return;
  bool pauseKey = services::actionReleased("PAUSE") || services::keyReleased("Escape");
  if (pauseKey && !GM::viewMode && !GM::configON && !GM::blackScreenON)
    pauseClick(field_ && field_->dungeonClear, p && p->ressurectLock);
  // A second test, in case the pause call above has cleared nowPlaying: item keys and clocks then
  // stay out of this frame.
  if (!nowPlaying) return;
  itemKeys();
  setStatus();
  playClock::tick t = stepClocks(scene().time().delta, playerStatus.hp > 0, field_ && field_->dungeonClear);
  // The display was written before the clocks moved, so it is written again after a death by
  // time-out to show the new state in the same frame.
  if (t.timeUp) {
    playerDies();
    setStatus();
  }
  if (t.poll) checkActiveEvents(false);
}

bool gameController::canPause(bool alive, bool cleared, bool ressurectLock) const {
  return nowPlaying && !pause && !cleared && alive && !ressurectLock;
}

void gameController::pauseGame(bool sw) {
  nowPlaying = !sw;
  pause = sw;
  scene().time().timeScale = sw ? 0.f : 1.f;
}

// Gold equal to the price is enough: 100 gold pay a retry of 100. Nothing is taken when the answer
// is false.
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

// For one's own dungeon or an own play the gold gathered so far is dropped as well, and no clear
// is counted. Otherwise the reward is only returned; adding it is left to the caller.
int gameController::clearGold(int draw, const std::string& myID) {
  if (myID == card.userID || ownPlay()) {
    tempGold = 0;
    return 0;
  }
  MyData.checkCounter();
  MyData.counter.set(counterSlot::clears, MyData.counter[counterSlot::clears] + 1);
  return clearReward(card, draw);
}

// The test-play flag is looked at first, so it wins if both flags are set. A callback that was not
// handed in is skipped.
void gameController::returnToCaller(bool clear) {
  selfRetire = false;
  const std::function<void(bool)>& back = nowTestPlay  ? caller_.returnFromTestPlay
                                          : nowPreview ? caller_.returnFromPreview
                                                       : caller_.backFromGame;
  if (back) back(clear);
}

}  // namespace zmk
