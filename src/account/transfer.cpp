// The settings panel's transfer section: sending this device's data to the server, which
// answers with a password, and receiving data sent from another device by its id and
// password. Both run on the panel behind the connecting cover; the server client empties or
// replaces the local data, and the panel only tells the player what happened.
#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "server/apiController.h"
#include "app/common/dialog.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "app/common/share.h"
#include "maker/screenParts.h"
#include "account/config.h"
#include "account/cursor.h"

namespace zmk {
namespace {

constexpr const char* idField = "configGroup/content/pnl/base4/InputFieldID";
constexpr const char* passwordField = "configGroup/content/pnl/base4/InputField";
constexpr size_t idLengthMin = 10, passwordLength = 5;

// Characters, not bytes: an id typed with a wide character still counts as one.
size_t characters(const std::string& text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

bool transferCodeFits(const std::string& id, const std::string& password) {
  return characters(id) >= idLengthMin && characters(password) == passwordLength;
}

engine::Object* config::transferView() const {
  engine::Object* canvas = object().parent();
  return canvas ? canvas->child("transferView") : nullptr;
}

void config::bindTransfer() {
  makerUi::bindClick(object(), "configGroup/content/pnl/base4/transfer", [this] { clickTransfer(); });
  makerUi::bindClick(object(), "configGroup/content/pnl/base4/retrive", [this] { clickRetrive(); });
  if (engine::Object* view = transferView()) {
    makerUi::bindClick(*view, "infobox/share", [this] { clickSendID(); });
    makerUi::bindClick(*view, "infobox/quit", [this] { clickQUIT(); });
    view->setActive(false);
  }
}

void config::clickTransfer() {
  userId = MyData.userId;
  engine::Handle<engine::Object> self = &object();
  makerUi::ask(scene(), GM::text(msg::transferSendQuestion), [this, self](bool ok) {
    if (!ok || !self) return;
    apiController* api = makerUi::api(scene());
    if (!api) return;
    auto sent = [this, self](const std::string& password) {
      if (!self) return;
      userPw = password;
      engine::Object* view = transferView();
      if (!view) return;
      // The cover stays: the data has left, and only sharing and quitting remain.
      makerUi::setText(*view, "infobox/title", GM::text(msg::transferTitle));
      makerUi::setText(*view, "infobox/comment", GM::text(msg::transferSent));
      makerUi::setText(*view, "infobox/id", "ID:" + userId);
      makerUi::setText(*view, "infobox/pw", "PW:" + userPw);
      makerUi::setText(*view, "infobox/share/Text", GM::text(msg::share));
      makerUi::setText(*view, "infobox/quit/Text", GM::text(msg::quit));
      view->setActive(true);
      // Keys and pad work the view above the cover, starting on its share button.
      services::toScene(screen::transferSent);
      startCursorOn(scene(), view->find("infobox/share"), screen::transferSent);
    };
    auto failed = [this, self] {
      if (!self) return;
      makerUi::stopConnecting(scene());
      makerUi::sayText(scene(), msg::serverError);
    };
    makerUi::connecting(scene(), [this, self, api, sent, failed] {
      if (!self) return;
      start(api->setMigration([](int32_t) {}, [](int32_t, int32_t) {}, sent, failed));
    });
  });
}

void config::clickSendID() { share::openSendID(userId, userPw); }

void config::clickRetrive() {
  std::string id = makerUi::fieldText(object(), idField);
  std::string password = makerUi::fieldText(object(), passwordField);
  if (!transferCodeFits(id, password)) {
    makerUi::sayText(scene(), msg::transferWrongCode);
    return;
  }
  apiController* api = makerUi::api(scene());
  if (!api) return;
  engine::Handle<engine::Object> self = &object();
  auto received = [this, self] {
    if (!self) return;
    // The client has stored the new record and files; the next start reads them.
    if (auto* d = makerUi::component<dialog>(scene(), "dialog"))
      d->view(
          [this, self](bool) {
            if (self && host.quitWithoutSaving) host.quitWithoutSaving();
          },
          GM::text(msg::transferReceived), GM::text(msg::quit));
  };
  auto refused = [this, self] {
    if (!self) return;
    makerUi::stopConnecting(scene());
    makerUi::sayText(scene(), msg::transferWrongCode);
  };
  auto failed = [this, self] {
    if (!self) return;
    makerUi::stopConnecting(scene());
    makerUi::sayText(scene(), msg::serverError);
  };
  makerUi::connecting(scene(), [this, self, api, id, password, received, refused, failed] {
    if (!self) return;
    start(api->setRestore(
        id, password, [](int32_t) {}, [](int32_t, int32_t) {}, received, refused, failed));
  });
}

void config::clickQUIT() {
  engine::Handle<engine::Object> self = &object();
  makerUi::ask(scene(), GM::text(msg::quitWithoutSavingQuestion), [this, self](bool ok) {
    if (ok && self && host.quitWithoutSaving) host.quitWithoutSaving();
  });
}

}  // namespace zmk
