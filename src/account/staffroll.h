// The credits, `staffroll`: a full-screen panel that rolls the credits text upward for 40
// seconds over the credits music, then shows a thank-you line and, once per save record, a
// button that gives 1000 gold. It slides in over the panel that opened it and gives the
// keys back to that panel when it closes.
#pragma once
#include <cstdint>
#include <functional>

#include "app/common/uiBase.h"

namespace zmk {

class staffroll : public _UIbase {
public:
  static constexpr float rollSeconds = 40.f;
  static constexpr int gift = 1000;

  std::function<void(int)> playBGM;  // looping
  std::function<void(int)> getGold;  // credits the save record

  void showStart(engine::Object* from);
  void showDone() override;
  void hideStart() override;
  void hideDone() override;
  void MyUpdate() override;
  void endMove();
  void clickGetGold();

  bool rolling() const { return leanid_ != 0; }

  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  uint64_t leanid_ = 0;
  bool open_ = false;
  int lastMusic_ = 0;
};

}  // namespace zmk
