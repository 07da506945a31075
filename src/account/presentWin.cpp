/*
 * Shows the presents that are still fresh for the player and hands them out on OK. showStart ends
 * at once with the callback when there is nothing to show or the window was declined; otherwise it
 * keeps the record, sets up the parts catalogue and the hero view and builds the rows from them.
 * clickRecieve gives the presents, saves and marks the closing as accepted, and hideDone reads
 * that mark, frees what showStart set up and runs the callback.
 */
#include "account/presentWin.h"

#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "app/common/goldviewer.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "app/common/sound_numbers.h"
#include "play/control/jobLibrary.h"
#include "editor/partPictures.h"
#include "maker/screenParts.h"
#include "account/cursor.h"
#include "account/rewards.h"

namespace zmk {
namespace {

using namespace makerUi;

constexpr const char* rowList = "infobox/list";
constexpr float bodyPictureScale = 1.2f;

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
  // Needed before makeList, which takes the pictures of bodies from it.
  heroView.create(scene(), engine::Vec3(0.f));
  makeList();
  show();
}

void presentWin::makeList() {
  deleteList();
  engine::Object* list = object().find(rowList);
  if (!list) return;
  // Before :: the name presents means the namespace, by itself the member that showStart filled.
  for (const present& p : presents::fresh(presents, MyData)) {
    engine::Object* row = scene().instantiate("account/present", list);
    if (!row) continue;
    switch (p.kind) {
      case presents::gold:
        setText(*row, "title", GM::text(msg::presentGold));
        setText(*row, "amount", std::to_string(p.data) + GM::text(msg::goldSuffix));
        break;
      case presents::body: {
        // The body's name and picture from its template; a body this build lacks gets no row.
        std::optional<bodyValues> body = bodyOf(scene(), p.data);
        if (!body) {
          row->destroy();
          break;
        }
        setText(*row, "title", GM::text(msg::character));
        setText(*row, "amount", GM::text(body->nameId));
        engine::TexturePtr picture = heroView.picture(*body);
        showTexture(*row, "Image/pic", picture);
        // The icon stands in when no picture came back; the parts below follow the same rule.
        setActive(*row, "Image/icon", !picture);
        if (engine::Object* image = row->find("Image")) image->local().scale = engine::Vec3(bodyPictureScale);
        break;
      }
      case presents::part: {
        const parts* known = mapParts ? mapParts->getPartsByID(p.data) : nullptr;
        if (!known) {
          row->destroy();  // a part this build does not know is passed over
          break;
        }
        engine::Object* pic = row->find("Image/pic");
        partPictures::show(pic, scene(), p.data, 0);
        auto* drawn = pic ? pic->get<engine::ui::Image>() : nullptr;
        setActive(*row, "Image/icon", !drawn || !drawn->texture);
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
  startCursorOn(scene(), object().find("infobox/OK"), screen::presents);
}

void presentWin::update() {
  // While the window is opening or closing the scene is screen::animating, which differs from
  // sceneID, so the back key does nothing until showDone.
  if (nowshow && !GM::transitLock && sceneID == services::scene() && services::backReleased()) hideStart();
  MyUpdate();
}

void presentWin::clickRecieve() {
  if (GM::transitLock || !nowshow) return;
  services::se(se::pay);
  // The gold counter under topPanel takes the gold if it is found; otherwise the amount goes
  // straight into MyData through getGold.
  goldviewer* counter = nullptr;
  if (engine::Object* title = named(scene(), "topPanel"))
    if (engine::Object* g = title->find("gold")) counter = g->get<goldviewer>();
  // Lets receive ask whether a part is known to this build. With no catalogue each id counts as
  // known.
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
  // Set before hideStart because hideDone tells by it an accepted closing from a declined one,
  // then clears it for the next showing.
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
  heroView.destroy();
  deleteList();
  // Last of all, so done may call showStart for the next record: by then the old rows, catalogue
  // and hero view have been let go.
  if (auto done = std::move(savedCallback)) {
    savedCallback = nullptr;
    done();
  }
}

// Covers an object destroyed while the window is open, when hideDone has not run.
void presentWin::onDestroy() { heroView.destroy(); }

void presentWin::deleteList() {
  engine::Object* list = object().find(rowList);
  if (!list) return;
  std::vector<engine::Object*> rows = list->children();
  for (engine::Object* row : rows) row->destroy();
  engine::releaseUnusedResources(scene());
}

}  // namespace zmk
