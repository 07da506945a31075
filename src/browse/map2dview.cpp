/*
 * Shows the hero walking along a track of cells, one cell for each step still to be spent.
 * moveCheck starts makeMap, which lays the cells from MyData.step onwards and then starts walk;
 * walk repeats oneStep for the movement and endMove for the counting and the rewards until
 * MyData.stepPower is 0. The models stand on a separate stage with its own camera, whose picture
 * lateUpdate puts on the "view" image. Pieces are named by their position on the whole track, and
 * that is how later steps find them again.
 */
#include "browse/map2dview.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/motion/animator.h"
#include "engine/motion/tween.h"
#include "engine/render/components.h"
#include "engine/scene/resources.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/localdb.h"
#include "data/savedata.h"
#include "app/common/messageView.h"
#include "app/common/services.h"
#include "app/common/sound_numbers.h"
#include "play/control/character.h"
#include "browse/browse_parts.h"
#include "browse/itemPictures.h"
#include "browse/playListPanel.h"

namespace zmk {
namespace {

using namespace browseUi;

constexpr const char* stageTemplate = "browse/stepStage";
constexpr const char* chestTemplate = "event/treasure0";
constexpr const char* packTemplate = "browse/goldPack";
constexpr const char* itemTemplate = "effects2D/2ditem";
// Cells laid beyond the steps to walk, so that the track still reaches on ahead of the hero after
// the last step.
constexpr int cellsAhead = 24;
constexpr int cellsPerFrame = 4;
constexpr float cell = 1.6f, backRow = 1.58f;
constexpr engine::Vec3 heroStart{3.35f, -4.61f, 0.f}, mapStart{0.f, -4.61f, 0.f};
constexpr float slideShift = 0.1f;
constexpr float riseSeconds = 0.6f, slideSeconds = 0.4f, hopUp = 0.2f, hopDown = 0.15f, squash = 0.1f;
constexpr float hopHeight = 0.8f;
constexpr float afterStep = 0.2f, bubbleDelay = 0.5f, bubbleStay = 1.2f, bubbleGrow = 0.3f, bubbleShrink = 0.2f;
constexpr float chestTurn = 0.3f, chestWait = 0.5f, chestShow = 1.4f, chestSound2 = 0.2f;
constexpr float changeTurn = 0.15f, changeHold = 1.3f;
constexpr float packHeight = 0.4f;
constexpr float itemRise = 70.f, itemSeconds = 1.8f, itemFade = 0.4f;
constexpr const char* walkTutorialKey = "playtut2";
// Item numbers from here on are shields, those below are swords: 102 is the shield with index 2.
constexpr int itemShield = 100;
// The hero faces along the track, the way it walks; its own turns are made inside that.
constexpr float walkingYaw = 90.f, towardsChest = -90.f, towardsViewer = 90.f;
// An opened lid, as the chest's own "open" pose leaves it.
constexpr engine::Vec3 lidOpen{-110.f, 0.f, 0.f};
// The chests stand with their fronts to the viewer.
constexpr float chestYaw = 180.f;

// The camera: a narrow lens a little above the track, looking slightly down. On a narrow area
// it stands further back, so that at least this much of the track shows across.
constexpr float fieldOfView = 30.f, pitch = 12.f, nearest = 9.f, halfWidthAtLeast = 4.4f;
constexpr float behindHero = 0.7f;  // the view's left edge: just behind the first cell
constexpr float trackHeight = 0.6f, lowerBy = 0.12f;

// bandFor picks from this table by index, so the order must stay.
constexpr skyBand bands[4] = {
    {{0.1640625f, 0.171875f, 0.3671875f, 1.f}, 0.f, {0.42f, 0.46f, 0.68f, 1.f}},  // night
    {{0.90625f, 0.6328125f, 0.48828125f, 1.f}, 0.25f, {1.f, 0.8f, 0.66f, 1.f}},   // evening
    {{0.1914f, 0.4726f, 0.8984f, 1.f}, 0.5f, {1.f, 1.f, 1.f, 1.f}},               // day
    {{0.4375f, 0.578125f, 0.875f, 1.f}, 0.75f, {0.96f, 0.93f, 0.9f, 1.f}},        // morning
};

// Halves to the even neighbour.
double roundEven(double v) { return std::nearbyint(v); }

// The second remainder brings times before zero into the day: -3600 becomes 82800, which is hour
// 23.
int localHour(int64_t localSeconds) { return static_cast<int>((localSeconds % 86400 + 86400) % 86400 / 3600); }

void tintModels(engine::Object& root, glm::vec4 colour) {
  if (auto* m = root.get<engine::Model>()) m->tint = colour;
  for (engine::Object* c : root.children()) tintModels(*c, colour);
}

// Indexes count from 0 and template names from 1, so item 3 is "equip/sword4" and item 102 is
// "equip/shield3".
std::string itemPath(int item) {
  return item < itemShield ? "equip/sword" + std::to_string(item + 1)
                           : "equip/shield" + std::to_string(item - itemShield + 1);
}

}  // namespace

// Works out what stands at track position p; i is the cell's place in this walk, counted from 0.
// The random source is seeded from p, not left running, so the front ground at a position is the
// same on a later walk. The order of the draws matters: adding or moving one changes the track.
trackPiece map2dview::piece(engine::Random& random, int p, int i) {
  trackPiece out;
  // p / 16 drops the remainder, so 16 neighbouring cells share a seed and with it their front
  // ground: 16 to 31 all use 16 + 321 = 337.
  random.seed(static_cast<uint64_t>(16 * (p / 16) + 321));
  int c = random.range(0, 9);
  out.front = mapchipFoward[c];
  for (int j = 0; j < chests; ++j)
    if (treasure[j] == p) out.chest = j;
  random.seed(static_cast<uint64_t>(154) * static_cast<uint64_t>(p));
  // The amount is drawn just when the first draw hits and the cell lies ahead of the hero, so no
  // pack appears where he already stands or has been.
  if (random.range(12, 16) == 12 && i > heroCell) out.gold = random.range(10, 50);
  if (out.chest >= 0) {
    out.back = out.front;
    return out;
  }
  int o = random.range(5, 9);
  // Takes p to the nearest multiple of o, so cells near the same multiple can share a back. With o
  // = 6, 17 goes to 18 and seeds 172; 15 is halfway at 2.5, goes to the even 2 and seeds 12 + 154
  // = 166.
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

// Marks the item as owned. A list too short for it is lengthened with "not owned" entries, and
// giving an owned item again changes nothing.
void map2dview::giveItem(int item) {
  std::vector<bool>& owned = item < itemShield ? MyData.swordList : MyData.shieldList;
  size_t n = static_cast<size_t>(item < itemShield ? item : item - itemShield);
  if (owned.size() <= n) owned.resize(n + 1, false);
  owned[n] = true;
}

skyBand map2dview::bandFor(int hour) {
  if (hour >= 5 && hour <= 8) return bands[3];
  if (hour >= 9 && hour <= 16) return bands[2];
  if (hour == 17 || hour == 18) return bands[1];
  // Hours 19 to 23 and 0 to 4 end here.
  return bands[0];
}

// Looks upwards through the parents for the hub's panel. The result may be null, so callers test
// it before use.
playListPanel* map2dview::hub() const {
  for (engine::Object* o = object().parent(); o; o = o->parent())
    if (auto* h = o->get<playListPanel>()) return h;
  return nullptr;
}

// Creates the stage on first use and keeps it inactive until show. It has no parent given, so it
// does not go away with this view and onDestroy has to remove it.
engine::Object* map2dview::stage() {
  if (engine::Object* s = stage_.get()) return s;
  engine::Object* s = scene().instantiate(stageTemplate);
  if (!s) return nullptr;
  s->setLayer(stageLayer, true);
  s->setActive(false);
  stage_ = engine::Handle<engine::Object>(s);
  return s;
}

engine::Object* map2dview::part(std::string_view path) {
  engine::Object* s = stage();
  return s ? s->find(path) : nullptr;
}

void map2dview::onDestroy() {
  // Reads the handle directly, because stage() would create a new stage just to destroy it.
  if (engine::Object* s = stage_.get()) s->destroy();
}

void map2dview::fit(glm::vec2 size) { size_ = size; }

void map2dview::show() {
  object().setActive(true);
  if (engine::Object* s = stage()) s->setActive(true);
  setTimeOfDay();
  fitCamera();
}

void map2dview::hide() {
  // The routines end before the map goes; makeMap would otherwise keep placing cells on the hidden
  // stage.
  checkAndStopCoroutin();
  mapmake_.stop();
  walk_.stop();
  removeMap();
  if (engine::Object* s = stage_.get()) s->setActive(false);
}

void map2dview::checkAndStopCoroutin() { cor_.stop(); }

void map2dview::changeChara() {
  setChara();
  engine::Object* player = Player.get();
  if (!player) return;
  scene().tweens().rotate(*player, {0.f, towardsViewer, 0.f}, changeTurn);
  // A turn back left over from an earlier change would turn the new hero away too soon, so its
  // wait starts afresh.
  cor_.stop();
  cor_ = start(turnBack());
}

engine::Routine map2dview::turnBack() {
  co_await engine::seconds(changeHold);
  if (engine::Object* player = Player.get()) scene().tweens().rotate(*player, engine::Vec3(0.f), changeTurn);
}

bool map2dview::receive(std::string_view name, const engine::MessageArg& arg) {
  static const engine::Messages<map2dview> table{{"changeChara", &map2dview::changeChara}};
  return table.call(*this, name, arg);
}

// Clears the hero, the cells and the list of gold packs together, since goldpacks refers to pieces
// on the map by their position.
void map2dview::removeMap() {
  if (engine::Object* player = Player.get()) player->destroy();
  Player = {};
  if (engine::Object* map = stage_.get() ? stage_->find("map") : nullptr)
    for (engine::Object* c : map->children()) c->destroy();
  goldpacks.clear();
  engine::releaseUnusedResources(scene());
}

// The hero as the equipment panel leaves it, facing along the track.
void map2dview::setChara() {
  if (engine::Object* old = Player.get()) old->destroy();
  Player = {};
  engine::Object* hero = part("hero");
  if (!hero) return;
  hero->setEuler({0.f, walkingYaw, 0.f});
  characterModel c = initChara(scene(), MyData.nowBody, true, MyData.sword + 1, MyData.shield + 1, false);
  if (!c.model) return;
  c.model->setParent(hero);
  c.model->local().position = engine::Vec3(0.f);
  c.model->local().scale = engine::Vec3(1.f);
  c.model->setEuler(engine::Vec3(0.f));
  c.model->setLayer(stageLayer, true);
  Player = engine::Handle<engine::Object>(c.model);
}

void map2dview::setTimeOfDay() {
  skyBand band = bandFor(localHour(scene().clock().now()));
  if (engine::Object* eye = part("Camera"))
    if (auto* camera = eye->get<engine::Camera>()) camera->clearColour = band.sky;
  // The light colour goes to the two background strips; the sky itself is the camera's clear
  // colour.
  for (const char* strip : {"backTex", "backTex2"})
    if (engine::Object* o = part(strip)) tintModels(*o, band.light);
}

// Keeps the camera's picture the size of the area on the screen, and the lens wide enough.
void map2dview::fitCamera() {
  engine::Object* eye = stage_.get() ? stage_->find("Camera") : nullptr;
  auto* camera = eye ? eye->get<engine::Camera>() : nullptr;
  // Until fit has given a real size there is nothing to do, and the divisions below need both
  // sides above 0.
  if (!camera || size_.x <= 0.f || size_.y <= 0.f) return;
  float scale = 1.f;
  // The nearest canvas above turns the area's units into pixels: 360 by 200 at scale 2 becomes 720
  // by 400.
  for (engine::Object* o = &object(); o; o = o->parent())
    if (auto* canvas = o->get<engine::ui::Canvas>()) {
      scale = canvas->scale();
      break;
    }
  glm::ivec2 pixels = glm::max(glm::ivec2(size_ * scale), glm::ivec2(16));
  // This runs each frame, so the target is dropped just when the size in pixels has changed.
  if (pixels != pixels_) {
    pixels_ = pixels;
    camera->target.reset();
    camera->targetSize = pixels;
  }
  float aspect = size_.x / size_.y;
  float tangent = std::tan(glm::radians(fieldOfView * 0.5f));
  // At aspect 2 the wanted width needs about 8.2, so the nearest distance of 9 holds; at aspect 1
  // it needs about 16.4 and the camera moves back.
  float distance = std::max(nearest, halfWidthAtLeast / (tangent * aspect));
  float halfWidth = distance * tangent * aspect, halfHeight = distance * tangent;
  camera->projection = engine::Camera::Projection::perspective;
  camera->fieldOfView = fieldOfView;
  glm::vec3 forward{0.f, -std::sin(glm::radians(pitch)), std::cos(glm::radians(pitch))};
  // Aims half a view to the right of the left edge: at distance 9 and aspect 2 the half width is
  // about 4.82, so the centre lies at 4.12 and the edge at -0.7.
  glm::vec3 looking{halfWidth - behindHero, trackHeight + halfHeight * lowerBy, backRow * 0.5f};
  eye->local().position = looking - forward * distance;
  eye->setEuler({pitch, 0.f, 0.f});
}

void map2dview::lateUpdate() {
  engine::Object* s = stage_.get();
  if (!s || !s->activeSelf()) return;
  fitCamera();
  engine::Object* eye = s->find("Camera");
  auto* camera = eye ? eye->get<engine::Camera>() : nullptr;
  engine::Object* view = object().find("view");
  auto* image = view ? view->get<engine::ui::Image>() : nullptr;
  if (!camera || !image || !camera->target) return;
  // The camera's target can be a new one after a change of size, so the image is set again
  // whenever the two differ.
  if (image->texture != camera->target) {
    image->texture = camera->target;
    image->source.clear();
    // The picture's first row is its bottom.
    image->uv = {0.f, 1.f, 1.f, 0.f};
    image->setColor(engine::Color(1.f));
  }
}

void map2dview::moveCheck() {
  show();
  // Both are stopped first, because makeMap clears the map that an old walk would still be moving
  // over.
  mapmake_.stop();
  walk_.stop();
  mapmake_ = start(makeMap(MyData.step, MyData.stepPower));
}

// Places the front, the back and any chest or gold pack of one cell. The names carry p, not i,
// because endMove and walk look the chest and the pack up by MyData.step + heroCell.
void map2dview::placePiece(engine::Object& map, int p, int i, const trackPiece& piece) {
  float x = cell * static_cast<float>(i);
  std::string at = std::to_string(p);
  auto put = [&](const std::string& path, const std::string& name, engine::Vec3 where) -> engine::Object* {
    engine::Object* o = scene().instantiate(path, &map);
    if (!o) return nullptr;
    o->setName(name);
    o->local().position = where;
    o->setLayer(stageLayer, true);
    return o;
  };
  put("mapchips/m" + std::to_string(piece.front), "m" + at, {x, 0.f, 0.f});
  put("mapchips/m" + std::to_string(piece.back), "mb" + at, {x, 0.f, backRow});
  if (piece.chest >= 0)
    if (engine::Object* chest = put(chestTemplate, "treasure" + at, {x, 0.f, backRow})) {
      chest->setEuler({0.f, chestYaw, 0.f});
      // A chest at or behind the hero was opened on an earlier walk.
      if (i <= heroCell)
        if (engine::Object* cap = chest->child("cap")) {
          // A running animator could put its own pose over the lid's, so it is switched off before
          // the lid is set open.
          if (auto* animator = cap->get<engine::Animator>()) animator->setEnabled(false);
          cap->setEuler(lidOpen);
        }
    }
  if (piece.gold > 0) put(packTemplate, "goldpack" + at, {x, 0.f, 0.f});
}

engine::Routine map2dview::makeMap(int startAt, int steps) {
  removeMap();
  setChara();
  nowstep = 0;
  engine::Object* map = part("map");
  engine::Object* hero = part("hero");
  if (!map || !hero) co_return;
  hero->local().position = heroStart;
  map->local().position = mapStart;
  engine::Random& random = scene().random();
  // A walk of 10 steps lays 34 cells.
  for (int i = 0; i < steps + cellsAhead; ++i) {
    int p = startAt + i;
    trackPiece here = piece(random, p, i);
    if (here.gold > 0) goldpacks.push_back({p, here.gold});
    placePiece(*map, p, i, here);
    // Other code may draw from the shared random source during this wait; piece seeds it anew for
    // each cell, so the track does not change.
    if (i % cellsPerFrame == cellsPerFrame - 1) co_await engine::nextFrame();
  }
  // The source still stands on a seed taken from the last cell; seeding it from the clock keeps
  // later draws from repeating with the track.
  random.seed(static_cast<uint64_t>(scene().clock().millisecond()));
  // Track and hero rise together from below, and the walk starts when both have arrived.
  scene().tweens().moveLocal(*map, engine::Vec3(0.f), riseSeconds).ease(engine::Ease::outQuad);
  scene().tweens().moveLocal(*hero, {heroStart.x, 0.f, 0.f}, riseSeconds).ease(engine::Ease::outQuad);
  co_await engine::seconds(riseSeconds);
  walk_ = start(walk());
}

// Spends the steps one at a time, with the hub locked from showLock to hideLock. The way out
// without steps comes before the lock and just frees the button.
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
    // Shared with the callback, so the flag still exists if this routine is stopped while the
    // tutorial is open.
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
    scene().tweens().scale(*bubble, engine::Vec3(1.f), bubbleGrow);
  }
  services::se(se::speak);
  co_await engine::seconds(bubbleStay);
  if (bubble) {
    engine::Handle<engine::Object> held(bubble);
    scene().tweens().scale(*bubble, engine::Vec3(0.3f), bubbleShrink).onComplete([held] {
      if (engine::Object* b = held.get()) b->setActive(false);
    });
  }
  while (MyData.stepPower > 0) {
    co_await oneStep();
    bool chest = false;
    endMove(chest);
    if (chest) {
      if (engine::Object* player = Player.get()) scene().tweens().rotate(*player, {0.f, towardsChest, 0.f}, chestTurn);
      co_await engine::seconds(chestWait);
      // endMove has already raised MyData.step, so this is the cell the hero now stands before,
      // the same number that placePiece put into the chest's name.
      int at = MyData.step + heroCell;
      if (engine::Object* cap = part("map/treasure" + std::to_string(at) + "/cap"))
        if (auto* animator = cap->get<engine::Animator>()) animator->setBool("open", true);
      if (getitem >= 0) showItem(treasureItem[getitem]);
      services::se(se::hit);
      co_await engine::seconds(chestSound2);
      services::se(se::scoreGet);
      // The wait for the second sound is taken off, so the chest is shown for 1.4 seconds in all.
      co_await engine::seconds(chestShow - chestSound2);
      if (engine::Object* player = Player.get()) scene().tweens().rotate(*player, engine::Vec3(0.f), chestTurn);
      co_await engine::seconds(chestTurn);
    }
    if (MyData.stepPower > 0) co_await engine::seconds(afterStep);
  }
  MyData.save(true);
  h->hideLock();
}

