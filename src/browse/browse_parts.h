// What the play side's screens share, besides the menus' common parts: texts cut to fit,
// fading, sizing and placing rectangles, pictures, the cover, and the keys' and pad's cursor.
#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "engine/render/painter.h"
#include "engine/scene/object.h"
#include "app/common/menuParts.h"

namespace zmk {
namespace browseUi {

// The menus' common parts answer under this name too.
using namespace menuUi;

// Parts below a screen's object; each does nothing when the part is missing. A one-line text
// that would not fit even at its smallest size is cut and ended with an ellipsis.
void setText(engine::Object& root, std::string_view path, const std::string& text);
void setAlpha(engine::Object& root, std::string_view path, float alpha);
void setSize(engine::Object& root, std::string_view path, glm::vec2 size);
glm::vec2 sizeOf(engine::Object& root, std::string_view path);
void place(engine::Object& root, std::string_view path, glm::vec2 anchored);
// Shows a picture in an image part; false (the part unchanged) without a picture.
bool showPicture(engine::Object& root, std::string_view path, const engine::TexturePtr& picture);
// A PNG file as a picture; none when it is missing, too large or not a PNG.
engine::TexturePtr loadPicture(engine::Scene& scene, const std::string& path);

// The cover lifts over seconds; then runs at once when there is no cover.
void uncover(engine::Scene& scene, float seconds, std::function<void()> then = {});

// The menu input context: the button that keys and pad stand on, and the cursor over it.
void select(engine::Scene& scene, engine::Object* button);
void hideCursor(engine::Scene& scene);
void link(engine::Object* button, engine::Object* up, engine::Object* down, engine::Object* left,
          engine::Object* right);

}  // namespace browseUi
}  // namespace zmk
