// The four directions a player or a thing on the grid can face, with their steps and angles.
#pragma once
#include <array>
#include <optional>

#include "play/objects/codes.h"

namespace zmk {

// Direction codes as the field stores them (dir in the shared codes): 0 down (y + 1), 1 left
// (x - 1), 2 up (y - 1), 3 right (x + 1), each with its step and its facing angle about the
// vertical axis.
class Direction {
public:
  static const Direction down, left, up, right;
  static const std::array<Direction, 4> all;

  // The direction of a facing angle; none for any angle but 0, 90, 180 and 270 (modulo 360).
  static std::optional<Direction> fromAngle(float angle);
  static Direction fromCode(int code) { return all[static_cast<size_t>(((code % 4) + 4) % 4)]; }

  int code() const { return code_; }
  int dx() const { return dx_; }
  int dy() const { return dy_; }
  float angle() const { return angle_; }
  Direction opposite() const { return fromCode(code_ + 2); }
  Direction turnedRight() const { return fromCode(code_ + 1); }
  bool operator==(const Direction& o) const { return code_ == o.code_; }

private:
  constexpr Direction(int code, int dx, int dy, float angle) : code_(code), dx_(dx), dy_(dy), angle_(angle) {}
  int code_, dx_, dy_;
  float angle_;
};

inline const Direction Direction::down{dir::down, dir::dx(dir::down), dir::dy(dir::down), angle::towardDown};
inline const Direction Direction::left{dir::left, dir::dx(dir::left), dir::dy(dir::left), angle::towardLeft};
inline const Direction Direction::up{dir::up, dir::dx(dir::up), dir::dy(dir::up), angle::towardUp};
inline const Direction Direction::right{dir::right, dir::dx(dir::right), dir::dy(dir::right), angle::towardRight};
inline const std::array<Direction, 4> Direction::all{Direction::down, Direction::left, Direction::up, Direction::right};

inline std::optional<Direction> Direction::fromAngle(float angle) {
  float a = angle;
  while (a < 0.f) a += 360.f;
  while (a >= 360.f) a -= 360.f;
  for (const Direction& d : all)
    if (a == d.angle_) return d;
  return std::nullopt;
}

}  // namespace zmk
