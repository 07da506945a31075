// The toast line: one line of text that slides up from the bottom edge, stays a few seconds
// of game time and slides away. A new text while one is up replaces it once it is out.
#pragma once
#include <functional>
#include <string>

#include "engine/motion/routine.h"
#include "engine/motion/tween.h"
#include "engine/scene/object.h"

namespace zmk {

class helpView : public engine::Component {
public:
  static constexpr float defaultSeconds = 2.1f;

  bool nowshow = false;     // a text is shown or sliding
  bool changeNext = false;  // a replacing text waits for the current one to slide out
  std::string savedText;
  float stoptime = 0.f;
  engine::RoutineHandle corout;

  void show(const std::string& text) { show(text, defaultSeconds); }
  void show(const std::string& text, float seconds);
  void hide();
  // Drops a waiting replacement and slides the toast out; every panel's hide calls it.
  void hideImmediately();

  void awake() override;

private:
  engine::Routine stay(float seconds);
  // Moves the line to the place over the slide's time, then calls arrived.
  void slide(engine::Vec3 to, engine::Ease ease, std::function<void()> arrived);
  void setText(const std::string& text);
  uint64_t slide_ = 0;
};

}  // namespace zmk
