// The stage the shop, the equipment panel and the bank take a character's picture on: a hero
// spot and a camera of their own, on a layer that only that camera sees, so that nothing of
// the menus or a play shows in the picture and the stage shows nowhere else.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/render/painter.h"
#include "engine/scene/object.h"
#include "play/control/jobLibrary.h"

namespace zmk {

// The template of character body n.
std::string bodyTemplate(int n);
// Puts a taken picture into the image at `path` under `card`; an image without a picture is
// see-through rather than a white box.
void showTexture(engine::Object& card, std::string_view path, const engine::TexturePtr& texture);
// The values of body n from its template; none when this build has no such body.
std::optional<bodyValues> bodyOf(engine::Scene& scene, int n);

class heroStage {
public:
  static constexpr int layer = 29;
  static constexpr const char* templatePath = "account/heroview";

  // Makes the stage "heroView" at a world position; false when its template is missing.
  bool create(engine::Scene& scene, engine::Vec3 at);
  void destroy();
  bool exists() const { return stage_.get() != nullptr; }

  // The body without sword or shield, turned a little to the side, at its own picture size
  // and height. Null without a stage, a renderer or the body's template.
  engine::TexturePtr picture(const bodyValues& body);
  // Sword n or shield n (0 to 11), held up to the camera: drawn once and kept while the stage
  // stands. Null without a stage, a renderer or the piece's template.
  engine::TexturePtr swordPicture(int n);
  engine::TexturePtr shieldPicture(int n);

private:
  engine::TexturePtr piece(const std::string& path, engine::Vec3 at, engine::Vec3 euler, float scale);
  engine::TexturePtr shoot(engine::Object& model);

  engine::Handle<engine::Object> stage_;
  std::map<std::string, engine::TexturePtr> kept_;
};

}  // namespace zmk
