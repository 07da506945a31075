/*
 * Fills the profile window from the save record and the share address, and stores a changed name.
 * OK and the close control both go through checkNameChange, whose callback hides the window once
 * the name is unchanged or stored. Opening passes through the animating scene to the profile scene
 * in showDone, and hideDone goes back to the last scene. The server's answer may come after the
 * window is gone, so the callbacks hold a handle and resolve it again before touching the window.
 */
#include "maker/makeWinUser.h"

#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/system/desktop.h"
#include "engine/ui/field.h"
#include "engine/ui/ui.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "server/apiController.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "app/common/share.h"
#include "play/control/gameController.h"
#include "maker/makeListPanel.h"
#include "maker/screenParts.h"

namespace zmk {
namespace {

using namespace makerUi;

constexpr const char* nameField = "infobox/name";

// One row of the table that setData walks. The path names a group with two texts below it, so
// infobox/play fills infobox/play/label and infobox/play/tx. slot is the index into
// MyData.counter, and label is the id of a text in the message table.
struct counterLine {
  std::string_view path;
  size_t slot;
  int label;
};
constexpr counterLine counters[] = {
    {"infobox/play", counterSlot::playsStarted, msg::countPlays},
    {"infobox/death", counterSlot::deaths, msg::countFalls},
    {"infobox/clear", counterSlot::clears, msg::countClears},
    {"infobox/mine", counterSlot::mineTaps, msg::countMineTaps},
    {"infobox/mon", counterSlot::monstersKilled, msg::countMonsters},
    {"infobox/bigmine", counterSlot::bigMinePayouts, msg::countBigMines},
    {"infobox/mineGold", counterSlot::mineGold, msg::countMineGold},
    {"infobox/gold", counterSlot::goldReceived, msg::countGold},
};

std::string myId() { return MyData.getMyID().value_or(""); }

}  // namespace

void makeWinUser::awake() {
  sceneID = screen::makerProfile;
  engine::Object& o = object();
  // The close control keeps a typed name as OK does; only the back keys leave it unsaved.
  bindClick(o, "close", [this] { clickOK(); });
  bindClick(o, "infobox/btnOK", [this] { clickOK(); });
  bindClick(o, "infobox/btnShare", [this] { clickShare(); });
  bindClick(o, "infobox/btnURL", [this] { clickURL(); });
  bindClick(o, "infobox/urlbox", [this] { clickUrlText(); });
  bindClick(o, "infobox/id", [this] { clickIDText(); });
  onFieldChange(o, nameField, [this] { changeInput(); });
}

std::string makeWinUser::address() const {
  apiController* client = api(object().scene());
  return client ? client->client.getShareUrlFromUserId(myId()) : std::string();
}

void makeWinUser::showStart() {
  makeListPanel* list = makeListPanelRef.get();
  // While the list is in selection mode the window stays shut and none of its texts are touched;
  // with no list set it opens.
  if (list && list->selectMode) return;
  engine::Object& o = object();
  setText(o, "infobox/name/placeholder", GM::text(msg::playerName));
  setFieldText(o, nameField, MyData.userName);
  setText(o, "infobox/urlbox/urltx", GM::CHINESEREVIEW ? myId() : address());
  setText(o, "infobox/titleUrl", GM::text(msg::myListAddress));
  setText(o, "infobox/title", GM::text(msg::profileTitle));
  setText(o, "infobox/btnOK/tx", GM::text(msg::ok));
  setText(o, "infobox/id/tx", myId());
  setText(o, "infobox/id/label", GM::text(msg::playerIdLabel));
  setText(o, "infobox/btnShare/tx", GM::text(msg::share));
  setText(o, "infobox/btnURL/tx", GM::text(msg::openAddress));
  setData();
  show();
  services::toScene(screen::animating);
  sceneID = screen::makerProfile;
}

void makeWinUser::setData() {
  engine::Object& o = object();
  for (const counterLine& c : counters) {
    setText(o, std::string(c.path) + "/label", GM::text(c.label));
    setText(o, std::string(c.path) + "/tx", std::to_string(MyData.counter[c.slot]));
  }
  setText(o, "infobox/nuku/label", GM::text(msg::countSteps));
  // The two values are added before the cast, so whatever the cast drops is dropped once, from the
  // sum.
  setText(o, "infobox/nuku/tx", std::to_string(static_cast<int32_t>(MyData.step + MyData.stepPower)));
}

void makeWinUser::showDone() {
  _WINbase::showDone();
  services::toScene(screen::makerProfile);
  if (auto* input = component<inputController>(scene(), "inputController"))
    if (engine::Object* ok = object().find("infobox/btnOK")) {
      input->nowSelectedBtn = ok;
      input->savedPoint[screen::makerProfile] = ok;
    }
}

void makeWinUser::hideDone() {
  _WINbase::hideDone();
  services::toLastScene();
}

void makeWinUser::update() {
  // A missing gate counts as no dialogue. The back key is asked last, so its release is not looked
  // at while a dialogue, the black screen, another scene or an edited name stands in the way.
  playGate* gate = GC();
  bool dialogue = gate && gate->dialogueON;
  if (!dialogue && !GM::blackScreenON && services::scene() == screen::makerProfile &&
      !fieldFocused(object(), nameField) && services::backReleased())
    hide();
  MyUpdate();
}

void makeWinUser::clickOK() {
  engine::Handle<makeWinUser> self(this);
  checkNameChange([self] {
    if (auto* s = self.get()) s->hide();
  });
}

void makeWinUser::checkNameChange(std::function<void()> successCallback) {
  // A rejected name ends here without the callback, so after OK the window stays open with the
  // typed text still in the field.
  if (!fieldPasses(object(), scene(), nameField)) return;
  std::string name = fieldText(object(), nameField);
  // An unchanged name needs no request: the callback runs at once, before this method returns.
  if (name == MyData.userName) return successCallback();
  engine::Handle<makeWinUser> self(this);
  // The name is captured by value, so typing during the connection changes neither what is sent
  // nor what is recorded.
  connecting(scene(), [self, name, successCallback] {
    makeWinUser* s = self.get();
    apiController* client = s ? api(s->scene()) : nullptr;
    auto* play = s ? component<gameController>(s->scene(), "gameController") : nullptr;
    auto refused = [self] {
      if (auto* w = self.get()) {
        stopConnecting(w->scene());
        sayText(w->scene(), msg::nameRefused);
      }
    };
    if (!client || !play) return refused();
    // Runs on the server's success, so a refused name leaves the record as it was. The record is
    // saved even if the window has gone meanwhile, which keeps it in step with the server; the
    // callback is then skipped.
    auto stored = [self, name, successCallback] {
      makeWinUser* w = self.get();
      if (w) stopConnecting(w->scene());
      MyData.userName = name;
      MyData.save();
      if (w) successCallback();
    };
    play->start(client->saveUserName(name, stored, refused, refused));
  });
}

void makeWinUser::clickShare() { share::openMyDungeonList(myId()); }

void makeWinUser::clickURL() { engine::desktop::openUrl(address()); }

void makeWinUser::clickUrlText() { copyText(address()); }

void makeWinUser::clickIDText() { copyText("@" + myId()); }

void makeWinUser::copyText(const std::string& text) {
  engine::desktop::setClipboard(text);
  toast(scene(), GM::text(msg::copiedToClipboard));
}

void makeWinUser::focusInputField() {
  engine::Object* o = object().find(nameField);
  auto* f = o ? o->get<engine::ui::Field>() : nullptr;
  if (!f) return;
  // Works as a switch: one call starts editing, the next ends it and hands control back to the
  // cursor.
  if (!f->hasFocus()) return f->activate();
  f->deactivate();
  if (auto* input = component<inputController>(scene(), "inputController")) input->moveCursor();
}

void makeWinUser::changeInput() { dropLineBreaks(object(), nameField); }

}  // namespace zmk
