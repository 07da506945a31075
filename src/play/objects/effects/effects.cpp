/*
 * Runs the short-lived and decorative effects of the play: chips that fly to a counter, mist,
 * drifting water, marks above monsters and particles that hit things. Chips are set up by one of
 * the initialize methods, fly a random curve and destroy themselves on arrival. Mist holds, fades
 * and hides through chained tweens, while the other effects advance frame by frame. Objects that
 * may vanish meanwhile are held by handles and looked up again at each use.
 */
#include "play/objects/effects/effects.h"

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"
#include "engine/ui/rect_transform.h"
#include "app/global/gm.h"
#include "app/common/sound_numbers.h"
#include "play/objects/magic/magic.h"
#include "play/objects/monsters/monsterController.h"

namespace zmk {

// Shared by all chip flights; `end` is the method called on arrival. With `local` the points are
// in the parent's space, otherwise in world space.
void drainAnime::fly(engine::Vec3 from, engine::Vec3 middle, engine::Vec3 to, bool local, void (drainAnime::*end)()) {
  engine::Random& r = scene().random();
  float seconds = r.range(0.8f, 1.0f);
  // The tween keeps a handle, not a pointer, so a chip destroyed in flight is simply not called
  // back.
  engine::Handle<drainAnime> self(this);
  scene()
      .tweens()
      .spline(object(), {from, from, middle, to, to}, seconds, local)
      .ease(engine::Ease::inQuad)
      .onComplete([self, end] {
        if (drainAnime* d = self.get()) (d->*end)();
      });
}

void drainAnime::initSet() {
  // Climbs to the third ancestor; with fewer parents the layer is null and no camera is looked
  // for.
  engine::Object* layer = object().parent();
  for (int up = 1; layer && up < 3; ++up) layer = layer->parent();
  parentRectTrans = engine::Handle<engine::Object>(layer);
  uiCamera = {};
  if (!layer) return;
  // The search starts at the layer itself and takes the nearest camera going up.
  for (engine::Object* o = layer; o; o = o->parent())
    if (o->get<engine::Camera>()) {
      uiCamera = engine::Handle<engine::Object>(o);
      break;
    }
}

void drainAnime::setPositionBlood(const engine::Object& from) {
  // Where the main camera shows the object, in the chip's canvas, as a place in its parent,
  // whose origin is the middle of the screen.
  engine::Object* canvasObject = &object();
  engine::ui::Canvas* canvas = nullptr;
  while (canvasObject && !(canvas = canvasObject->get<engine::ui::Canvas>())) canvasObject = canvasObject->parent();
  engine::Camera* camera = nullptr;
  for (engine::Object* o : scene().findWithTag("MainCamera"))
    if ((camera = o->get<engine::Camera>())) break;
  if (canvas && camera) {
    glm::vec2 units = canvas->size(), pixels = units * canvas->scale();
    // Screen pixels run down from the top and canvas units up from the middle. On a 1000 by 500
    // canvas at scale 2, pixel (1500, 250) becomes (750, 375), then (250, 125) from the middle.
    engine::Vec3 seen = camera->worldToScreen(from.position(), pixels);
    glm::vec2 at{seen.x / canvas->scale(), units.y - seen.y / canvas->scale()};
    localPos = engine::Vec3(at - units * 0.5f, 0.f);
  }
  // Has to come before initialize, whose experience flight starts from the local position. Without
  // a canvas or a camera, localPos keeps its earlier value.
  object().local().position = localPos;
  initialize(1);
}

void drainAnime::initialize(int kind) {
  engine::Random& r = scene().random();
  float W = GM::ScreenWidth, H = GM::ScreenHeight;
  bool landscape = GM::Landscape == 1;
  if (kind == experience) {
    engine::Vec3 from = object().local().position;
    engine::Vec3 middle = landscape ? engine::Vec3(r.range(-400.f, -300.f), static_cast<float>(r.range(150, 250)), 0.f)
                                    : engine::Vec3(r.range(-350.f, -100.f), r.range(H / 4 - 200, H / 4 - 100), 0.f);
    // Measured from the middle of the screen: in landscape at 1920 by 1080 this is (-910, 490), 50
    // units in from the top left corner.
    engine::Vec3 to = landscape ? engine::Vec3(50 - W / 2, H / 2 - 50, 0.f) : engine::Vec3(-420.f, H / 2 - 104, 0.f);
    fly(from, middle, to, true, &drainAnime::endAnime2);
  } else if (kind == coin) {
    object().local().position = engine::Vec3(0.f);
    engine::Vec3 middle(r.range(-100.f, 300.f), r.range(H / 4 - 200, H / 4 - 100), 0.f);
    // The gold counter hangs from the top left of the play display in both layouts.
    engine::Vec3 to(375.f - W / 2, H / 2 - 116.f, 0.f);
    fly(engine::Vec3(0.f), middle, to, true, &drainAnime::endAnime2);
  }
}

void drainAnime::initialize(blockField* gc) {
  GC = gc;
  engine::Random& r = scene().random();
  engine::Vec3 from(-300.f, -100.f, 0.f);
  engine::Vec3 middle(r.range(-200.f, -50.f), static_cast<float>(r.range(-100, 21)), 0.f);
  fly(from, middle, {175.f, -290.f, 0.f}, true, &drainAnime::endAnimeCoin);
}

// Points are fractions of the screen's long and short sides in world space, and `x` places the
// start along the long side. With sides 1920 and 1080 and x 0.5, it is (960, 702) in landscape and
// (864, 960) in portrait.
void drainAnime::initializeMine(blockField* gc, float x) {
  GC = gc;
  engine::Random& r = scene().random();
  float L = static_cast<float>(GM::screenLong), S = static_cast<float>(GM::screenShort);
  bool landscape = GM::Landscape == 1;
  engine::Vec3 from = landscape ? engine::Vec3(L * x, 0.65f * S, 0.f) : engine::Vec3(0.8f * S, L * x, 0.f);
  engine::Vec3 middle = landscape ? engine::Vec3(r.range(0.4f * L, 0.6f * L), r.range(0.7f * S, 0.75f * S), 0.f)
                                  : engine::Vec3(r.range(0.4f * S, 0.6f * S), r.range(0.85f * L, 0.95f * L), 0.f);
  engine::Vec3 to = landscape ? engine::Vec3(0.38f * L, 0.88f * S, 0.f) : engine::Vec3(0.28f * S, 0.58f * L, 0.f);
  fly(from, middle, to, false, &drainAnime::endAnimeCoin);
}

void drainAnime::endAnime2() { object().destroy(); }

void drainAnime::endAnimeCoin() {
  if (GC) GC->playSE(se::coins);
  object().destroy();
}

// Takes the length of the state playing at this moment; a later change of state does not alter the
// lifetime.
void destroyAnime::start() {
  if (auto* a = object().get<engine::Animator>()) {
    mLength = a->stateLength();
    mCur = 0;
  }
}

void destroyAnime::update() {
  mCur += scene().time().delta;
  if (mCur > mLength) object().destroy();
}

void DestroyParticle::lateUpdate() {
  auto* p = object().getInChildren<engine::Particles>(true);
  // Both tests are needed: an emitter may have no live particle for a moment, and the last
  // particles outlive the emission. An object without particles goes at once.
  if (!p || (!p->emitting() && !p->anyAlive())) object().destroy();
}

// --- Mist -----------------------------------------------------------------------------------

void mist::setAlpha(float a) {
  if (auto* g = static_cast<engine::ui::Group*>(canvasGroup.get())) g->setAlpha(a);
}

void mist::initialize() {
  engine::ui::Group* g = object().get<engine::ui::Group>();
  if (!g) g = &object().add<engine::ui::Group>();
  canvasGroup = engine::Handle<engine::Component>(g);
  setAlpha(1.f);
  x = scene().random().range(-800.f, 0.f);
  float W = GM::ScreenWidth, H = GM::ScreenHeight;
  // Long side over short side, 1.78 for 1920 by 1080; the floor of 1 prevents a division by zero.
  float r = std::max(W, H) / std::max(1.f, std::min(W, H));
  object().local().scale = {r, r, 1.f};
  m = engine::Handle<engine::Object>(object().child("m"));
  object().setActive(true);
  engine::Handle<mist> self(this);
  // Drops the tweens of an earlier run, whose fade would otherwise hide the restarted mist. It
  // must precede the new tween, which is tied to the same object.
  scene().tweens().cancel(object());
  // Going from 1 to 1 serves as a two-second wait at full opacity before end() starts the fade.
  scene()
      .tweens()
      .value(object(), 1.f, 1.f, 2.f,
             [self](float a) {
               if (mist* me = self.get()) me->setAlpha(a);
             })
      .onComplete([self] {
        if (mist* me = self.get()) me->end();
      });
}

void mist::end() {
  engine::Handle<mist> self(this);
  scene()
      .tweens()
      .value(object(), 1.f, 0.f, 3.f,
             [self](float a) {
               if (mist* me = self.get()) me->setAlpha(a);
             })
      .onComplete([self] {
        if (mist* me = self.get()) me->hide();
      });
}

// The object is kept, so initialize can show it again.
void mist::hide() { object().setActive(false); }

void mist::update() {
  if (engine::Object* picture = m.get()) picture->local().position = {x, 0.f, picture->local().position.z};
  x -= xdiff * scene().time().delta;
  // Adding 960 instead of resetting keeps the overshoot, so the drift stays even: -965 becomes -5.
  if (x <= -960.f) x += 960.f;
}

// --- Water -----------------------------------------------------------------------------------

void m12water::start() {
  x = 0.f;
  if (!material.get())
    if (auto* model = object().getInChildren<engine::Model>(true)) material = engine::Handle<engine::Component>(model);
}

void m12water::update() {
  if (auto* model = static_cast<engine::Model*>(material.get())) model->shift = {x, 0.f};
  x += 0.005f * scene().time().delta;
  // The shift starts over after about 12.6 s, 0.063 at 0.005 a second.
  if (x > 0.063f) x = 0.f;
}

// --- Alert mark -------------------------------------------------------------------------------

void worldspaceUI::initialize(engine::Handle<engine::Object> monster) {
  target = monster;
  if (engine::Object* m = target.get())
    if (auto* c = m->get<monsterController>()) height = c->Height + 0.1f;
  object().destroy(0.8f);
  // Places the mark at once, so it is not seen at its old position first.
  lateUpdate();
}

// Unlike the monster's mark, this one has a fixed height and sets no time to vanish.
void worldspaceUI::initializeObj(engine::Handle<engine::Object> followed) {
  target = followed;
  height = 2.1f;
  lateUpdate();
}

void worldspaceUI::lateUpdate() {
  engine::Object* m = target.get();
  // Once the target is gone the mark stays where it last was.
  if (!m) return;
  object().setPosition(m->position() + engine::Vec3{0.f, height, 0.f});
  // Its face, drawn toward +z, turned to look back at the camera.
  object().setRotation(mainCameraRotation(scene()) * glm::angleAxis(glm::pi<float>(), engine::Vec3{0.f, 1.f, 0.f}));
}

void hurtingParticles::lateUpdate() {
  auto* p = object().get<engine::Particles>();
  if (!p || !p->anyAlive()) return;
  std::vector<engine::Vec3> positions;
  std::vector<uint32_t> ids;
  p->live(positions, ids);
  // The particles' positions and ids go in with this object as the source, and receivers may judge
  // by it: burnable reacts only to a source named "fireframe".
  scene().physics().particleHits(object(), positions, ids, radius, engine::allLayers);
}

}  // namespace zmk
