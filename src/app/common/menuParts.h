// What every menu screen asks of the scene: finding screens, overlays and the server client by
// name, setting the parts below a screen's object, and the few words said through the dialog,
// the speech window, the cover and the toast. The menus' own modules add what only they need.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/scene/object.h"

namespace zmk {

class apiController;

namespace menuUi {

// A screen or overlay by its object name: below the menu canvas, or anywhere in the scene.
engine::Object* named(engine::Scene& scene, std::string_view name);
template <class T>
T* component(engine::Scene& scene, std::string_view name) {
  engine::Object* o = named(scene, name);
  return o ? o->get<T>() : nullptr;
}
apiController* api(engine::Scene& scene);

// The component on the part at path below root (root itself for ""), or null.
template <class T>
T* at(engine::Object& root, std::string_view path) {
  engine::Object* o = path.empty() ? &root : root.find(path);
  return o ? o->get<T>() : nullptr;
}

// Parts below a screen's object; each does nothing when the part is missing.
void setActive(engine::Object& root, std::string_view path, bool on);
void tint(engine::Object& root, std::string_view path, glm::vec4 colour);
void setInteractable(engine::Object& root, std::string_view path, bool on);
void bindClick(engine::Object& root, std::string_view path, std::function<void()> click);
// The same for a press whose work outlives the press (a list loaded under the connecting
// sheet, a window opened): it is dropped while a screen slides or the cover is up, since a
// screen sliding out would be gone before the work ends, and the sheet would stay.
void bindSteadyClick(engine::Object& root, std::string_view path, std::function<void()> click);

// The overlays. Without the overlay the question is not asked and the text not shown; a
// text's closing callback then runs at once, and so does the connecting sheet's.
void ask(engine::Scene& scene, const std::string& text, std::function<void(bool)> answer);
void say(engine::Scene& scene, const std::string& text, std::function<void()> closed = {});
void connecting(engine::Scene& scene, std::function<void()> then);
void stopConnecting(engine::Scene& scene);
void toast(engine::Scene& scene, const std::string& text, float seconds = 2.1f);

}  // namespace menuUi
}  // namespace zmk
