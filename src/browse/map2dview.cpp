#include "browse/map2dview.h"

#include <cmath>
#include <memory>

#include "app/common/messageView.h"
#include "app/common/services.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "browse/browse_parts.h"
#include "browse/playListPanel.h"
#include "data/localdb.h"
#include "data/savedata.h"
#include "engine/motion/tween.h"

namespace zmk {
namespace {

using namespace browseUi;

constexpr int cellsAhead = 24;
constexpr int cellsPerFrame = 4;
constexpr float riseSeconds = 0.6f, slideSeconds = 0.4f, hopUp = 0.2f, hopDown = 0.15f, squash = 0.1f;
constexpr float afterStep = 0.2f, bubbleDelay = 0.5f, bubbleStay = 1.2f;
constexpr float chestTurn = 0.3f, chestOpen = 0.5f, chestShow = 1.4f, chestSound2 = 0.2f;
constexpr float hopHeight = 50.f, sunk = -120.f;
constexpr int seGoldPack = 26, seStep = 6, seChest = 17, seChest2 = 12, seBubble = 25;
constexpr const char* walkTutorialKey = "playtut2";
constexpr int itemShield = 100;

// The colours of the front tiles, by their place in the front-tile table.
constexpr glm::vec4 frontColours[9] = {
    {0.62f, 0.83f, 0.42f, 1.f}, {0.86f, 0.74f, 0.48f, 1.f}, {0.55f, 0.75f, 0.36f, 1.f},
    {0.78f, 0.78f, 0.74f, 1.f}, {0.93f, 0.85f, 0.60f, 1.f}, {0.47f, 0.68f, 0.33f, 1.f},
    {0.70f, 0.86f, 0.95f, 1.f}, {0.80f, 0.63f, 0.45f, 1.f}, {0.95f, 0.95f, 0.98f, 1.f}};

int frontIndex(int tile) {
  for (int i = 0; i < 9; ++i)
    if (map2dview::mapchipFoward[i] == tile) return i;
  return 0;
}

// Halves to the even neighbour.
double roundEven(double v) { return std::nearbyint(v); }

}  // namespace

trackPiece map2dview::piece(engine::Random& random, int p, int i) {
  trackPiece out;
  random.seed(static_cast<uint64_t>(16 * (p / 16) + 321));
  int c = random.range(0, 9);
  out.front = mapchipFoward[c];
  for (int j = 0; j < chests; ++j)
    if (treasure[j] == p) out.chest = j;
  random.seed(static_cast<uint64_t>(154) * static_cast<uint64_t>(p));
  if (random.range(12, 16) == 12 && i > heroCell) out.gold = random.range(10, 50);
  if (out.chest >= 0) {
    out.back = out.front;
    return out;
  }
  int o = random.range(5, 9);
  double t = roundEven(static_cast<double>(p) / o);
  random.seed(static_cast<uint64_t>(static_cast<int64_t>(o * t) + 154));
  if (random.range(0, 3) != 0)
    out.back = out.front;
  else if (c == 0)
    out.back = 2;
  else if (c == 8)
    out.back = mapchipBack2[random.range(0, 4)];
  else
    out.back = mapchipBack3[random.range(0, 9)];
  return out;
}

void map2dview::giveItem(int item) {
  std::vector<bool>& owned = item < itemShield ? MyData.swordList : MyData.shieldList;
  size_t n = static_cast<size_t>(item < itemShield ? item : item - itemShield);
  if (owned.size() <= n) owned.resize(n + 1, false);
  owned[n] = true;
}

playListPanel* map2dview::hub() const {
  for (engine::Object* o = object().parent(); o; o = o->parent())
    if (auto* h = o->get<playListPanel>()) return h;
  return nullptr;
}

void map2dview::fit(glm::vec2 size) { size_ = size; }

void map2dview::show() { object().setActive(true); }

void map2dview::hide() {
  checkAndStopCoroutin();
  mapmake_.stop();
  walk_.stop();
  removeMap();
}

void map2dview::checkAndStopCoroutin() {}

void map2dview::changeChara() {}

void map2dview::removeMap() {
  if (engine::Object* map = part("map"))
    for (engine::Object* c : map->children()) c->destroy();
  goldpacks.clear();
}

void map2dview::moveCheck() {
  show();
  mapmake_.stop();
  walk_.stop();
  mapmake_ = start(makeMap(MyData.step, MyData.stepPower));
}

void map2dview::placePiece(engine::Object& map, int p, int i, const trackPiece& piece) {
  float x = cell_ * (static_cast<float>(i) + 0.5f);
  std::string at = std::to_string(p);
  if (engine::Object* tile = scene().instantiate("browse/trackTile", &map)) {
    tile->setName("m" + at);
    place(*tile, "", {x, -30.f});
    tint(*tile, "", frontColours[frontIndex(piece.front)]);
    setActive(*tile, "edge", p % 16 == 0);
  }
  if (piece.back != piece.front) {
    if (engine::Object* back = scene().instantiate("browse/trackBack", &map)) {
      back->setName("mb" + at);
      place(*back, "", {x, 46.f});
      setActive(*back, "tree", piece.back % 2 == 0);
      setActive(*back, "rock", piece.back % 2 == 1);
    }
  }
  if (piece.chest >= 0)
    if (engine::Object* chest = scene().instantiate("browse/trackChest", &map)) {
      chest->setName("treasure" + at);
      place(*chest, "", {x, 40.f});
      bool opened = i <= heroCell;
      setActive(*chest, "cap", !opened);
      setActive(*chest, "open", opened);
    }
  if (piece.gold > 0)
    if (engine::Object* pack = scene().instantiate("browse/trackGold", &map)) {
      pack->setName("goldpack" + at);
      place(*pack, "", {x, 30.f});
    }
}

engine::Routine map2dview::makeMap(int startAt, int steps) {
  removeMap();
  nowstep = 0;
  engine::Object* map = part("map");
  engine::Object* hero = part("hero");
  if (!map || !hero) co_return;
  place(object(), "map", {0.f, sunk});
  place(object(), "hero", {cell_ * (heroCell + 0.5f), sunk + 70.f});
  engine::Random& random = scene().random();
  for (int i = 0; i < steps + cellsAhead; ++i) {
    int p = startAt + i;
    trackPiece here = piece(random, p, i);
    if (here.gold > 0) goldpacks.push_back({p, here.gold});
    placePiece(*map, p, i, here);
    if (i % cellsPerFrame == cellsPerFrame - 1) co_await engine::nextFrame();
  }
  random.seed(static_cast<uint64_t>(scene().clock().now() % 1000));
  scene().tweens().moveLocal(*map, engine::Vec3(0.f, -30.f, 0.f), riseSeconds).ease(engine::Ease::outQuad).realTime();
  scene()
      .tweens()
      .moveLocal(*hero, engine::Vec3(cell_ * (heroCell + 0.5f), 40.f, 0.f), riseSeconds)
      .ease(engine::Ease::outQuad)
      .realTime();
  co_await engine::realSeconds(riseSeconds);
  walk_ = start(walk());
}

engine::Routine map2dview::walk() {
  playListPanel* h = hub();
  if (engine::Object* root = scene().find("main")) root->send("saveMydata");
  if (MyData.stepPower <= 0 || !h) {
    if (h) h->buttonLock = false;
    co_return;
  }
  h->showLock();
  nowstep = 0;
  auto* speech = browseUi::component<messageView>(scene(), "messageView");
  if (speech && flagDB::checkFlag(walkTutorialKey)) {
    auto closed = std::make_shared<bool>(false);
    speech->viewTutrial([closed](bool) { *closed = true; }, walkTutorialKey, GM::splitMessage(msg::stepTrackTutorial));
    auto done = [closed] { return *closed; };
    co_await engine::until(done);
  }
  co_await engine::seconds(bubbleDelay);
  engine::Object* bubble = h->object().find("2dBack/fuki");
  if (bubble) {
    setText(*bubble, "Text", std::to_string(MyData.stepPower));
    bubble->setActive(true);
    bubble->local().scale = engine::Vec3(0.3f);
    scene().tweens().scale(*bubble, engine::Vec3(1.f), 0.3f);
  }
  services::se(seBubble);
  co_await engine::seconds(bubbleStay);
  if (bubble) bubble->setActive(false);
  while (MyData.stepPower > 0) {
    co_await oneStep();
    bool chest = false;
    endMove(chest);
    if (chest) {
      co_await engine::seconds(chestTurn + chestOpen);
      services::se(seChest);
      co_await engine::seconds(chestSound2);
      services::se(seChest2);
      co_await engine::seconds(chestShow - chestSound2);
    }
    if (MyData.stepPower > 0) co_await engine::seconds(afterStep);
  }
  MyData.save(true);
  h->hideLock();
}

engine::Routine map2dview::oneStep() {
  engine::Object* map = part("map");
  engine::Object* hero = part("hero/body");
  if (map) scene().tweens().moveLocal(*map, engine::Vec3(-(nowstep + 1) * cell_, -30.f, 0.f), slideSeconds);
  if (hero) {
    scene().tweens().moveLocal(*hero, engine::Vec3(0.f, hopHeight, 0.f), hopUp).ease(engine::Ease::outQuad);
  }
  co_await engine::seconds(hopUp);
  if (hero) scene().tweens().moveLocal(*hero, engine::Vec3(0.f), hopDown).ease(engine::Ease::inQuad);
  co_await engine::seconds(hopDown);
  services::se(seStep);
  if (hero) {
    scene().tweens().scale(*hero, engine::Vec3(1.f, 0.8f, 1.f), squash);
    scene().tweens().scale(*hero, engine::Vec3(1.f), squash).delay(squash);
  }
  co_await engine::seconds(slideSeconds - hopUp - hopDown);
}

// The step is counted in the record at once, and what it reaches is given at once, so that
// leaving the hub never loses or repeats it.
void map2dview::endMove(bool& chest) {
  getitem = -1;
  ++nowstep;
  --MyData.stepPower;
  ++MyData.step;
  playListPanel* h = hub();
  if (h) h->setStep();
  int at = MyData.step + heroCell;
  for (auto it = goldpacks.begin(); it != goldpacks.end();)
    if (it->x == at) {
      services::se(seGoldPack);
      if (engine::Object* pack = part("map/goldpack" + std::to_string(at))) pack->destroy();
      if (h) h->getGoldText(it->y);
      it = goldpacks.erase(it);
    } else {
      ++it;
    }
  for (int j = 0; j < chests; ++j)
    if (treasure[j] == at) {
      giveItem(treasureItem[j]);
      getitem = j;
      chest = true;
      if (engine::Object* box = part("map/treasure" + std::to_string(at))) {
        setActive(*box, "cap", false);
        setActive(*box, "open", true);
      }
    }
  MyData.save(false);
}

}  // namespace zmk
