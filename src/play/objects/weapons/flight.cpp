/*
 * Finds one of the four axis directions by searching a small table with an angle or a direction
 * code as the key, and tests whether a position lies too far outside the map along its line of
 * flight.
 */
#include "play/objects/weapons/flight.h"

#include "play/objects/codes.h"

namespace zmk {
namespace {

constexpr gridFlight flights[] = {
    {0, dir::up, 180, {0.f, 0.f, 1.f}},
    {90, dir::right, 270, {1.f, 0.f, 0.f}},
    {180, dir::down, 0, {0.f, 0.f, -1.f}},
    {270, dir::left, 90, {-1.f, 0.f, 0.f}},
};
constexpr float beyondMap = 3.f;  // cells past the edge

}  // namespace

std::optional<gridFlight> flightOf(int aim) {
  for (const gridFlight& f : flights)
    if (f.angle == aim || fromMonster + f.dircode == aim) return f;
  return std::nullopt;
}

std::optional<gridFlight> flightFacing(int angle) {
  for (const gridFlight& f : flights)
    if (f.angle == angle) return f;
  return std::nullopt;
}

std::optional<gridFlight> flightAlong(int dircode) {
  for (const gridFlight& f : flights)
    if (f.dircode == dircode) return f;
  return std::nullopt;
}

bool pastMap(const engine::Vec3& at, int angle, const mapData& map) {
  float edge = beyondMap * cellSize;
  switch (angle) {
    case 0:
      return at.z > edge;
    case 90:
      return at.x > (map.xsize + beyondMap) * cellSize;
    case 180:
      // The map extends toward negative z from the origin, so with ysize 10 a shot is past it
      // below z = -13 cells.
      return at.z < -(map.ysize + beyondMap) * cellSize;
    case 270:
      return at.x < -edge;
    default:
      return false;
  }
}

}  // namespace zmk
