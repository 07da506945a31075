// A condenser: once powered it holds a dungeon flag raised for a set time, draining while the
// play runs or is paused, and shows its charge as a shrinking light column.
#pragma once
#include "engine/scene/object.h"
#include "play/objects/blocks/blockField.h"

namespace zmk {

class condencer : public engine::Component {
public:
  blockField* GC = nullptr;
  float length = 0;
  float thimeLength = 0;
  bool active = false;
  int dungeonID = 0;

  // A time code outside 0 to 7 gives no charge time: the flag drops at the next frame.
  void initialize(int timeLength, blockField* gc, int dungeonID);
  void setPower();
  void setLength();
  void update() override;
};

}  // namespace zmk
