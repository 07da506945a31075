// The play controller's side of the play field: opening and closing the live field, the
// interpreter's three operations, and what the interpreter asks of the play.
#include <utility>

#include "app/common/dialog.h"
#include "app/global/gm.h"
#include "engine/scene/scene.h"
#include "play/control/fieldHost.h"
#include "play/control/gameController.h"

namespace zmk {

dungeonController& gameController::openField(mapData checkedMap) {
  closeField();
  dungeonController& f = object().add<dungeonController>();
  field_ = &f;
  fieldHost::on(*this);
  f.initialize(std::move(checkedMap), *this);
  events_ = std::make_unique<fieldEvents>(f, *this);
  return f;
}

void gameController::closeField() {
  // The play's timers call into the interpreter: they end before it does.
  coroutines.stopAll();
  events_.reset();
  if (dungeonController* f = field_.get()) {
    f->destroyAll();
    object().removeComponent(*f);
  }
  field_ = nullptr;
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

void gameController::openSign(const std::string& text, std::function<void()> onOk) {
  dialog* d = frontDialog();
  if (!d) {
    if (onOk) onOk();
    return;
  }
  d->view(
      [onOk = std::move(onOk)](bool) {
        if (onOk) onOk();
      },
      text, std::string{});
}

void gameController::askClear(int text) {
  dialog* d = frontDialog();
  if (!d) return;
  d->view(
      [this](bool yes) {
        if (yes) returnSuperDimension();
      },
      GM::text(text));
}

void gameController::makeGetItem(int kind, int count) { items.take(kind, count); }

void gameController::useKey() {
  if (items.key > 0) --items.key;
}

// Not yet carried by anything: the scene's extra clips, the camera shake, the banner and the
// rising texts have no display on the play canvas yet; the player character and the dungeon
// objects answer the rest once they take these over. Until then each does nothing and the
// player stands still on the cell held in playerXY.
void gameController::playClip(int) {}
void gameController::shakeCamera(float) {}
void gameController::showBanner(const std::string&) {}
void gameController::hideBanner(std::function<void()> whenHidden) {
  if (whenHidden) whenHidden();
}
void gameController::showScore(int) {}
void gameController::showItemText(int) {}
int gameController::playerCell() const { return playerXY; }
int gameController::playerNextCell() const { return playerXY; }
int gameController::playerDirection() const { return 0; }
bool gameController::playerMoving() const { return false; }
void gameController::playerPitCheck() {}
void gameController::warpTo(int, int, int, int, int, int) {}
void gameController::skipCharactor(int) {}
void gameController::setConfuse() {}
void gameController::setStopPanel(int) {}
void gameController::attackedFromBom(int) {}

}  // namespace zmk
