/*
 * Ties the names used in object templates to the component types and layer numbers of the dungeon
 * objects. Types that need no settings are registered by name alone. The others pass a function
 * that reads the template element's attributes and returns a second function, which adds the
 * component to an object and fills in those values.
 */
#include "play/objects/kinds.h"

#include "play/objects/balls/ball.h"
#include "play/objects/blocks/box.h"
#include "play/objects/bombs/bombs.h"
#include "play/objects/breakables/breakables.h"
#include "play/objects/codes.h"
#include "play/objects/effects/effects.h"
#include "play/objects/floors/floors.h"
#include "play/objects/magic/magic.h"
#include "play/objects/monsters/meteors.h"
#include "play/objects/monsters/monsterController.h"
#include "play/objects/monsters/projectiles.h"
#include "play/objects/rafts/raft.h"
#include "play/objects/rafts/raftMachine.h"
#include "play/objects/traps/candle.h"
#include "play/objects/traps/condencer.h"
#include "play/objects/traps/needles.h"
#include "play/objects/weapons/arrow.h"
#include "play/objects/weapons/shooter.h"

namespace zmk {

// The strings are what templates refer to, so a class can be renamed freely as long as its string
// stays the same, while a changed string needs the templates changed too.
void registerObjectKinds(engine::content::Kinds& kinds) {
  kinds.component<box>("box");
  kinds.component<raft>("raft");
  kinds.component<raftMachine>("raftMachine");
  kinds.component<shooter>("shooter");
  kinds.component<shell>("shell");
  kinds.component<itemArrow>("itemArrow");
  kinds.component<arrowTarget>("arrowTarget");
  kinds.component<condencer>("condencer");
  kinds.component<candle>("candle");
  kinds.component<candleReach>("candleReach");
  kinds.component<needletrap>("needletrap");
  kinds.component<arrowShooter>("arrowShooter");
  kinds.component<rotneedle>("rotneedle");
  kinds.component<rotneedleObj>("rotneedleObj");
  // Attributes left out take the defaults given here: an element with only a durability of 3
  // yields CollapsType 2, ballBrokable true and item 0.
  kinds.add("brokable", [](engine::content::Element& e) -> engine::content::Build {
    int durability = e.integer("durability", 0), collapse = e.integer("collapse", 2);
    bool ball = e.flag("ballBrokable", true);
    int item = e.integer("item", 0);
    // Captures by value, because the element and these locals belong to the outer call and must
    // not be needed when an object is built.
    return [=](engine::Object& o) {
      brokable& b = o.add<brokable>();
      b.durability = durability, b.CollapsType = collapse, b.ballBrokable = ball, b.item = item;
    };
  });
  kinds.add("burnable", [](engine::content::Element& e) -> engine::content::Build {
    bool ice = e.flag("ice", false);
    std::string other = e.text("double", "");  // a child raised to the floor when it burns
    return [=](engine::Object& o) {
      burnable& b = o.add<burnable>();
      b.ice = ice;
      // Not an attribute of its own: the mode is on exactly when a child is named.
      b.doubleMode = !other.empty();
      b.doublePath = other;
    };
  });
  kinds.component<hardwall>("hardwall");
  kinds.component<ball>("ball");
  // The flag has to be on the component before its set-up message arrives, since fallFloor::setUp
  // copies it into the map's ice entry for the cell.
  kinds.add("fallFloor", [](engine::content::Element& e) -> engine::content::Build {
    bool ice = e.flag("ice", false);
    return [=](engine::Object& o) { o.add<fallFloor>().ice = ice; };
  });
  kinds.component<jumpPanel>("jumpPanel");
  kinds.component<itemBomStart>("itemBomStart");
  kinds.component<itemBomball>("itemBomball");
  kinds.component<itemBomCollision>("itemBomCollision");
  kinds.component<itemBomMeteo>("itemBomMeteo");
  kinds.component<itemBomMeteo2>("itemBomMeteo2");
  kinds.component<drainAnime>("drainAnime");
  kinds.component<destroyAnime>("destroyAnime");
  // Without a drift the picture stands still, as xdiff is then 0.
  kinds.add("mist", [](engine::content::Element& e) -> engine::content::Build {
    float drift = e.number("drift", 0.f);
    return [=](engine::Object& o) { o.add<mist>().xdiff = drift; };
  });
  kinds.component<m12water>("m12water");
  kinds.component<worldspaceUI>("worldspaceUI");
  // The controller is obtained through monsterController::on instead of being added directly, and
  // Height is the one value set here.
  kinds.add("monsterController", [](engine::content::Element& e) -> engine::content::Build {
    float height = e.number("height", 1.f);  // the top of its head, for the marks above it
    return [=](engine::Object& o) { monsterController::on(o).Height = height; };
  });
  kinds.component<DestroyParticle>("DestroyParticle");
  // The radius is assigned in every case, so the default given here overrides the member's own
  // initial value; keep the two equal when changing either.
  kinds.add("hurtingParticles", [](engine::content::Element& e) -> engine::content::Build {
    float radius = e.number("radius", 0.2f);
    return [=](engine::Object& o) { o.add<hurtingParticles>().radius = radius; };
  });
  kinds.component<fireball>("fireball");
  kinds.component<fireframe>("fireframe");
  kinds.component<icewall>("icewall");
  kinds.component<stoneBallEvent>("stoneBallEvent");
  kinds.component<ripple>("ripple");
  kinds.component<smokeAttack>("smokeAttack");
  kinds.component<icewallEnemy>("icewallEnemy");
  kinds.component<bossFireball>("bossFireball");
  kinds.component<thunder>("thunder");
  kinds.component<thunderLine>("thunderLine");
  kinds.component<meteoPoint>("meteoPoint");
  kinds.component<meteo>("meteo");
  kinds.component<meteoMagic>("meteoMagic");
  // Layers are registered by name as well, so templates need not contain the numbers from the
  // layer constants.
  kinds.layer("Event", layer::event);
  kinds.layer("BossRaft", layer::bossRaft);
  kinds.layer("Projectile", layer::projectile);
}

}  // namespace zmk
