#include "play/objects/traps/candle.h"

#include "engine/scene/scene.h"
#include "app/common/sound_numbers.h"
#include "play/objects/codes.h"

namespace zmk {
namespace {
const engine::Vec3 restingCentre{0.f, 0.59f, 0.f}, reachingCentre{0.f, 3.f, 0.f};
}  // namespace

void candle::initialize(int a0, int a1, int a2, int a3, int a4, int lit) {
  GC = findBlockField(scene());
  ea0 = a0, ea1 = a1, ea2 = a2, ea3 = a3, ea4 = a4;
  active = false;
  init = lit != 0;
  if (init) active = true;
  showFlame(init);
  // The builder puts the whole candle on the events' layer; its reach stays where rays and
  // blasts pass it by.
  if (engine::Object* r = object().child("reach")) r->setLayer(layer::projectile);
}

void candle::showFlame(bool on) {
  if (engine::Object* flame = object().find("candle/on")) flame->setActive(on);
}

void candle::burn() {
  if (active) return;
  active = true;
  GC->playSE(se::fire);
  if (ea0 != 0) GC->dungeonFlag(ea0) += init ? -1 : 1;
  showFlame(true);
  start(treeCheck());
  GC->checkActiveEvents();
}

void candle::blowout() {
  if (!active) return;
  active = false;
  GC->playSE(se::fire);
  if (ea0 != 0) GC->dungeonFlag(ea0) += init ? 1 : -1;
  showFlame(false);
  GC->checkActiveEvents();
}

// Half a second after lighting, the volume reaches up for a moment, so that burnable things
// standing there catch even though they were already inside it.
engine::Routine candle::treeCheck() {
  co_await engine::seconds(0.5f);
  if (!active) co_return;
  if (engine::Collider* c = reach()) c->center = reachingCentre;
  start(endTreeCheck());
}

engine::Routine candle::endTreeCheck() {
  co_await engine::seconds(0.01f);
  if (engine::Collider* c = reach()) c->center = restingCentre;
}

engine::Collider* candle::reach() {
  engine::Object* r = object().child("reach");
  return (r ? r : &object())->get<engine::Collider>();
}

void candleReach::onTriggerEnter(engine::Collider& other) {
  if (engine::Object* p = object().parent())
    if (candle* c = p->get<candle>()) c->onTriggerEnter(other);
}

void candle::onTriggerEnter(engine::Collider& other) {
  if (!active) return;
  engine::Object& o = other.object();
  if (o.hasTag(tag::burnable) || o.hasTag(tag::burnBroke)) o.send(message::burn);
}

void candle::onParticleHit(engine::Object& source) {
  if (source.name() == objectName::fireframe) burn();
}

}  // namespace zmk
