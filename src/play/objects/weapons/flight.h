// A straight way along the grid, as arrows, stone balls, bullets, shells and the fireball fly
// and as blocks are pushed: the four facing angles with their direction codes, which way a shot
// goes for the value it is aimed with, and when it has flown out of the play.
#pragma once
#include <optional>

#include "engine/scene/object.h"
#include "data/dungeon.h"

namespace zmk {

struct gridFlight {
  int angle;             // facing angle of flight
  int dircode;           // direction code of travel
  int reverse;           // the facing angle the shot comes from, as the one it hits sees it
  engine::Vec3 heading;  // one world unit along the flight
};

// A shot aimed by a facing angle (0, 90, 180, 270) or by fromMonster plus a direction code;
// none for any other value, which leaves the shot where it is.
std::optional<gridFlight> flightOf(int aim);
// The flight at a facing angle only; none for another value.
std::optional<gridFlight> flightFacing(int angle);
// The flight along a direction code; none for another code.
std::optional<gridFlight> flightAlong(int dircode);
// True once a shot at `at` flying at facing `angle` is more than three cells beyond the map on
// its line; never for another angle.
bool pastMap(const engine::Vec3& at, int angle, const mapData& map);

}  // namespace zmk
