#include "play/objects/effects/effects.h"

#include "app/global/gm.h"
#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/physics/physics.h"
#include "engine/render/components.h"
#include "engine/scene/scene.h"

namespace zmk {
namespace {
constexpr int coinSound = 24;
}

void drainAnime::fly(engine::Vec3 from, engine::Vec3 middle, engine::Vec3 to, bool local, void (drainAnime::*end)()) {
  engine::Random& r = scene().random();
  float seconds = r.range(0.8f, 1.0f);
  engine::Handle<drainAnime> self(this);
  scene()
      .tweens()
      .spline(object(), {from, from, middle, to, to}, seconds, local)
      .ease(engine::Ease::inQuad)
      .onComplete([self, end] {
        if (drainAnime* d = self.get()) (d->*end)();
      });
}

void drainAnime::initialize(int kind) {
  engine::Random& r = scene().random();
  float W = GM::ScreenWidth, H = GM::ScreenHeight;
  bool landscape = GM::Landscape == 1;
  if (kind == 1) {
    engine::Vec3 from = object().local().position;
    engine::Vec3 middle = landscape ? engine::Vec3(r.range(-400.f, -300.f), static_cast<float>(r.range(150, 250)), 0.f)
                                    : engine::Vec3(r.range(-350.f, -100.f), r.range(H / 4 - 200, H / 4 - 100), 0.f);
    engine::Vec3 to = landscape ? engine::Vec3(50 - W / 2, H / 2 - 50, 0.f) : engine::Vec3(-420.f, H / 2 - 104, 0.f);
    fly(from, middle, to, true, &drainAnime::endAnime2);
  } else if (kind == 2) {
    object().local().position = engine::Vec3(0.f);
    engine::Vec3 middle(r.range(-100.f, 300.f), r.range(H / 4 - 200, H / 4 - 100), 0.f);
    engine::Vec3 to = landscape ? engine::Vec3(30 - W / 2, 30 - H / 2, 0.f) : engine::Vec3(-400.f, -H / 2, 0.f);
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
  if (GC) GC->playSE(coinSound);
  object().destroy();
}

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
  if (!p || (!p->emitting() && !p->anyAlive())) object().destroy();
}

void hurtingParticles::lateUpdate() {
  auto* p = object().get<engine::Particles>();
  if (!p || !p->anyAlive()) return;
  std::vector<engine::Vec3> positions;
  std::vector<uint32_t> ids;
  p->live(positions, ids);
  scene().physics().particleHits(object(), positions, ids, radius, engine::allLayers);
}

}  // namespace zmk