// The hero hops on the spot while the track slides one cell under him. No counter changes here;
// endMove does that afterwards.
engine::Routine map2dview::oneStep() {
  engine::Object* map = part("map");
  engine::Object* hero = Player.get();
  // The target comes from the number of steps, not from the map's present place, so small errors
  // do not add up: the first step goes to -1.5, the second to -3.1.
  if (map) scene().tweens().moveLocal(*map, {(nowstep + 1) * -cell + slideShift, 0.f, 0.f}, slideSeconds);
  if (hero) scene().tweens().moveLocal(*hero, {0.f, hopHeight, 0.f}, hopUp).ease(engine::Ease::outQuad);
  co_await engine::seconds(hopUp);
  // The hero is looked up again after each wait, since changeChara may have put a new model in his
  // place.
  if (hero = Player.get(); hero)
    scene().tweens().moveLocal(*hero, engine::Vec3(0.f), hopDown).ease(engine::Ease::inQuad);
  co_await engine::seconds(hopDown);
  services::se(se::jump);
  if (hero = Player.get(); hero) {
    scene().tweens().scale(*hero, engine::Vec3(1.f, 0.8f, 1.f), squash);
    scene().tweens().scale(*hero, engine::Vec3(1.f), squash).delay(squash);
  }
  // The hop took 0.35 of the slide's 0.4 seconds; this waits out the remaining 0.05.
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
  // Worked out after the step is counted, so it is the cell just reached.
  int at = MyData.step + heroCell;
  for (auto it = goldpacks.begin(); it != goldpacks.end();)
    if (it->x == at) {
      services::se(se::collect);
      engine::Object* pack = part("map/goldpack" + std::to_string(at));
      // The place for the gold text is read from the pack before it is destroyed; without a pack
      // the middle of the area is used.
      if (h) h->getGoldText(it->y, pack ? onArea(*pack, packHeight) : size_ * 0.5f);
      if (pack) pack->destroy();
      it = goldpacks.erase(it);
    } else {
      ++it;
    }
  for (int j = 0; j < chests; ++j)
    if (treasure[j] == at) {
      // The item is owned from here on; the opening lid and the rising picture in walk merely show
      // it.
      giveItem(treasureItem[j]);
      getitem = j;
      chest = true;
    }
  MyData.save(false);
}

