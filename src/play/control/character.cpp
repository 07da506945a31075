/*
 * Assembles the player character from templates and reports what it wears. initChara makes the
 * body, then setArm hangs the sword arm and sword on it, and setShield the shield and left arm;
 * both place their pieces by the offsets in the body's bodyData and fill in the same
 * characterModel. Piece numbers come from the caller, the save record or the test-play constants,
 * with 0 meaning none.
 */
#include "play/control/character.h"

#include <algorithm>
#include <string>

#include "engine/render/components.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "data/savedata.h"
#include "play/control/jobLibrary.h"

namespace zmk {

namespace {

constexpr engine::Vec3 armPosition{0.13f, 0.25f, 0.f};
constexpr engine::Vec3 shieldPosition{-0.157f, 0.1771653f, 0.1377953f};
constexpr engine::Vec3 lyingFlat{-90.f, 0.f, 0.f};
constexpr float swordScale = 0.4f;
constexpr int testPlaySword = 2, testPlayShield = 3;
// Equal to 1 - 2 / 12, the rate a saved shield of 2 gets in setShield, whose template number is
// likewise 3.
constexpr float testPlayCutRate = 0.8333333f;
constexpr int shieldSteps = 12;

std::string bodyPath(int body, const char* part) { return "players/p" + std::to_string(body) + "/" + part; }

bool exists(engine::Scene& scene, const std::string& path) { return scene.templates() && scene.templates()->has(path); }

engine::Object& holder(engine::Scene& scene, engine::Object& parent, const char* name, engine::Vec3 at,
                       engine::Vec3 scale) {
  engine::Object& o = scene.create(name, &parent);
  o.local().position = at;
  o.local().scale = scale;
  return o;
}

void place(engine::Object& o, std::string name, engine::Vec3 at, engine::Vec3 euler, engine::Vec3 scale) {
  o.setName(std::move(name));
  o.local().position = at;
  o.setEuler(euler);
  o.local().scale = scale;
}

void setArm(engine::Scene& scene, engine::Object& bodyObject, const bodyData& values, int body, bool equip,
            characterModel& c, int sword, bool ownPlay) {
  // The saved number counts one lower than the templates: -1 becomes 0, no sword.
  c.sword = sword == fromSaveRecord ? (ownPlay ? testPlaySword : MyData.sword + 1) : sword;
  if (engine::Object* old = bodyObject.find("right/arm")) old->destroy();
  engine::Object& right = holder(scene, bodyObject, "right", values.offsetRightArm, values.offsetWeaponScalse);
  engine::Object* arm = scene.instantiate(bodyPath(body, "arm"), &right);
  if (!arm) return;
  place(*arm, "arm", armPosition, engine::Vec3(0.f), engine::Vec3(1.f));
  std::string swordPath = "equip/sword" + std::to_string(c.sword);
  // c.sword keeps its number when the template is missing or equip is off, whereas a missing
  // shield template resets c.shield.
  if (c.sword == 0 || !equip || !exists(scene, swordPath)) return;
  if (engine::Object* s = scene.instantiate(swordPath, arm))
    place(*s, "sword", values.offsetWeapon, lyingFlat, swordScale * values.offsetWeaponScalse);
}

void setShield(engine::Scene& scene, engine::Object& bodyObject, const bodyData& values, int body, bool equip,
               characterModel& c, int shield, bool ownPlay) {
  if (shield != fromSaveRecord) {
    // A shield given by number leaves shieldCutRate at 1, so it does not lessen damage.
    c.shield = shield;
  } else if (ownPlay) {
    c.shieldCutRate = testPlayCutRate;
    c.shield = testPlayShield;
  } else {
    // The clamp keeps the rate within 0 to 1: a saved 3 gives 1 - 3 / 12 = 0.75, and -1 gives 1,
    // no reduction.
    int s = std::clamp(MyData.shield, 0, shieldSteps);
    c.shieldCutRate = 1.f - static_cast<float>(s) / shieldSteps;
    c.shield = MyData.shield + 1;
  }
  for (const char* old : {"shield", "leftarm"})
    if (engine::Object* o = bodyObject.child(old)) o->destroy();
  engine::Object& left = holder(scene, bodyObject, "left", values.offsetShield, values.offsetShieldScalse);
  if (c.shield != 0 && equip) {
    std::string shieldPath = "equip/shield" + std::to_string(c.shield);
    engine::Object* s = exists(scene, shieldPath) ? scene.instantiate(shieldPath, &left) : nullptr;
    if (s)
      place(*s, "shield", shieldPosition, lyingFlat, engine::Vec3(1.f));
    else
      c.shield = 0;
  }
  // Decided after the shield is made, since a missing template has by then set c.shield to 0 and
  // the bare arm is needed.
  bool holding = equip && c.shield != 0;
  if (engine::Object* arm = scene.instantiate(bodyPath(body, holding ? "left_arm1" : "left_arm0"), &bodyObject))
    place(*arm, "leftarm", values.offsetLeftArm, engine::Vec3(0.f), engine::Vec3(1.f));
}

}  // namespace

characterModel initChara(engine::Scene& scene, int body, bool equip, int sword, int shield, bool ownPlay) {
  characterModel c;
  engine::Object* model = scene.instantiate(bodyPath(body, "player"));
  if (!model) return c;
  model->setName("player");
  model->addTag("player");
  c.model = model;
  engine::Object* bodyObject = model->child("body");
  const bodyData* values = model->get<bodyData>();
  // The model is still returned here, but with no pieces added and their numbers at 0.
  if (!bodyObject || !values) return c;
  setArm(scene, *bodyObject, *values, body, equip, c, sword, ownPlay);
  setShield(scene, *bodyObject, *values, body, equip, c, shield, ownPlay);
  return c;
}

}  // namespace zmk
