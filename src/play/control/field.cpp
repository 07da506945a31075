// The play controller's side of the play field: opening and closing the live field, the
// interpreter's three operations, and what the interpreter asks of the play.
#include <utility>

#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "app/global/gm.h"
#include "data/savedata.h"
#include "app/common/dialog.h"
#include "play/control/camera.h"
#include "play/control/character.h"
#include "play/control/fieldHost.h"
#include "play/control/gameController.h"
#include "play/control/player.h"
#include "play/field/codes.h"

namespace zmk {

dungeonController& gameController::openField(mapData checkedMap) {
  closeField();
  dungeonController& f = object().add<dungeonController>();
  field_ = &f;
  fieldHost::on(*this);
  f.initialize(std::move(checkedMap), *this);
  f.card = card;
  f.nowPreview = nowPreview;
  f.nowTestPlay = nowTestPlay;
  events_ = std::make_unique<fieldEvents>(f, *this);
  if (playerController* p = playerScript()) wirePlayer(*p);
  return f;
}

playerController* gameController::playerScript() const { return player_.get(); }

// The player character lives on between plays; a play hands it its field and interpreter.
// An object "playerController" that the scene already holds without the character stays as
// it is, and the play goes on without one.
playerController* gameController::makePlayer() {
  if (!player_) {
    engine::Object* o = scene().find("playerController");
    if (!o) {
      o = &scene().create("playerController");
      o->add<playerController>();
    }
    player_ = o->get<playerController>();
  }
  if (playerController* p = player_.get()) wirePlayer(*p);
  return player_.get();
}

void gameController::wirePlayer(playerController& p) { p.input = nullptr; }

// The start event's cell and turn; the character is put there, dressed in the body and
// equipment of the play, facing the start's way.
void gameController::placePlayer() {
  dungeonController* f = field_.get();
  playerController* made = makePlayer();
  if (!f || !made) return;
  playerController& p = *made;
  int cx = 0, cy = 0;
  for (const eventTable& t : f->eventTables)
    for (const eventAction& a : t.eventActions)
      if (a.action == action::start && f->inside(a.x, a.y)) cx = a.x, cy = a.y;
  int turn = f->map.rotateEv.empty() ? 0 : f->map.rotateEv[static_cast<size_t>(f->cellOf(cx, cy))] % 4;
  // The build's own start wins: it knows a start carried by a raft.
  engine::Object* raft = nullptr;
  if (f->playerStart) cx = f->playerStart->x, cy = f->playerStart->y, turn = f->playerStart->rotation & 3;
  if (f->playerStart) raft = f->playerStart->raft.get();
  engine::Object& o = p.object();
  o.setActive(true);
  // The character dresses in the body and equipment of the play and corrects the status.
  p.initPosition(cx, cy, turn, raft != nullptr);
  if (raft) p.initRaft(*raft);
  if (engine::Object* model = o.child("player")) playerBody = model->get<bodyData>();
}

void gameController::closeField() {
  // The play's timers and the banner's slide call into the interpreter: they end before it
  // does.
  coroutines.stopAll();
  resetBanner();
  makeMapStop_ = false;
  if (playerController* p = playerScript()) p->input = nullptr;
  events_.reset();
  if (dungeonController* f = field_.get()) {
    f->destroyAll();
    object().removeComponent(*f);
  }
  field_ = nullptr;
  // The play's marks in the world (balloons, alert marks) go with it.
  if (engine::Object* marks = scene().find("UI3DCanvas"))
    for (engine::Object* c : std::vector<engine::Object*>(marks->children())) c->destroy();
  // Whatever the play made besides, whatever its tag or name, goes with it.
  if (!beforePlay_.empty()) {
    std::vector<engine::Object*> roots = scene().roots();
    for (engine::Object* o : roots) {
      bool kept = o == &object();
      for (const auto& h : beforePlay_) kept = kept || h.get() == o;
      if (!kept) o->destroy();
    }
  }
  beforePlay_.clear();
}

void gameController::rememberScene() {
  beforePlay_.clear();
  for (engine::Object* o : scene().roots()) beforePlay_.emplace_back(o);
}

void gameController::actionEvent(eventAction& ev, bool playerAction, bool playerMove) {
  if (events_) events_->actionEvent(ev, playerAction, playerMove);
}

void gameController::checkAfterEvents(eventAction& ev, bool isBall) {
  if (events_) events_->checkAfterEvents(ev, isBall);
}

void gameController::checkActiveEvents(bool isBall) {
  if (events_) events_->checkActiveEvents(isBall);
}

// --- the play controller

engine::Routine gameController::afterSeconds(float seconds, std::function<void()> fn) {
  co_await engine::seconds(seconds);
  fn();
}

void gameController::later(float seconds, std::function<void()> fn) {
  keepRoutine(start(afterSeconds(seconds, std::move(fn))));
}

dialog* gameController::frontDialog() const {
  engine::Object* canvas = scene().find("frontCanvas");
  engine::Object* o = canvas ? canvas->child("dialog") : nullptr;
  return o ? o->get<dialog>() : nullptr;
}

// --- the short-message banner

engine::Object* gameController::shortMessagePanel() const {
  engine::Object* canvas = scene().find("gameCanvas");
  engine::Object* mask = canvas ? canvas->child("shortMessageMask") : nullptr;
  return mask ? mask->child("shortMessagePanel") : nullptr;
}

// One slide of the banner at a time. The slides run on real time, so that a banner that makes
// way for a sign's dialogue leaves while the dialogue holds the play still; its three
// seconds are play time.
void gameController::slideBanner(float y, bool eased, std::function<void()> done) {
  auto& tweens = scene().tweens();
  tweens.cancel(bannerTween_);
  bannerTween_ = 0;
  engine::Object* p = shortMessagePanel();
  if (!p) {
    if (done) done();
    return;
  }
  engine::Vec3 to = p->local().position;
  to.y = y;
  auto& t = tweens.moveLocal(*p, to, bannerSlide).realTime();
  if (eased) t.ease(engine::Ease::outCubic);
  if (done) t.onComplete(std::move(done));
  bannerTween_ = t.id();
}

void gameController::showBanner(const std::string& text) {
  if (engine::Object* p = shortMessagePanel())
    if (engine::Object* area = p->findDeep("TextArea"))
      if (auto* t = area->get<engine::ui::Text>()) t->text = text;
  slideBanner(bannerShown, true, {});
}

void gameController::hideBanner(std::function<void()> whenHidden, bool eased) {
  slideBanner(bannerHidden, eased, std::move(whenHidden));
}

void gameController::quitShortMessage() {
  if (events_) events_->quitShortMessage();
}

// The banner waits out of sight, with no slide under way that could call into a closed play.
void gameController::resetBanner() {
  scene().tweens().cancel(bannerTween_);
  bannerTween_ = 0;
  if (engine::Object* p = shortMessagePanel()) {
    p->local().position.y = bannerReset;
    if (engine::Object* mask = p->parent()) mask->setActive(false);
  }
}

// Outside the play's ring, so that the end of a play cannot leave the hold on.
void gameController::dialogueEndDelay() {
  moveHold_ = true;
  start(moveOK());
}

engine::Routine gameController::moveOK() {
  co_await engine::seconds(dialogueEndSeconds);
  moveHold_ = false;
  // A dialog or speech window opened meanwhile keeps the play shut.
  for (const char* name : {"dialog", "messageView"})
    if (engine::Object* canvas = frontCanvas())
      if (engine::Object* o = canvas->child(name); o && o->activeSelf()) co_return;
  dialogueON = false;
}

void gameController::openSign(const std::string& text, std::function<void()> onOk) {
  dialog* d = frontDialog();
  if (!d) {
    if (onOk) onOk();
    return;
  }
  // The play stands still while the sign is read.
  pause = true;
  d->view(
      [this, onOk = std::move(onOk)](bool) {
        if (onOk) onOk();
        pause = false;
      },
      text, std::string{});
}

// The goal's question, a moment after the bump, over the frozen play: yes leaves the
// dungeon cleared, no lets the player go on.
void gameController::askClear(int text) {
  if (playerController* p = playerScript()) p->onIce = playerController::notOnIce;
  setScreenShot();
  pause = true;
  later(clearQuestionDelay, [this, text] {
    dialog* d = frontDialog();
    if (!d) return;
    d->view(
        [this](bool yes) {
          if (yes)
            returnSuperDimension();
          else
            pause = false;
        },
        GM::text(text));
  });
}

void gameController::makeGetItem(int kind, int count) { makeGetItem(0.f, 0.f, 0.f, count, kind); }

void gameController::useKey() {
  if (items.key > 0) --items.key;
  setItemsText();
}

void gameController::playClip(int index) { soundService::playClip(index); }
void gameController::shakeCamera(float seconds) {
  for (engine::Object* o : scene().findWithTag("MainCamera"))
    if (auto* c = o->get<camera>()) c->shakeStart(seconds);
}
// A taken treasure's score, scaled by the player's score correction.
void gameController::showScore(int score) {
  int shown = static_cast<int>(static_cast<float>(score) * static_cast<float>(playerStatus.correctionScore) / 100.f);
  makeNumberPos(0.f, -10.f, 0.f, std::to_string(shown), engine::Color(1.f));
}
void gameController::showItemText(int text) { makeNumberPosITEM(0.f, 0.f, 0.f, GM::text(text), engine::Color(1.f)); }

// The player, as the interpreter sees it.
int gameController::playerCell() const {
  playerController* p = playerScript();
  return p && field_ ? field_->cellOf(p->x, p->y) : 0;
}
int gameController::playerNextCell() const {
  playerController* p = playerScript();
  if (!p || !field_) return 0;
  return field_->inside(p->fx, p->fy) ? field_->cellOf(p->fx, p->fy) : field_->cellOf(p->x, p->y);
}
int gameController::playerDirection() const {
  playerController* p = playerScript();
  return p ? p->direction_code : 0;
}
bool gameController::playerMoving() const {
  playerController* p = playerScript();
  return p && p->nowMoving;
}
void gameController::skipCharactor(int facing) {
  if (playerController* p = playerScript()) p->skipCharactor(static_cast<float>(facing));
}
void gameController::setStopPanel(int steps) {
  if (playerController* p = playerScript()) p->setStopPanel(steps);
}
void gameController::setConfuse() {
  if (playerController* p = playerScript()) p->setConfuse();
}
void gameController::playerPitCheck() {
  if (playerController* p = playerScript()) p->pitaFallCheck();
}
void gameController::warpTo(int fromX, int fromY, int toX, int toY, int method, int layer) {
  if (playerController* p = playerScript()) p->warpTo(fromX, fromY, toX, toY, method, layer, 0);
}
void gameController::attackedFromBom(int damage) {
  if (playerController* p = playerScript()) p->attackedFromBom(damage);
}

}  // namespace zmk
