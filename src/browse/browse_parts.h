// What the play side's screens share: setting texts, tints and activity of their parts,
// binding buttons, sizing and placing rectangles, and the overlays they speak through.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/painter.h"
#include "engine/scene/object.h"

namespace zmk {

class apiController;

namespace browseUi {

// A screen or overlay by its object name: below the menu canvas, or anywhere in the scene.
engine::Object* named(engine::Scene& scene, std::string_view name);
template <class T>
T* component(engine::Scene& scene, std::string_view name) {
  engine::Object* o = named(scene, name);
  return o ? o->get<T>() : nullptr;
}
apiController* api(engine::Scene& scene);

// Parts below a screen's object; each does nothing when the part is missing.
void setText(engine::Object& root, std::string_view path, const std::string& text);
void setActive(engine::Object& root, std::string_view path, bool on);
void tint(engine::Object& root, std::string_view path, glm::vec4 colour);
void setAlpha(engine::Object& root, std::string_view path, float alpha);
void setInteractable(engine::Object& root, std::string_view path, bool on);
void bindClick(engine::Object& root, std::string_view path, std::function<void()> click);
void setSize(engine::Object& root, std::string_view path, glm::vec2 size);
glm::vec2 sizeOf(engine::Object& root, std::string_view path);
void place(engine::Object& root, std::string_view path, glm::vec2 anchored);
// Shows a picture in an image part; false (the part unchanged) without a picture.
bool showPicture(engine::Object& root, std::string_view path, const engine::TexturePtr& picture);
// A PNG file as a picture; none when it is missing, too large or not a PNG.
engine::TexturePtr loadPicture(engine::Scene& scene, const std::string& path);

// The overlays. Without the overlay the question is not asked and the text not shown.
void ask(engine::Scene& scene, const std::string& text, std::function<void(bool)> answer);
void say(engine::Scene& scene, const std::string& text, std::function<void()> closed = {});
void connecting(engine::Scene& scene, std::function<void()> then);
void stopConnecting(engine::Scene& scene);
void uncover(engine::Scene& scene, float seconds, std::function<void()> then = {});
void toast(engine::Scene& scene, const std::string& text, float seconds = 2.1f);

// The menu input context: the button that keys and pad stand on, and the cursor over it.
void select(engine::Scene& scene, engine::Object* button);
void hideCursor(engine::Scene& scene);
void link(engine::Object* button, engine::Object* up, engine::Object* down, engine::Object* left,
          engine::Object* right);

}  // namespace browseUi
}  // namespace zmk
