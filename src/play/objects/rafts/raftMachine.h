// A raft spawner: launches a raft out of the water on its cell at intervals, while on.
#pragma once
#include "engine/scene/object.h"
#include "play/objects/blocks/blockField.h"

namespace zmk {

class raftMachine : public engine::Component {
public:
  blockField* GC = nullptr;
  int x = 0, y = 0;
  float intervalA = 0, intervalB = 0;
  int num3dObj = 0;
  int speedA = 0, speedB = 0, speed = 0;
  float interval = 0;
  int rotate = 0;
  float timer = 0;
  bool active = false;

  void initialize(int x, int y, int intervalA, int speedA, int num3d, int intervalB, int speedB, int rotate, bool sw);
  void nextset();
  void makeRaft();
  void setON();
  void setOFF() { active = false; }

  void update() override;
  bool receive(std::string_view n, const engine::MessageArg& a) override { return table.call(*this, n, a); }

private:
  static inline const engine::Messages<raftMachine> table{{"setON", &raftMachine::setON},
                                                          {"setOFF", &raftMachine::setOFF}};
};

}  // namespace zmk
