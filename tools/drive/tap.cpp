// tap PATH and tap X Y: a touch through real hit-testing.
#include <cmath>

#include "engine/ui/ui.h"
#include "driver.h"
#include "game.h"

namespace drive {
namespace {

void press(Driver& d, glm::vec2 p) {
  d.touchDown(p);
  d.frames(1);
  d.touchUp(p);
  d.frames(1);
}

AddCommand tapCommand("tap", [](Driver& d, const Line& l) -> Outcome {
  if (l.words.size() == 2) {
    // Both words must be whole numbers of pixels; "tap 10 abc" is a fault, not a tap at y 0.
    char *endX = nullptr, *endY = nullptr;
    float x = std::strtof(l.words[0].c_str(), &endX), y = std::strtof(l.words[1].c_str(), &endY);
    bool whole = endX != l.words[0].c_str() && *endX == '\0' && endY != l.words[1].c_str() && *endY == '\0';
    if (!whole || !std::isfinite(x) || !std::isfinite(y)) return Failure{"tap X Y", "other arguments"};
    press(d, {x, y});
    return std::nullopt;
  }
  if (l.words.size() != 1) return Failure{"tap PATH or tap X Y", "other arguments"};
  auto* ui = engine::ui::Ui::of(d.app().scene());
  if (!ui) return Failure{"a UI", "none"};
  std::vector<engine::Object*> found;
  for (engine::Object* root : d.app().scene().roots()) collect(*root, l.words[0], found);
  std::vector<std::pair<engine::Object*, glm::vec2>> shown;
  for (engine::Object* o : found)
    if (auto p = ui->tapPoint(*o)) shown.emplace_back(o, *p);
  if (shown.empty())
    return Failure{"a shown element at " + l.words[0], found.empty() ? "none" : "only hidden or covered ones"};
  if (shown.size() > 1) return Failure{"one element at " + l.words[0], std::to_string(shown.size()) + " of them"};
  press(d, shown[0].second);
  return std::nullopt;
});

}  // namespace
}  // namespace drive
