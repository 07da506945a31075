// The component of the overlays' test stage: fills its slots with the game's buttons, puts
// the shared overlays over them and opens one per button, showing what it called back with.
#pragma once
#include <string>

#include "engine/content/kinds.h"
#include "engine/motion/routine.h"
#include "engine/scene/object.h"

namespace drive {

class overlayStage : public engine::Component {
public:
  void start() override;
  void onDestroy() override;

private:
  void button(const std::string& slot, const std::string& label, int look, std::function<void()> onClick);
  void answer(const std::string& text);
  engine::Routine connectFor(float seconds);
  template <class T>
  T* find(std::string_view name) const;
};

void registerStageKinds(engine::content::Kinds& kinds);

}  // namespace drive