glm::vec2 map2dview::onArea(const engine::Object& thing, float above) {
  engine::Object* eye = stage_.get() ? stage_->find("Camera") : nullptr;
  auto* camera = eye ? eye->get<engine::Camera>() : nullptr;
  if (!camera || pixels_.x <= 0) return size_ * 0.5f;
  engine::Vec3 seen = camera->worldToScreen(thing.position() + engine::Vec3(0.f, above, 0.f), glm::vec2(pixels_));
  // Goes from pixels back to the area's units and turns the height round: pixel (360, 100) of 720
  // by 400 on an area of 360 by 200 becomes (180, 150).
  return {seen.x / pixels_.x * size_.x, size_.y - seen.y / pixels_.y * size_.y};
}

// The sword or shield drawn from its own model, rising from the chest and fading away.
void map2dview::showItem(int item) {
  playListPanel* h = hub();
  engine::Object* back = h ? h->object().find("2dBack") : nullptr;
  if (!back) return;
  // Hangs under the hub's "2dBack" and not on the map, so it stays in place when the track slides
  // on.
  engine::Object* picture = scene().instantiate(itemTemplate, back);
  if (!picture) return;
  glm::vec2 from = size_ * 0.5f;
  if (engine::Object* box = part("map/treasure" + std::to_string(MyData.step + heroCell))) from = onArea(*box, 1.f);
  place(*picture, "", from);
  showPicture(*picture, "Image", itemPictures::get(scene(), itemPath(item)));
  scene().tweens().moveLocal(*picture, {from.x, from.y + itemRise, 0.f}, itemSeconds).ease(engine::Ease::outQuad);
  scene().tweens().alpha(*picture, 0.f, itemFade).delay(itemSeconds);
  // 1.8 seconds of rising and 0.4 of fading, so it goes at 2.2 seconds, when nothing of it shows
  // any more.
  picture->destroy(itemSeconds + itemFade);
}

}  // namespace zmk
