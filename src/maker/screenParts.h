// What the maker's screens share: finding their parts and the overlays, setting texts and
// tints, binding buttons, and the few words they say through the dialog, the speech window,
// the cover and the toast.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/object.h"

namespace zmk {

class apiController;
class dialog;
class messageView;
class blackScreen;
class loadingPanel;
class helpView;

namespace makerUi {

// An overlay or screen by its object name: below the menu canvas, or anywhere in the scene.
engine::Object* named(engine::Scene& scene, std::string_view name);
template <class T>
T* component(engine::Scene& scene, std::string_view name) {
  engine::Object* o = named(scene, name);
  return o ? o->get<T>() : nullptr;
}
apiController* api(engine::Scene& scene);

// Parts below a screen's object; each does nothing when the part is missing.
void setText(engine::Object& root, std::string_view path, const std::string& text);
std::string fieldText(engine::Object& root, std::string_view path);
void setFieldText(engine::Object& root, std::string_view path, const std::string& text);
bool fieldFocused(engine::Object& root, std::string_view path);
void setActive(engine::Object& root, std::string_view path, bool on);
void tint(engine::Object& root, std::string_view path, glm::vec4 colour);
void setInteractable(engine::Object& root, std::string_view path, bool on);
void bindClick(engine::Object& root, std::string_view path, std::function<void()> click);
// The field's change and end-of-editing callbacks.
void onFieldChange(engine::Object& root, std::string_view path, std::function<void()> changed);
void onFieldEnd(engine::Object& root, std::string_view path, std::function<void()> ended);
bool toggleOn(engine::Object& root, std::string_view path);
void setToggle(engine::Object& root, std::string_view path, bool on);

// The overlays. Without the overlay the question is not asked and the text not shown.
void ask(engine::Scene& scene, const std::string& text, std::function<void(bool)> answer);
void say(engine::Scene& scene, const std::string& text, std::function<void()> closed = {});
void sayText(engine::Scene& scene, int message, std::function<void()> closed = {});
// The connecting sheet; then runs at once when there is no cover.
void connecting(engine::Scene& scene, std::function<void()> then);
void stopConnecting(engine::Scene& scene);
void toast(engine::Scene& scene, const std::string& text, float seconds = 2.1f);

// "yyyy/MM/dd HH:mm" of local seconds.
std::string dateText(int64_t seconds);
// Both texts pass the forbidden-word filter.
bool wordsPass(const std::string& name, const std::string& comment);

}  // namespace makerUi
}  // namespace zmk
