#include "account/presentWin.h"

#include "account/rewards.h"
#include "app/common/goldviewer.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "app/common/sound_numbers.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "engine/scene/scene.h"
#include "maker/screenParts.h"
#include "play/control/jobLibrary.h"

namespace zmk {
namespace {

using namespace makerUi;

constexpr const char* rowList = "infobox/list";

}  // namespace

void presentWin::awake() {
  sceneID = screen::presents;
  bindClick(object(), "infobox/OK", [this] { clickRecieve(); });
  object().setActive(false);
}

void presentWin::showStart(dialogCallback Callback, const presentData& record) {
  if (declined || presents::fresh(record, MyData).empty()) {
    if (Callback) Callback();
    return;
  }
  presents = record;
  savedCallback = std::move(Callback);
  services::toScene(screen::animating);
  mapParts = std::make_unique<mapparts>();
  engine::Object& o = object();
  setText(o, "infobox/OK/Text", GM::text(msg::receive));
  setText(o, "infobox/title", GM::text(msg::presentsTitle));
  setText(o, "infobox/desc", presents.description);
  makeList();
  show();
}

void presentWin::makeList() {
  deleteList();
  engine::Object* list = object().find(rowList);
  if (!list) return;
  for (const present& p : presents::fresh(presents, MyData)) {
    engine::Object* row = scene().instantiate("account/present", list);
    if (!row) continue;
    switch (p.kind) {
      case presents::gold:
        setText(*row, "title", GM::text(msg::presentGold));
        setText(*row, "amount", std::to_string(p.data) + GM::text(msg::goldSuffix));
        break;
      case presents::body: {
        // The body's name from its template; a body this build lacks gets no row.
        engine::Object* model = scene().instantiate("players/p" + std::to_string(p.data) + "/player");
        const bodyData* values = model ? model->get<bodyData>() : nullptr;
        int nameId = values ? values->nameId : -1;
        if (model) model->destroy();
        if (nameId < 0) {
          row->destroy();
          break;
        }
        setText(*row, "title", GM::text(msg::character));
        setText(*row, "amount", GM::text(nameId));
        break;
      }
      case presents::part: {
        const parts* known = mapParts ? mapParts->getPartsByID(p.data) : nullptr;
        if (!known) {
          row->destroy();  // a part this build does not know is passed over
          break;
        }
        setText(*row, "title", known->getTitle());
        setText(*row, "amount", known->getDescription());
        break;
      }
      default:
        break;
    }
  }
  sceneID = screen::presents;
}

void presentWin::showDone() {
  _WINbase::showDone();
  services::toScene(screen::presents);
  if (auto* input = component<inputController>(scene(), "inputController"))
    if (engine::Object* ok = object().find("infobox/OK")) {
      input->nowSelectedBtn = ok;
      input->savedPoint[screen::presents] = ok;
      input->moveCursor();
    }
}

void presentWin::update() {
  if (nowshow && !GM::transitLock && sceneID == services::scene() && services::backReleased()) hideStart();
  MyUpdate();
}

void presentWin::clickRecieve() {
  if (GM::transitLock || !nowshow) return;
  services::se(se::select);
  goldviewer* counter = nullptr;
  if (engine::Object* title = named(scene(), "topPanel"))
    if (engine::Object* g = title->find("gold")) counter = g->get<goldviewer>();
  const mapparts* catalogue = mapParts.get();
  presents::receive(
      presents, MyData,
      [counter](int gold) {
        if (counter)
          counter->addMyGold(gold);
        else
          MyData.getGold(gold);
      },
      [catalogue](int id) { return !catalogue || catalogue->getPartsByID(id) != nullptr; });
  MyData.save(true);
  savedCallbackArmed_ = true;
  hideStart();
}

void presentWin::hideStart() {
  services::toScene(screen::animating);
  hide();
}

void presentWin::hideDone() {
  _WINbase::hideDone();
  // Closed without OK (the back key): this record and every later one wait for the next start.
  if (!savedCallbackArmed_) declined = true;
  savedCallbackArmed_ = false;
  mapParts.reset();
  services::toLastScene();
  deleteList();
  if (auto done = std::move(savedCallback)) {
    savedCallback = nullptr;
    done();
  }
}

void presentWin::deleteList() {
  engine::Object* list = object().find(rowList);
  if (!list) return;
  std::vector<engine::Object*> rows = list->children();
  for (engine::Object* row : rows) row->destroy();
}

}  // namespace zmk
