// The live play of a drawn dungeon: the game's templates and monster table, the play
// controller with its field, interpreter and object host, and the player standing on the
// start, as a play has them once the build is done.
#pragma once
#include <gtest/gtest.h>

#include "engine/content/engine_kinds.h"
#include "engine/content/library.h"
#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "data/savedata.h"
#include "app/common/kinds.h"
#include "play/control/fieldHost.h"
#include "play/control/gameController.h"
#include "play/control/kinds.h"
#include "play/control/player.h"
#include "play/objects/kinds.h"
#include "play/objects/monsters/monsterController.h"
#include "play/objects/monsters/monsterTable.h"
#include "field_fixture.h"
#include "game_content.h"

namespace zmk::testing {

inline void loadMonsterTable() {
  if (!monsterLibraryData.empty()) return;
  auto text = engine::files::readText(ZMK_SOURCE_DIR "/content/tables/monster.json");
  std::vector<std::string> problems;
  monsterLibraryData = parseMonsterTable(text.value_or(""), problems);
}

struct liveField {
  engine::Scene scene;
  gameController* GC = nullptr;
  playerController* player = nullptr;

  liveField() {
    scene.setTemplates(gameContent());
    loadMonsterTable();
    MyData = savedata{};
    GC = &scene.create("gameController").add<gameController>();
    player = &scene.create("playerController").add<playerController>();
  }
  explicit liveField(std::string_view drawing) : liveField() { build(compiled(drawing)); }

  // Builds the field from a checked play map, then begins the game as the play does.
  void build(const mapData& m) {
    dungeonController& f = GC->openField(m);
    f.beginBuild();
    f.buildCells(0, f.cells());
    GC->clock.begin(static_cast<float>(timeLimitFor(m.xsize * m.ysize)));
    GC->startAfterAfter();
    // The play's own player is made by the play start; this one stands in for it.
    if (!GC->playerScript()) player->startPlayer();
  }

  dungeonController& field() const { return *GC->field(); }
  fieldHost& host() const { return *GC->object().get<fieldHost>(); }
  int cell(int x, int y) const { return field().cellOf(x, y); }
  bool walkable(int x, int y) const { return field().map.walkable[static_cast<size_t>(cell(x, y))]; }
  bool pit(int x, int y) const { return field().map.pitfall[static_cast<size_t>(cell(x, y))]; }
  int flag(int n) const { return field().dungeonFlag.value[static_cast<size_t>(n)]; }
  box* blockAt(int x, int y) const {
    for (auto& b : field().boxes)
      if (box* k = b.get(); k && k->x == x && k->y == y) return k;
    return nullptr;
  }
  void run(float seconds) {
    for (float t = 0.f; t < seconds; t += engine::Time::frameSeconds) scene.frame(engine::Time::frameSeconds);
  }
};

}  // namespace zmk::testing
