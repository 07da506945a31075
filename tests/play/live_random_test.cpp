// Random dungeons from the whole catalogue, built and played with random input: nothing
// crashes or hangs, and afterwards the grids still agree with the objects on them.
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "data/catalogue.h"
#include "data/drawing.h"
#include "play/field/playMapCheck.h"
#include "live_field.h"

namespace zmk {
namespace {

using testing::liveField;

// Terrain symbols: floor, wall, no tile, water, ice.
constexpr std::string_view terrainLines = "terrain\n  ~ 23\n  , 26\n";
constexpr char symbols[] = {'.', '.', '.', '.', '#', '_', '~', ','};

std::vector<int32_t> catalogueEvents() {
  std::vector<int32_t> ids;
  mapparts catalogue(partsEdition{}, {});
  for (const parts& p : catalogue.partsList)
    if (p.mode == 1) ids.push_back(p.id);
  return ids;
}

// A drawing of random terrain with up to `events` random parts on it, or nothing when the
// editor would not allow what came out.
std::optional<mapData> randomDungeon(std::mt19937& gen, const std::vector<int32_t>& parts, int events) {
  auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
  int w = 5 + pick(5), h = 5 + pick(5);
  std::ostringstream d;
  d << "name Random\nmap\n";
  for (int y = 0; y < h; ++y) {
    d << "  ";
    for (int x = 0; x < w; ++x) d << (x == 0 && y == 0 ? 's' : x == w - 1 && y == h - 1 ? 'g' : symbols[pick(8)]);
    d << "\n";
  }
  d << terrainLines << "events\n  s start facing random\n  g goal\n";
  std::set<int> used{0, w * h - 1};
  for (int i = 0; i < events; ++i) {
    int c = pick(w * h);
    if (!used.insert(c).second) continue;
    d << "  at " << c % w << "," << c / w << " " << parts[static_cast<size_t>(pick(static_cast<int>(parts.size())))]
      << (pick(2) ? " facing random" : "") << "\n";
  }
  std::string error;
  auto drawing = readDrawing(d.str(), "random.dungeon", error);
  if (!drawing) return std::nullopt;
  auto play = ZMKcompiler(drawing->card).compile(drawing->map);
  if (!play || checkPlayMap(*play)) return std::nullopt;
  return play;
}

// One burst of what a player and the things around it do: touches and steps on random
// cells, pushes of random blocks, polls, and time passing.
void randomInput(liveField& play, std::mt19937& gen) {
  dungeonController& f = play.field();
  auto pick = [&](int n) { return static_cast<int>(gen() % static_cast<unsigned>(n)); };
  for (int step = 0; step < 40; ++step) {
    int c = pick(f.cells());
    play.player->x = c % f.xsize(), play.player->y = c / f.xsize();
    switch (pick(4)) {
      case 0:
        if (eventAction* ev = f.eventAt(c)) play.GC->actionEvent(*ev, true, pick(2) == 0);
        break;
      case 1:
        if (eventAction* ev = f.eventAt(c)) play.GC->checkAfterEvents(*ev);
        break;
      case 2:
        if (!f.boxes.empty())
          if (box* b = f.boxes[static_cast<size_t>(pick(static_cast<int>(f.boxes.size())))].get()) {
            Direction d = Direction::fromCode(pick(4));
            int px = b->x - d.dx(), py = b->y - d.dy();
            if (!f.inside(px, py)) break;  // the player never stands outside the map
            play.player->x = px, play.player->y = py;
            if (!b->onRaft && !b->autoMove) b->moveCheckFromPlayer(b->x, b->y, static_cast<int>(d.angle()));
          }
        break;
      default:
        play.GC->checkActiveEvents();
    }
    play.run(0.1f);
  }
}

TEST(LiveRandom, RandomDungeonsPlayWithRandomInputAndTheGridsAgreeWithTheObjects) {
  std::mt19937 gen(20261229);
  auto parts = catalogueEvents();
  ASSERT_FALSE(parts.empty());
  int played = 0;
  for (int attempt = 0; attempt < 200 && played < 24; ++attempt) {
    auto m = randomDungeon(gen, parts, 30);
    if (!m) continue;
    ++played;
    liveField play;
    play.scene.random().seed(gen());
    play.build(*m);
    randomInput(play, gen);
    play.run(2.f);

    dungeonController& f = play.field();
    for (size_t i = 0; i < f.monster.size(); ++i) {
      auto* mc = f.monster[i] ? f.monster[i]->get<monsterController>() : nullptr;
      if (!mc || mc->hp <= 0 || mc->onRaft || mc->nowAction) continue;
      EXPECT_EQ(f.map.monsterXY[static_cast<size_t>(f.cellOf(mc->x, mc->y))], static_cast<int>(i))
          << "dungeon " << played << ": monster " << i << " at " << mc->x << "," << mc->y;
    }
    for (auto& h : f.boxes) {
      box* b = h.get();
      if (!b || !b->active || b->nowFall || b->nowMove || b->onRaft || b->broked) continue;
      EXPECT_FALSE(f.map.walkable[static_cast<size_t>(f.cellOf(b->x, b->y))])
          << "dungeon " << played << ": block at " << b->x << "," << b->y;
    }
    play.GC->closeField();
    play.run(0.1f);
    EXPECT_TRUE(play.scene.findWithTag("monster").empty());
    EXPECT_TRUE(play.scene.findWithTag("box").empty());
  }
  EXPECT_GE(played, 12) << "too few random drawings were allowed";
}

}  // namespace
}  // namespace zmk
