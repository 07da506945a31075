#include "play/objects/kinds.h"

#include "play/objects/blocks/box.h"
#include "play/objects/codes.h"
#include "play/objects/rafts/raft.h"
#include "play/objects/traps/candle.h"
#include "play/objects/traps/condencer.h"
#include "play/objects/traps/needles.h"
#include "play/objects/weapons/shooter.h"

namespace zmk {

void registerObjectKinds(engine::content::Kinds& kinds) {
  kinds.component<box>("box");
  kinds.component<raft>("raft");
  kinds.component<shooter>("shooter");
  kinds.component<shell>("shell");
  kinds.component<condencer>("condencer");
  kinds.component<candle>("candle");
  kinds.component<needletrap>("needletrap");
  kinds.component<arrowShooter>("arrowShooter");
  kinds.component<rotneedle>("rotneedle");
  kinds.component<rotneedleObj>("rotneedleObj");
  kinds.layer("Event", layer::event);
  kinds.layer("BossRaft", layer::bossRaft);
  kinds.layer("Projectile", layer::projectile);
}

}  // namespace zmk
