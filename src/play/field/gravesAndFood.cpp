// The end of the build: the stones of other players' grave messages, some with coins on
// them, and now and then food near the goal of a long dungeon.
#include <algorithm>

#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "play/field/codes.h"
#include "play/field/dungeonController.h"

namespace zmk {
namespace {

constexpr int shuffles = 10;
// How many graves may carry coins: a limit drawn from 2 to 5.
constexpr int goldGravesLo = 2, goldGravesHi = 5;
// A grave carries coins one time in three, 1 to 7 of them, or 5 to 29 one time in 80.
constexpr int goldChance = 3, goldLo = 1, goldHi = 7, richChance = 80, richDraw = 5, richLo = 5, richHi = 29;
constexpr float goldLift = 0.2f;
// Food: only in dungeons whose average play is longer than this (seconds).
constexpr int32_t foodPlayTime = 1000;
// No food 30 times in 100; two or three pieces 8 times in 100; each piece lies within this
// square around the goal.
constexpr int foodChance = 69, manyFood = 7, foodSpreadLo = -4, foodSpreadHi = 3;

}  // namespace

void dungeonController::setDyingMessage(const std::vector<dyingMessageData>& list) {
  dyingMessages.emplace();
  for (const dyingMessageData& d : list) dyingMessages->push_back({d, {}});
}

bool dungeonController::checkDropXYandGrave(dyingMessageData& dms) const {
  int a = dms.x, b = dms.y;
  dms.x = dms.y = -1;
  auto taken = [&](int x, int y) {
    if (!dyingMessages) return false;
    for (const dyingMessageData& other : *dyingMessages)
      if (&other != &dms && other.x == x && other.y == y) return true;
    return false;
  };
  for (int i = 0; i < dropOffsets; ++i) {
    int cx = a + dropOffset(i)[0], cy = b + dropOffset(i)[1];
    if (!inside(cx, cy)) continue;
    auto c = static_cast<size_t>(cellOf(cx, cy));
    if (map.events[c] != 0 || !map.walkable[c] || map.pitfall[c] || taken(cx, cy)) continue;
    dms.x = cx, dms.y = cy;
    return true;
  }
  return false;
}

void dungeonController::placeGraves() {
  if (!GM::gravestoneMSG || !card.graveMessage || nowPreview || !dyingMessages || dyingMessages->empty()) return;
  auto& graves = *dyingMessages;
  int count = static_cast<int>(graves.size());
  for (int n = 0; n < shuffles; ++n) {
    auto& i = graves[static_cast<size_t>(random(0, count))];
    auto& j = graves[static_cast<size_t>(random(0, count))];
    std::swap(i.message, j.message);
    std::swap(i.x, j.x);
    std::swap(i.y, j.y);
  }
  int limit = random(goldGravesLo, goldGravesHi + 1), withGold = 0;
  for (dyingMessageOnField& grave : graves) {
    int look = random(0, 3);
    if (!checkDropXYandGrave(grave)) continue;
    std::string path = GM::CHINESE ? "event/chinaGrave" : look == 0 ? "event/messageSObj1" : "event/messageSObj2";
    objectRef stone = place(path, grave.x, grave.y, 0.f);
    grave.gold = 0;
    int chance = random(0, goldChance);
    if (withGold >= limit || chance != 0) continue;
    grave.gold = random(goldLo, goldHi + 1);
    if (random(0, richChance) == richDraw) grave.gold = random(richLo, richHi + 1);
    ++withGold;
    engine::Object* coins =
        scene().instantiate("effects/goldkirakira", cellPosition(grave.x, grave.y), engine::Quat{1, 0, 0, 0});
    if (!coins) continue;
    placed_.emplace_back(coins);
    coins->setName("kira");
    if (engine::Object* s = stone.get()) {
      coins->setParent(s, false);
      coins->local().position = engine::Vec3(0.f, goldLift, 0.f);
    }
    grave.goldObject = objectRef(coins);
  }
}

void dungeonController::scatterFood() {
  if (nowPreview || nowTestPlay || card.avaragePlayTime <= foodPlayTime) return;
  int pieces = 1;
  if (random(0, 100) <= manyFood) pieces = random(2, 4);
  if (random(0, 100) > foodChance) return;
  int gx = goalXY % xsize(), gy = goalXY / xsize();
  for (int n = 0; n < pieces; ++n) {
    int x = std::clamp(gx + random(foodSpreadLo, foodSpreadHi + 1), 0, xsize() - 1);
    int y = std::clamp(gy + random(foodSpreadLo, foodSpreadHi + 1), 0, ysize() - 1);
    int cell = checkDropXY(x, y);
    if (cell < 0) continue;
    bool lying = false;
    for (const eventAction* item : dropItems) lying = lying || (item && item->xy == cell);
    if (lying) continue;
    uint16_t table = makeEvent(eventAction::make(action::food, {0}, {std::string()}));
    map.events[static_cast<size_t>(cell)] = table;
    checkEvent(table, cell % xsize(), cell / xsize(), 0);
  }
}

}  // namespace zmk
