#include "browse/itemPictures.h"

#include <map>

#include <glm/geometric.hpp>

#include "app/common/studio.h"
#include "editor/partPictures.h"

namespace zmk {
namespace {

// Far from everything, and from the front, a little from above and from the side, so that a
// blade shows its edge.
const studio itemStudio{
    {0.f, -900.f, 0.f}, glm::normalize(glm::vec3(-0.35f, -0.45f, -1.f)), "itemStudio", itemPictures::size};

std::map<std::string, engine::TexturePtr>& cache() {
  static std::map<std::string, engine::TexturePtr> pictures;
  return pictures;
}

}  // namespace

engine::TexturePtr itemPictures::get(engine::Scene& scene, const std::string& path) {
  if (auto found = cache().find(path); found != cache().end()) return found->second;
  // The launch hands the one renderer to the editor's pictures; these use the same.
  engine::Renderer* renderer = partPictures::renderer;
  if (!renderer) return nullptr;
  auto texture = itemStudio.take(*renderer, scene, path);
  if (!texture) return nullptr;
  cache().emplace(path, *texture);
  return *texture;
}

}  // namespace zmk
