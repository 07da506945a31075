// Pictures of map parts for the palette and the editor's panels, drawn from the parts' own
// templates with the shared look, so that a picture always matches what the map shows.
#pragma once
#include <string>

#include "engine/render/painter.h"

namespace engine {
class Object;
class Renderer;
class Scene;
}  // namespace engine

namespace zmk {

class partPictures {
public:
  // The renderer the pictures are drawn with, set by the launch. Without one there are no
  // pictures and every image is left empty.
  static inline engine::Renderer* renderer = nullptr;
  static constexpr int size = 128;  // pixels a side

  // The picture of part `id` in colour variant `colour` (terrain parts have one look), drawn
  // once and kept; null for a part the catalogue does not know or a template that draws
  // nothing. Draws outside the frame's own drawing only.
  static engine::TexturePtr get(engine::Scene& scene, int id, int colour);
  // Puts that picture on the image of an element; an unknown part empties it.
  static void show(engine::Object* image, engine::Scene& scene, int id, int colour);
  // The template a part's picture is drawn from: "mapchips/m…" or the event's own.
  static std::string templateOf(int id, int colour);
  // The board's light, warm, from the front left and above, as a child of `parent` (or at
  // the root): the editor's board and the pictures of its parts are lit by it alike.
  static engine::Object& addBoardLight(engine::Scene& scene, engine::Object* parent);
};

}  // namespace zmk
