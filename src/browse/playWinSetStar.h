// The star window, `playWinSetStar`: the player gives a played dungeon 1 to 5 stars. The
// stars are kept in the play history, beside the report mark, and sent to the server.
#pragma once
#include <cstdint>

#include "app/common/uiBase.h"

namespace zmk {

class playDungeonList;

class playWinSetStar : public _WINbase {
public:
  static constexpr int reportMark = 0x10, starBits = 0x0f;
  playDungeonList* list = nullptr;
  int star = 0;  // chosen in this opening; 0 none
  int64_t id = 0;
  int DBstar = 0;

  void showStart(int64_t dungeonId);
  void clickStar(int n);
  void clickOKBtn();
  int getStar() const { return DBstar & starBits; }
  void hideStart();

  void showDone() override;
  void hideDone() override;
  void awake() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  void light(int n);
};

}  // namespace zmk
