// Reading colliders, poses and animator states from the content notation.
#include "engine/physics/kinds.h"

#include "engine/motion/animator.h"
#include "engine/physics/physics.h"

namespace engine {
namespace {

// Turns content elements into functions that set up objects. Each reader takes the attributes from
// its element once, reports bad ones there, and returns a closure that holds the values and
// applies them to the object it is given. Poses and animators meet in one Animator per object,
// made by whichever is applied first. The readers are reached through the element names registered
// at the end.
Ease easeOf(content::Element& e) {
  return e.choice<Ease>("ease", {{"linear", Ease::linear},          {"inQuad", Ease::inQuad},
                                 {"outQuad", Ease::outQuad},        {"inOutQuad", Ease::inOutQuad},
                                 {"inCubic", Ease::inCubic},        {"outCubic", Ease::outCubic},
                                 {"inOutCubic", Ease::inOutCubic},  {"inQuart", Ease::inQuart},
                                 {"outQuart", Ease::outQuart},      {"inOutQuart", Ease::inOutQuart},
                                 {"inQuint", Ease::inQuint},        {"outQuint", Ease::outQuint},
                                 {"inOutQuint", Ease::inOutQuint},  {"inSine", Ease::inSine},
                                 {"outSine", Ease::outSine},        {"inOutSine", Ease::inOutSine},
                                 {"inExpo", Ease::inExpo},          {"outExpo", Ease::outExpo},
                                 {"inOutExpo", Ease::inOutExpo},    {"inCirc", Ease::inCirc},
                                 {"outCirc", Ease::outCirc},        {"inOutCirc", Ease::inOutCirc},
                                 {"inBack", Ease::inBack},          {"outBack", Ease::outBack},
                                 {"inOutBack", Ease::inOutBack},    {"inElastic", Ease::inElastic},
                                 {"outElastic", Ease::outElastic},  {"inOutElastic", Ease::inOutElastic},
                                 {"inBounce", Ease::inBounce},      {"outBounce", Ease::outBounce},
                                 {"inOutBounce", Ease::inOutBounce}},
                        Ease::inOutQuad);
}

// A length of time that must not be negative; reported and taken as 0 when it is.
float duration(content::Element& e, std::string_view attribute, float fallback) {
  float t = e.number(attribute, fallback);
  // A length of -0.5 is reported and becomes 0, so callers can use the result without a check of
  // their own.
  if (t < 0.f) {
    e.error(fmt::format("{} must not be negative", attribute));
    return 0.f;
  }
  return t;
}

// Adding an animator without looking first would give an object with several poses one animator
// for each, with the poses split among them.
Animator& animatorOf(Object& o) {
  if (Animator* a = o.get<Animator>()) return *a;
  return o.add<Animator>();
}

content::Build collider(content::Element& e) {
  Collider::Shape shape = e.choice<Collider::Shape>(
      "shape", {{"box", Collider::Shape::box}, {"sphere", Collider::Shape::sphere}}, Collider::Shape::box);
  Vec3 size = e.vec3("size", Vec3(1.f));
  Vec3 center = e.vec3("center", Vec3(0.f));
  float radius = e.number("radius", 0.5f);
  bool swept = e.flag("swept", false);
  bool enabled = e.flag("enabled", true);
  // Checked while the element is at hand to carry the error. Size and radius are both checked,
  // whichever shape was chosen.
  if (size.x < 0.f || size.y < 0.f || size.z < 0.f || radius < 0.f) e.error("a collider's size must not be negative");
  // Captures by value, because the locals it uses are gone once this reader has returned.
  return [=](Object& o) {
    // The fields can be set after the collider is added, because refresh() reads shape, size,
    // centre and radius from it each time it computes the volume.
    Collider& c = o.add<Collider>();
    c.shape = shape;
    c.size = size;
    c.center = center;
    c.radius = radius;
    c.swept = swept;
    if (!enabled) c.setEnabled(false);
  };
}

content::Build pose(content::Element& e) {
  Animator::Pose p;
  // The one attribute a pose cannot do without. The others fall back to no offset, no turn, a
  // scale of one and no duration, so an element need name only what its pose changes.
  p.when = e.required("when");
  p.target = e.text("target", "");
  p.move = e.vec3("move", Vec3(0.f));
  p.rotate = e.vec3("rotate", Vec3(0.f));
  p.scale = e.vec3("scale", Vec3(1.f));
  p.time = duration(e, "time", 0.f);
  p.ease = easeOf(e);
  // Holds its own copy of the pose, and finds or creates the animator only when it is applied to
  // an object.
  return [p](Object& o) { animatorOf(o).addPose(p); };
}

content::Build animator(content::Element& e) {
  float speed = e.number("speed", 1.f);
  std::vector<Animator::State> states;
  for (content::Element& child : e.children()) {
    if (child.name() != "state") {
      child.error(fmt::format("<{}> does not belong in an animator; only <state> does", child.name()));
      // A misplaced child is reported and skipped; reading goes on, so the remaining states are
      // kept and further mistakes are reported in the same pass.
      continue;
    }
    // The values fill State in the order of its members, and braces evaluate them from left to
    // right, so an element's errors come as name, length, loop.
    states.push_back({child.required("name"), duration(child, "length", 0.f), child.flag("loop", false)});
  }
  return [=](Object& o) {
    // This may be an animator that a pose has already created; its speed is replaced and the
    // states are added to it.
    Animator& a = animatorOf(o);
    a.speed = speed;
    for (const Animator::State& s : states) a.addState(s);
  };
}

}  // namespace

// Must run before content that uses these three elements is read, since it is what ties their
// names to the readers above.
void registerPhysicsKinds(content::Kinds& kinds) {
  kinds.add("collider", collider);
  kinds.add("pose", pose);
  kinds.add("animator", animator);
}

}  // namespace engine
