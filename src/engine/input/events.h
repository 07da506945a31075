// Input as the game sees it, after the platform layer translated SDL's events.
#pragma once
#include <cstdint>
#include <string>

#include <glm/glm.hpp>

namespace engine {

// A finger, or the mouse: the left button is touch 0. Positions are window pixels of the
// drawable, top-left origin; the UI maps them to its canvas.
struct TouchEvent {
  enum class Phase { began, moved, stationary, ended, canceled };
  int id = 0;
  Phase phase = Phase::began;
  glm::vec2 position{0.f};
};

// Mouse parts that are not touch 0: the wheel, and drags with the right or middle button.
struct MouseEvent {
  enum class Kind { wheel, otherDown, otherMove, otherUp };
  Kind kind = Kind::wheel;
  int button = 0;  // 2 middle, 3 right
  glm::vec2 position{0.f};
  float wheel = 0.f;  // positive away from the user
};

// Keys by SDL's key names ("Left", "X", "Escape", "Left Shift").
struct KeyEvent {
  std::string key;
  bool down = true;
  bool repeat = false;
};

// Pad buttons by SDL's game-controller names ("a", "dpleft", "start"); axes as buttons past half.
struct PadEvent {
  std::string button;
  bool down = true;
  int pad = 0;
};

// Committed text, and the IME's uncommitted composition.
struct TextEvent {
  enum class Kind { commit, composition } kind = Kind::commit;
  std::string text;  // UTF-8
  int cursor = 0;    // within a composition
};

}  // namespace engine
