// Setting the parts below one of the play's screens by their paths; each does nothing when
// the part is missing.
#pragma once
#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/ui/graphics.h"

namespace zmk::playUi {

// The text of the part, or of the first text below it.
inline void setText(engine::Object* root, std::string_view path, const std::string& text) {
  if (engine::Object* o = root ? root->find(path) : nullptr)
    if (auto* t = o->getInChildren<engine::ui::Text>(true)) t->text = text;
}
inline void setText(engine::Object& root, std::string_view path, const std::string& text) {
  setText(&root, path, text);
}

inline void show(engine::Object* root, std::string_view path, bool on) {
  if (engine::Object* o = root ? root->find(path) : nullptr) o->setActive(on);
}
inline void show(engine::Object& root, std::string_view path, bool on) { show(&root, path, on); }

}  // namespace zmk::playUi
