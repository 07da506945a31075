// Pictures of the game's looks for the contact sheets: each template made without its
// behaviours, set to a state, and taken in the studio.
#include <glm/geometric.hpp>

#include "engine/motion/animator.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/render/renderer.h"
#include "app/common/studio.h"
#include "sheets.h"

namespace sheets {

// ---- Taking pictures.

namespace {

// Looks made together all stand on this one spot, so only one of them may be active when a picture
// is taken.
const glm::vec3 studioPlace{0.f, -400.f, 0.f};
// As the palette looks at a part, and a player at the board: from above and from the near
// side, where the creatures turn their faces.
const glm::vec3 studioLooking = glm::normalize(glm::vec3(-0.45f, -0.75f, 1.f));

// The casts also let through classes derived from these four, so a subclass of Model or Animator
// survives the strip.
bool keptForLook(engine::Component& c) {
  return dynamic_cast<engine::Model*>(&c) || dynamic_cast<engine::Animator*>(&c) ||
         dynamic_cast<engine::Particles*>(&c) || dynamic_cast<engine::Outline*>(&c);
}

void stripBehaviours(engine::Object& o) {
  // Components to remove are gathered first, so that the component list is not changed while it is
  // being walked.
  std::vector<engine::Component*> doomed;
  for (const auto& c : o.components())
    if (c->alive() && !keptForLook(*c)) doomed.push_back(c.get());
  for (engine::Component* c : doomed) o.removeComponent(*c);
  for (engine::Object* child : o.children()) stripBehaviours(*child);
}

// The strip has to come between the hold and the release, so that the behaviours are gone before
// the scene stops holding awakes back. The release runs even when instantiate gives null, and that
// null is passed on to the caller.
engine::Object* lookOf(engine::Scene& scene, const std::string& path) {
  scene.holdAwake();
  engine::Object* o = scene.instantiate(path);
  if (o) stripBehaviours(*o);
  scene.releaseAwake();
  return o;
}

}  // namespace

std::vector<engine::TexturePtr> takeAlike(Session& s, const std::string& path,
                                          const std::vector<std::function<void(engine::Object&)>>& states, int side) {
  std::vector<engine::Object*> looks;
  for (const auto& state : states) {
    engine::Object* o = lookOf(s.scene, path);
    if (!o) break;
    o->setPosition(studioPlace);
    o->setLayer(zmk::studio::layer, true);
    if (state) state(*o);
    looks.push_back(o);
  }
  // There is one entry for each state, in the same order, and an entry stays null when its picture
  // could not be taken. This is why take can call front() without a check.
  std::vector<engine::TexturePtr> pictures(states.size());
  // It is all or nothing: if one look could not be made, those already made are destroyed and
  // every entry comes back null.
  if (looks.size() != states.size()) {
    for (engine::Object* o : looks) o->destroy();
    return pictures;
  }
  // Forty steps of 1/30 s give about 1.3 s of game time, which all the looks go through together
  // while still active.
  for (int i = 0; i < 40; ++i) s.app.frame(1.f / 30.f);  // poses and tweens come to rest
  // The box starts inside out, so the first bounds added replace both corners.
  glm::vec3 lo(1e9f), hi(-1e9f);
  bool any = false;
  // One box grows around all the looks, and the single camera made from it gives every state the
  // same framing.
  for (engine::Object* o : looks) zmk::studio::growBounds(s.app.renderer(), *o, lo, hi, any);
  if (any) {
    engine::Camera& camera = zmk::studio{studioPlace, studioLooking, "sheetEye", side}.eyeFor(s.scene, lo, hi);
    for (size_t i = 0; i < looks.size(); ++i) {
      for (size_t j = 0; j < looks.size(); ++j) looks[j]->setActive(i == j);
      engine::Image picture = s.app.renderer().capture(s.scene, camera, true);
      if (picture.width > 0) pictures[i] = engine::uploadTexture(picture);
    }
    camera.object().destroy();
  }
  for (engine::Object* o : looks) o->destroy();
  return pictures;
}

engine::TexturePtr take(Session& s, const std::string& path, int side) {
  return takeAlike(s, path, {nullptr}, side).front();
}

// ---- On states, as a play shows a part switched on.

namespace {

void setBools(engine::Object& o, std::initializer_list<const char*> names) {
  if (auto* a = o.get<engine::Animator>())
    for (const char* n : names) a->setBool(n, true);
  for (engine::Object* c : o.children()) setBools(*c, names);
}

void show(engine::Object& o, std::string_view path) {
  if (engine::Object* c = o.find(path)) c->setActive(true);
}

}  // namespace

// The empty function from the default case can be tested by the caller, or handed to takeAlike,
// which then leaves the look as it was made.
std::function<void(engine::Object&)> onState(const zmk::parts& p) {
  switch (p.id) {
    case 1001:
    case 1002:
    case 1003:
    case 1066:
    case 1076:
      return [](engine::Object& o) { setBools(o, {"onswitch"}); };
    case 1004:
    case 1005:
    case 1075:
      return [](engine::Object& o) { setBools(o, {"open"}); };
    case 1022:
      return [](engine::Object& o) { show(o, "candle/on"); };
    case 1077:
      return [](engine::Object& o) { show(o, "fire"); };
    case 1070:
      return [](engine::Object& o) { show(o, "led"); };
    case 1071:
      return [](engine::Object& o) { show(o, "led0"); };
    case 1067:
    case 1068:
      return [](engine::Object& o) { show(o, "on"); };
    case 1016:
      return [](engine::Object& o) {
        // This shift is relative to where the needle stands, so applying the state twice would
        // lower it by two units.
        if (engine::Object* n = o.findDeep("needle")) n->local().position.y -= 1.f;
      };
    case 1074:
      return [](engine::Object& o) {
        if (engine::Object* b = o.child("bridge")) b->setEuler({90.f, 0.f, 0.f});
      };
    default:
      return {};
  }
}

}  // namespace sheets
