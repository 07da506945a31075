/*
 * Ties kind names used in content to the play components they put on an object. A kind with values
 * works in two steps: its function reads them from the element, with a default for each, and
 * returns a Build that later adds the component and fills it in. Kinds without values here just
 * add their component.
 */
#include "play/control/kinds.h"

#include "play/control/camera.h"
#include "play/control/jobLibrary.h"
#include "play/control/widgets.h"

namespace zmk {

namespace {

engine::content::Build body(engine::content::Element& e) {
  bodyValues v;
  v.ID = e.integer("ID", 0);
  v.nameId = e.integer("nameId", 0);
  v.price = e.integer("price", 0);
  v.hp = e.integer("hp", 0);
  v.critical = e.integer("critical", 0);
  v.attack = e.integer("attack", 0);
  v.deffence = e.integer("deffence", 0);
  v.blood = e.integer("blood", 0);
  v.offsetRightArm = e.vec3("offsetRightArm", engine::Vec3(0.f));
  v.offsetLeftArm = e.vec3("offsetLeftArm", engine::Vec3(0.f));
  v.offsetShield = e.vec3("offsetShield", engine::Vec3(0.f));
  v.offsetWeapon = e.vec3("offsetWeapon", engine::Vec3(0.f));
  // Scales default to 1 and offsets to 0, so a body that names neither leaves its sword and shield
  // unchanged.
  v.offsetWeaponScalse = e.vec3("offsetWeaponScalse", engine::Vec3(1.f));
  v.offsetShieldScalse = e.vec3("offsetShieldScalse", engine::Vec3(1.f));
  v.captureSize = e.number("captureSize", 1.f);
  v.captureYoffset = e.number("captureYoffset", 0.f);
  v.visible = e.flag("visible", false);
  // The Build holds its own copy of v and doesn't touch the element again. The cast assigns just
  // the bodyValues part, leaving the Component base of the new bodyData alone.
  return [=](engine::Object& o) { static_cast<bodyValues&>(o.add<bodyData>()) = v; };
}

}  // namespace

void registerControlKinds(engine::content::Kinds& kinds) {
  kinds.add("bodyData", body);
  kinds.component<UInumber>("UInumber");
  kinds.component<UIitemGet>("UIitemGet");
  kinds.component<poisonView>("poisonView");
  kinds.component<dyingMessage>("dyingMessage");
  kinds.component<bloodRemover>("bloodRemover");
  kinds.component<floorTX>("floorTX");
  // Only x and y of localPos are handed on; a z given in the content has no effect.
  kinds.add("levelUP", [](engine::content::Element& e) -> engine::content::Build {
    engine::Vec3 at = e.vec3("localPos", engine::Vec3(0.f));
    return [at](engine::Object& o) { o.add<levelUP>().localPos = {at.x, at.y}; };
  });
  // The play's cameras and the light over the player; the player links them when it wakes.
  kinds.add("cameraTarget", [](engine::content::Element&) -> engine::content::Build {
    return [](engine::Object& o) { o.add<cameraTarget>(); };
  });
  kinds.add("playCamera", [](engine::content::Element&) -> engine::content::Build {
    return [](engine::Object& o) { o.add<camera>(); };
  });
  kinds.add("cameraTP", [](engine::content::Element&) -> engine::content::Build {
    return [](engine::Object& o) { o.add<cameraTP>(); };
  });
  // Reads x and z alone, each 0 when absent.
  kinds.add("playerLight", [](engine::content::Element& e) -> engine::content::Build {
    float x = e.number("x", 0.f), z = e.number("z", 0.f);
    return [=](engine::Object& o) {
      playerLight& l = o.add<playerLight>();
      l.x = x, l.z = z;
    };
  });
}

}  // namespace zmk
