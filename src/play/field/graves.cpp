// The grave stones of other players' messages: scattered over the built field, each on a free
// cell near where its player fell, a few of them with a little gold on them.
#include <utility>

#include "app/global/gm.h"
#include "engine/scene/scene.h"
#include "play/field/dungeonController.h"

namespace zmk {
namespace {

constexpr int shuffles = 10;
constexpr int goldGravesLow = 2, goldGravesHigh = 5;
constexpr int goldLow = 1, goldHigh = 7, richGoldLow = 5, richGoldHigh = 29, richChance = 80, richDraw = 5;

}  // namespace

void dungeonController::placeGraves() {
  // Emptied before the early return, so handles from an earlier build do not linger. Later it runs
  // parallel to graves, index by index.
  graveGold.clear();
  if (!showGraves || !dyingMessages || dyingMessages->empty()) return;
  std::vector<dyingMessageData>& graves = *dyingMessages;
  graveGold.assign(graves.size(), objectRef{});
  const int count = static_cast<int>(graves.size());
  // Message and position are swapped together, so a text stays with its place while the order
  // changes. Drawing the same index twice changes nothing.
  for (int n = 0; n < shuffles; ++n) {
    auto i = static_cast<size_t>(random(0, count)), j = static_cast<size_t>(random(0, count));
    std::swap(graves[i].message, graves[j].message);
    std::swap(graves[i].x, graves[j].x);
    std::swap(graves[i].y, graves[j].y);
  }
  // An upper limit, not a promise: random(2, 6) gives 2 to 5, but a stone must also win its own
  // draw.
  const int goldGraves = random(goldGravesLow, goldGravesHigh + 1);
  int withGold = 0;
  for (size_t i = 0; i < graves.size(); ++i) {
    const int look = random(0, 3);
    // A grave without a free cell gets no stone, and its graveGold entry stays empty.
    if (!checkDropXYandGrave(i)) continue;
    dyingMessageData& grave = graves[i];
    const std::string path =
        GM::CHINESE ? std::string("event/chinaGrave") : "event/messageSObj" + std::string(look == 0 ? "1" : "2");
    engine::Object* stone =
        scene().instantiate(path, cellPosition(grave.x, grave.y), engine::Quat{1.f, 0.f, 0.f, 0.f}, mapMeshGroup.get());
    if (stone) placed_.emplace_back(stone);
    const int chance = random(0, 3);
    // One draw in three is 0 and earns gold, until the limit is reached.
    if (withGold >= goldGraves || chance != 0) {
      grave.gold = 0;
      continue;
    }
    grave.gold = random(goldLow, goldHigh + 1);
    // One time in 80 the larger amount, 5 to 29, replaces the first draw instead of adding to it.
    if (random(0, richChance) == richDraw) grave.gold = random(richGoldLow, richGoldHigh + 1);
    if (engine::Object* kira = scene().instantiate("effects/goldkirakira", cellPosition(grave.x, grave.y),
                                                   engine::Quat{1.f, 0.f, 0.f, 0.f}, stone)) {
      kira->setName("kira");
      kira->local().position = {0.f, 0.2f, 0.f};
      graveGold[i] = objectRef(kira);
    }
    ++withGold;
  }
}

}  // namespace zmk
