// Models as text: a palette of named colours and a list of primitives, turned into a
// flat-shaded triangle mesh with darkened creases.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

// One corner of a triangle. Faces share no vertices, so each carries its face's normal.
// `shell` is the direction the outline pushes this corner out; corners at one place share
// it, so the pushed shell has no cracks. colour.a is 255 on glowing parts.
struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec3 shell;
  glm::u8vec4 colour;
};

// A triangle list and its bounds.
struct MeshData {
  std::vector<MeshVertex> vertices;
  glm::vec3 min{0.f}, max{0.f};
};

// Named colours, shared by every model: one "name #rrggbb" a line.
class Palette {
public:
  // Nothing on a malformed line; error is "file:line: what".
  static std::optional<Palette> parse(std::string_view text, std::string_view file, std::string& error);
  const glm::u8vec3* find(std::string_view name) const;
  size_t size() const { return colours_.size(); }

private:
  std::unordered_map<std::string, glm::u8vec3> colours_;
};

// How finely a model is built: fully, or coarsely for its shadow (no bevels, at most six
// sides, no tiny parts), which casts nearly the same soft shadow at a fraction of the cost.
enum class Detail { full, shadow };

// Builds the mesh a model file describes (notation in docs/models.md). Nothing on an
// unknown primitive, key or colour, a missing or absurd number; error is "file:line: what".
std::optional<MeshData> buildModel(std::string_view text, std::string_view file, const Palette& palette,
                                   std::string& error, Detail detail = Detail::full);

// The sides of a floor tile, as bits of a mask.
namespace tileSide {
constexpr unsigned plusX = 1, minusX = 2, plusZ = 4, minusZ = 8, all = 15;
}

// A floor tile less the faces that no camera above the floor can see when the sides in
// `closedSides` abut tiles of the same model edge to edge: the faces turned straight down, and
// those below its rim (the lowest top of its four side walls) that face no open side and no
// corner, nor, with any side open, up. The bounds stay the tile's own. With no side closed, or
// for a mesh that is not such a tile (one without an upright wall on each side of its bounds,
// or whose top leaves part of its footprint open below the rim), the mesh comes back whole.
MeshData withoutHiddenFaces(const MeshData& tile, unsigned closedSides);

}  // namespace engine
