#include "heroStage.h"

#include "engine/scene/scene.h"
#include "play/control/character.h"

namespace drive {

namespace {

// <heroStand body="36" sword="2" shield="3"/>: the model of that body with that equipment, under
// this object; sword or shield 0 leaves it out.
struct heroStand : engine::Component {
  int body = 0, sword = 0, shield = 0;
  void start() override {
    zmk::characterModel c = zmk::initChara(scene(), body, true, sword, shield, false);
    if (c.model) c.model->setParent(&object());
  }
};

}  // namespace

void registerHeroStageKinds(engine::content::Kinds& kinds) {
  kinds.add("heroStand", [](engine::content::Element& e) -> engine::content::Build {
    int body = e.integer("body", 0), sword = e.integer("sword", 0), shield = e.integer("shield", 0);
    return [=](engine::Object& o) {
      heroStand& h = o.add<heroStand>();
      h.body = body, h.sword = sword, h.shield = shield;
    };
  });
}

}  // namespace drive
