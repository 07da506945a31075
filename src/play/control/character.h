// The player character's model: a body template with its sword arm, sword, shield and left
// arm, put together from the save record's equipment or from the pieces given.
#pragma once
#include "engine/scene/object.h"

namespace zmk {

// Take the sword or shield from the save record (or, in an own play, the test-play one).
constexpr int fromSaveRecord = -999;
// The body every preview and test play wears.
constexpr int testPlayBody = 36;

struct characterModel {
  engine::Object* model = nullptr;  // named and tagged "player"; null when the body has no template
  int sword = 0;                    // sword template number; 0 for none
  int shield = 0;                   // shield template number; 0 for none or a missing template
  float shieldCutRate = 1.f;        // damage factor while defending towards the attacker
};

// Makes body `body` at the origin, under nothing. Without `equip` the arms are bare. The
// body, arm and left-arm templates must exist; a missing sword or shield is left out.
characterModel initChara(engine::Scene& scene, int body, bool equip, int sword, int shield, bool ownPlay);

}  // namespace zmk
