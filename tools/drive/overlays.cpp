// The driver's commands for the shared overlays: ok and cancel tap that button of the open
// dialog (or the open speech window), read taps through the speech window's pages. With an
// overflow record on, each page and each dialog is looked at before it is tapped away.
#include "engine/ui/ui.h"
#include "app/common/dialog.h"
#include "app/common/messageView.h"
#include "driver.h"
#include "overflow.h"

namespace drive {
namespace {

constexpr int settleFrames = 60;  // an overlay's animation ends well within a second
constexpr int mostPages = 64;

template <class T>
T* shown(engine::Scene& scene, std::string_view name) {
  engine::Object* o = scene.find(name);
  return o && o->activeInHierarchy() ? o->get<T>() : nullptr;
}

// Taps the element through real hit-testing; fails when it is hidden or covered.
Outcome tap(Driver& d, engine::Object* element, const std::string& what) {
  auto* ui = engine::ui::Ui::of(d.app().scene());
  if (!ui || !element) return Failure{what + " on the screen", "none"};
  auto p = ui->tapPoint(*element);
  if (!p) return Failure{what + " to be tapped", "hidden or covered"};
  d.touchDown(*p);
  d.frames(1);
  d.touchUp(*p);
  d.frames(1);
  return std::nullopt;
}

// Waits until the overlay has opened and takes presses, or has closed.
template <class T>
void settle(Driver& d, std::string_view name) {
  for (int i = 0; i < settleFrames; ++i) {
    T* o = shown<T>(d.app().scene(), name);
    if (!o || (o->endOpen && !o->btnClick)) return;
    d.frames(1);
  }
}

Outcome press(Driver& d, const Line& l, const char* button) {
  if (!l.words.empty()) return Failure{l.command, "arguments"};
  engine::Scene& scene = d.app().scene();
  settle<zmk::messageView>(d, "messageView");
  if (auto* speech = shown<zmk::messageView>(scene, "messageView")) {
    OverflowRecord::shared().record(d.app(), "speech window");
    Outcome o = tap(d, speech->object().find("waku"), "the speech window");
    settle<zmk::messageView>(d, "messageView");
    return o;
  }
  settle<zmk::dialog>(d, "dialog");
  auto* box = shown<zmk::dialog>(scene, "dialog");
  if (!box) return Failure{"an open dialog or speech window", "none"};
  OverflowRecord::shared().record(d.app(), "dialog");
  Outcome o = tap(d, box->object().find(std::string("waku/") + button), std::string("the dialog's ") + button);
  if (o) return o;
  settle<zmk::dialog>(d, "dialog");
  return std::nullopt;
}

AddCommand okCommand("ok", [](Driver& d, const Line& l) { return press(d, l, "OK"); });
AddCommand cancelCommand("cancel", [](Driver& d, const Line& l) { return press(d, l, "CANCEL"); });

AddCommand readCommand("read", [](Driver& d, const Line& l) -> Outcome {
  if (!l.words.empty()) return Failure{"read", "arguments"};
  for (int i = 0; i < mostPages; ++i) {
    settle<zmk::messageView>(d, "messageView");
    auto* speech = shown<zmk::messageView>(d.app().scene(), "messageView");
    if (!speech) return std::nullopt;
    OverflowRecord::shared().record(d.app(), "speech page " + std::to_string(i + 1));
    if (Outcome o = tap(d, speech->object().find("waku"), "the speech window")) return o;
  }
  return Failure{"the speech window to close", "still open after 64 taps"};
});

}  // namespace
}  // namespace drive
