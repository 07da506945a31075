// Grave messages: the window in which the fallen player leaves one message per play, sent to
// the server at the cell it would have come back on.
#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/ui/field.h"
#include "engine/ui/graphics.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/ngword.h"
#include "app/common/input.h"
#include "app/common/messageView.h"
#include "play/control/gameController.h"
#include "play/control/player.h"
#include "play/control/screenParts.h"

namespace zmk {

using playUi::setText;

namespace {

constexpr float openSeconds = 0.2f, closeSeconds = 0.15f, openFrom = 0.3f, closeTo = 0.2f;
// Buttons p0 to p7. Phrase i takes its text from message gravePhrase1 + i, so these eight message
// numbers have to stay consecutive: p3 shows and inserts gravePhrase1 + 3.
constexpr int phrases = 8;

engine::ui::Field* inputOf(engine::Object* view) {
  engine::Object* o = view ? view->find("group/InputField") : nullptr;
  return o ? o->getInChildren<engine::ui::Field>(true) : nullptr;
}

}  // namespace

// Finds the window under gameCanvas or builds it on first use, so callers ask for it anew instead
// of keeping a pointer. Null when the canvas is missing or the screen can't be instantiated.
engine::Object* gameController::dyingView() {
  engine::Object* canvas = scene().find("gameCanvas");
  if (!canvas) return nullptr;
  if (engine::Object* v = canvas->child("dyingView")) return v;
  engine::Object* v = scene().instantiate("screens/play/dying", canvas);
  if (!v) return nullptr;
  // The lookup above goes by this name; without it each call would build another window.
  v->setName("dyingView");
  v->setActive(false);
  auto bind = [v](std::string_view path, std::function<void()> fn) {
    if (engine::Object* o = v->find(path))
      if (auto* b = o->getInChildren<engine::ui::Button>(true)) b->onClick = std::move(fn);
  };
  // i is captured by value, so each button keeps its own phrase number after the loop has ended.
  for (int i = 0; i < phrases; ++i) bind("group/phrases/p" + std::to_string(i), [this, i] { dyingBtn(i); });
  bind("group/clear", [this] { clearDyingMessage(); });
  bind("group/OK", [this] { sendDyingMessage(); });
  bind("group/close", [this] { closeDyingView(); });
  return v;
}

void gameController::clickDyingView() {
  auto* input = scene().find("inputController") ? scene().find("inputController")->get<inputController>() : nullptr;
  // dyingView() comes last in the test, so no window is built for a play that may not leave a
  // message.
  engine::Object* v = card.graveMessage && !ownPlay() && !alreadySendDyingMessage ? dyingView() : nullptr;
  if (!v) {
    if (input) input->moveCursor();
    return;
  }
  if (input) input->hideCursor();
  services::toScene(screen::animating);
  // Transparent before it is activated below, so that the fade starts from nothing.
  if (auto* g = v->get<engine::ui::Group>()) g->setAlpha(0.f);
  setText(v, "group/waku/comment", GM::text(msg::graveComment));
  setText(v, "group/waku/chuui", GM::text(msg::graveCaution));
  setText(v, "group/OK/Text", GM::text(msg::ok));
  setText(v, "group/clear/Text", GM::text(msg::deleteButton));
  for (int i = 0; i < phrases; ++i)
    setText(v, "group/phrases/p" + std::to_string(i) + "/Text", GM::text(msg::gravePhrase1 + i));
  v->setActive(true);
  if (auto* field = inputOf(v)) field->setText("");
  engine::Object* group = v->find("group");
  if (group) {
    group->local().scale = engine::Vec3(openFrom);
    scene().tweens().scale(*group, engine::Vec3(1.f), openSeconds).ease(engine::Ease::outQuad).realTime();
  }
  // screen::animating holds until the fade has ended; then graveMessage takes over and OK becomes
  // the selected button.
  scene().tweens().alpha(*v, 1.f, openSeconds).realTime().onComplete([this, input] {
    services::toScene(screen::graveMessage);
    if (engine::Object* ok = dyingView() ? dyingView()->find("group/OK") : nullptr)
      if (input) {
        input->nowSelectedBtn = ok;
        input->moveCursor();
      }
  });
}

// Each edit puts the focus cursor back where it stood.
void gameController::dyingBtn(int id) {
  if (auto* field = inputOf(dyingView())) field->setText(GM::text(msg::gravePhrase1 + id));
  placeCursor();
}

void gameController::clearDyingMessage() {
  if (auto* field = inputOf(dyingView())) field->setText("");
  placeCursor();
}

void gameController::dyingMessageInputFocus() {
  if (auto* field = inputOf(dyingView())) field->activate();
  placeCursor();
}

void gameController::placeCursor() {
  engine::Object* o = scene().find("inputController");
  if (auto* input = o ? o->get<inputController>() : nullptr) input->moveCursor();
}

void gameController::sendDyingMessage() {
  auto* field = inputOf(dyingView());
  std::string text = field ? field->text() : std::string();
  if (!text.empty()) {
    // A false result refuses the text: the window stays open with the text in it and the flag
    // stays unset, so the player can edit it and press OK again.
    if (!ngword(text).result) {
      if (auto* speech = front<messageView>("messageView")) speech->view(GM::text(msg::forbiddenWord));
      return;
    }
    // At the cell the player would have come back on.
    playerController* p = playerScript();
    int x = p ? p->getResurrectPoint_X() : 0, y = p ? p->getResurrectPoint_Y() : 0;
    if (services.postDyingMessage) services.postDyingMessage(card.id, text, x, y);
    if (engine::Object* over = panel("gameOverPanel")) {
      if (engine::Object* back = over->find("backblack/graveButton/back"))
        if (auto* image = back->get<engine::ui::Graphic>()) image->setColor(engine::Color(0.f, 0.f, 0.f, 0.2f));
      setText(over, "backblack/graveButton/Text", GM::text(msg::graveSent));
    }
  }
  // From here on clickDyingView opens nothing more. An empty text gets here too, with nothing
  // sent.
  alreadySendDyingMessage = true;
  hideDying();
}

// Leaves alreadySendDyingMessage as it is, so after closing without sending, the window can be
// opened again, with an empty field.
void gameController::closeDyingView() { hideDying(); }

void gameController::hideDying() {
  engine::Object* v = dyingView();
  // An inactive view is left alone, so no tween starts and the screen isn't switched.
  if (!v || !v->activeSelf()) return;
  if (engine::Object* group = v->find("group"))
    scene().tweens().scale(*group, engine::Vec3(closeTo), closeSeconds).ease(engine::Ease::outQuad).realTime();
  scene().tweens().alpha(*v, 0.f, closeSeconds).realTime().onComplete([this] {
    services::toScene(screen::gameOver);
    if (engine::Object* view = dyingView()) view->setActive(false);
  });
}

}  // namespace zmk
