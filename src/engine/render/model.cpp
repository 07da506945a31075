#include "engine/render/model.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/core.h>
#include <glm/gtc/quaternion.hpp>

namespace engine {

namespace {

constexpr float maxNumber = 100.f;
constexpr size_t maxPrimitives = 512;
// How much darker the bevels, the corners and the lowest parts are than the faces.
constexpr float bevelShade = 0.8f;
constexpr float cornerShade = 0.68f;
constexpr float baseShade = 0.86f;
constexpr float baseShadeHeight = 0.5f;

std::vector<std::string_view> words(std::string_view line) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
    size_t j = i;
    while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
    if (j > i) out.push_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

std::string_view stripComment(std::string_view line) {
  size_t hash = line.find('#');
  return hash == std::string_view::npos ? line : line.substr(0, hash);
}

template <class F>
void forEachLine(std::string_view text, F&& f) {
  int number = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!f(++number, line)) return;
  }
}

std::optional<float> number(std::string_view word) {
  float v = 0.f;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc{} || end != word.data() + word.size() || !std::isfinite(v) || std::fabs(v) > maxNumber)
    return std::nullopt;
  return v;
}

// One primitive as read from its line.
struct Primitive {
  std::string_view kind;
  glm::vec3 at{0.f}, rotate{0.f}, size{1.f};
  float radius = 0.5f, height = 1.f, top = -1.f, tube = 0.15f, bevel = 0.f, shade = 1.f;
  int sides = 12;
  bool glow = false;
  glm::u8vec3 colour{255};
};

// Collects the triangles of one primitive in its own space, each turned to face away
// from the primitive's inside.
class Builder {
public:
  explicit Builder(glm::vec3 colour, bool glow) : colour_(colour), glow_(glow) {}

  // `inside` is a point the triangle must face away from.
  void triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, float shade, glm::vec3 inside, glm::vec3 shellCentre) {
    glm::vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    if (len < 1e-9f) return;
    n /= len;
    if (glm::dot(n, (a + b + c) / 3.f - inside) < 0.f) {
      std::swap(b, c);
      n = -n;
    }
    glm::u8vec4 col(glm::clamp(colour_ * shade, 0.f, 255.f), glow_ ? 255 : 0);
    for (glm::vec3 p : {a, b, c}) {
      glm::vec3 s = p - shellCentre;
      float sl = glm::length(s);
      out.push_back({p, n, sl > 1e-6f ? s / sl : n, col});
    }
  }
  void quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, float shade, glm::vec3 inside = glm::vec3(0.f)) {
    triangle(a, b, c, shade, inside, glm::vec3(0.f));
    triangle(a, c, d, shade, inside, glm::vec3(0.f));
  }

  std::vector<MeshVertex> out;

private:
  glm::vec3 colour_;
  bool glow_;
};

void box(Builder& b, glm::vec3 size, float bevel) {
  glm::vec3 h = size * 0.5f;
  bevel = std::min({bevel, h.x * 0.9f, h.y * 0.9f, h.z * 0.9f});
  glm::vec3 in = h - glm::vec3(bevel);
  auto corner = [&](int axis, float onAxis, int a2, float s2, int a3, float s3, const glm::vec3& ext2) {
    glm::vec3 p;
    p[axis] = onAxis;
    p[a2] = s2 * ext2[a2];
    p[a3] = s3 * ext2[a3];
    return p;
  };
  for (int axis = 0; axis < 3; ++axis) {
    int a2 = (axis + 1) % 3, a3 = (axis + 2) % 3;
    for (float s : {-1.f, 1.f}) {
      float o = s * h[axis];
      b.quad(corner(axis, o, a2, -1, a3, -1, in), corner(axis, o, a2, 1, a3, -1, in), corner(axis, o, a2, 1, a3, 1, in),
             corner(axis, o, a2, -1, a3, 1, in), 1.f);
    }
  }
  if (bevel <= 0.f) return;
  // The twelve edge strips, between the faces of axes a and c along the third axis.
  for (int a = 0; a < 3; ++a) {
    int c = (a + 1) % 3, along = (a + 2) % 3;
    for (float sa : {-1.f, 1.f})
      for (float sc : {-1.f, 1.f}) {
        auto point = [&](bool onA, float sAlong) {
          glm::vec3 p;
          p[a] = sa * (onA ? h[a] : in[a]);
          p[c] = sc * (onA ? in[c] : h[c]);
          p[along] = sAlong * in[along];
          return p;
        };
        b.quad(point(true, -1), point(true, 1), point(false, 1), point(false, -1), bevelShade);
      }
  }
  for (float sx : {-1.f, 1.f})
    for (float sy : {-1.f, 1.f})
      for (float sz : {-1.f, 1.f}) {
        glm::vec3 s(sx, sy, sz);
        b.triangle(s * glm::vec3(h.x, in.y, in.z), s * glm::vec3(in.x, h.y, in.z), s * glm::vec3(in.x, in.y, h.z),
                   cornerShade, glm::vec3(0.f), glm::vec3(0.f));
      }
}

// A solid of revolution about Y through rings (height, radius, shade of the band below it),
// closed by flat caps where an end ring has a radius.
struct Ring {
  float y, radius, shade;
};

void lathe(Builder& b, const std::vector<Ring>& rings, int sides, glm::vec3 inside, glm::vec3 scale = glm::vec3(1.f)) {
  auto at = [&](const Ring& r, int i) {
    float a = 2.f * float(M_PI) * float(i) / float(sides);
    return glm::vec3(std::cos(a) * r.radius, r.y, std::sin(a) * r.radius) * scale;
  };
  for (size_t k = 1; k < rings.size(); ++k)
    for (int i = 0; i < sides; ++i)
      b.quad(at(rings[k - 1], i), at(rings[k - 1], i + 1), at(rings[k], i + 1), at(rings[k], i), rings[k].shade,
             inside);
  for (const Ring* end : {&rings.front(), &rings.back()}) {
    if (end->radius <= 0.f) continue;
    glm::vec3 centre = glm::vec3(0.f, end->y, 0.f) * scale;
    for (int i = 0; i < sides; ++i) b.triangle(centre, at(*end, i), at(*end, i + 1), 1.f, inside, glm::vec3(0.f));
  }
}

void cylinder(Builder& b, float bottom, float top, float height, float bevel, int sides) {
  float y0 = -height * 0.5f, y1 = height * 0.5f;
  bevel = std::min({bevel, height * 0.45f, bottom * 0.9f});
  std::vector<Ring> rings;
  if (bevel > 0.f) {
    rings.push_back({y0, bottom - bevel, 1.f});
    rings.push_back({y0 + bevel, bottom, bevelShade});
  } else {
    rings.push_back({y0, bottom, 1.f});
  }
  if (bevel > 0.f && top > bevel) {
    rings.push_back({y1 - bevel, top, 1.f});
    rings.push_back({y1, top - bevel, bevelShade});
  } else {
    rings.push_back({y1, top, 1.f});
  }
  lathe(b, rings, sides, glm::vec3(0.f));
}

void sphere(Builder& b, glm::vec3 size, int sides) {
  int bands = std::max(2, sides / 2);
  std::vector<Ring> rings;
  for (int k = 0; k <= bands; ++k) {
    float a = float(M_PI) * float(k) / float(bands);
    rings.push_back({-std::cos(a) * 0.5f, std::sin(a) * 0.5f, 1.f});
  }
  rings.front().radius = rings.back().radius = 0.f;
  lathe(b, rings, sides, glm::vec3(0.f), size);
}

void wedge(Builder& b, glm::vec3 size) {
  glm::vec3 h = size * 0.5f;
  // High at the back (-z), down to the floor at the front (+z).
  glm::vec3 inside(0.f, -h.y / 3.f, -h.z / 3.f);
  glm::vec3 bl(-h.x, -h.y, -h.z), br(h.x, -h.y, -h.z), fl(-h.x, -h.y, h.z), fr(h.x, -h.y, h.z);
  glm::vec3 tl(-h.x, h.y, -h.z), tr(h.x, h.y, -h.z);
  b.quad(bl, br, fr, fl, 1.f, inside);
  b.quad(bl, br, tr, tl, 1.f, inside);
  b.quad(tl, tr, fr, fl, 1.f, inside);
  b.triangle(bl, tl, fl, 1.f, inside, glm::vec3(0.f));
  b.triangle(br, tr, fr, 1.f, inside, glm::vec3(0.f));
}

void torus(Builder& b, float radius, float tube, int sides) {
  int around = std::max(3, sides / 2);
  auto at = [&](int i, int j) {
    float a = 2.f * float(M_PI) * float(i) / float(sides), t = 2.f * float(M_PI) * float(j) / float(around);
    float r = radius + std::cos(t) * tube;
    return glm::vec3(std::cos(a) * r, std::sin(t) * tube, std::sin(a) * r);
  };
  for (int i = 0; i < sides; ++i) {
    float mid = 2.f * float(M_PI) * (float(i) + 0.5f) / float(sides);
    glm::vec3 centre(std::cos(mid) * radius, 0.f, std::sin(mid) * radius);
    for (int j = 0; j < around; ++j) {
      glm::vec3 p[4] = {at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)};
      b.triangle(p[0], p[1], p[2], 1.f, centre, centre);
      b.triangle(p[0], p[2], p[3], 1.f, centre, centre);
    }
  }
}

// Reads "key value…" pairs of one primitive line. Returns an error text or "".
std::string readPrimitive(const std::vector<std::string_view>& w, const Palette& palette, Primitive& p) {
  static const std::vector<std::string_view> kinds = {"box", "wedge", "cylinder", "cone", "sphere", "torus"};
  if (std::find(kinds.begin(), kinds.end(), w[0]) == kinds.end()) return fmt::format("unknown primitive '{}'", w[0]);
  p.kind = w[0];
  bool hasColour = false;
  for (size_t i = 1; i < w.size();) {
    std::string_view key = w[i++];
    auto take = [&](int count, float* out) -> std::string {
      for (int k = 0; k < count; ++k, ++i) {
        if (i >= w.size()) return fmt::format("'{}' needs {} number{}", key, count, count > 1 ? "s" : "");
        auto v = number(w[i]);
        if (!v) return fmt::format("'{}' is not a number from -{} to {}", w[i], maxNumber, maxNumber);
        out[k] = *v;
      }
      return {};
    };
    std::string error;
    if (key == "at")
      error = take(3, &p.at.x);
    else if (key == "rotate")
      error = take(3, &p.rotate.x);
    else if (key == "size")
      error = take(3, &p.size.x);
    else if (key == "radius")
      error = take(1, &p.radius);
    else if (key == "height")
      error = take(1, &p.height);
    else if (key == "top")
      error = take(1, &p.top);
    else if (key == "tube")
      error = take(1, &p.tube);
    else if (key == "bevel")
      error = take(1, &p.bevel);
    else if (key == "shade")
      error = take(1, &p.shade);
    else if (key == "sides") {
      float s = 0.f;
      error = take(1, &s);
      if (error.empty() && (s < 3.f || s > 48.f || s != std::floor(s)))
        error = "'sides' is a whole number from 3 to 48";
      p.sides = int(s);
    } else if (key == "glow") {
      p.glow = true;
    } else if (key == "colour") {
      if (i >= w.size()) return "'colour' needs a palette name";
      const glm::u8vec3* c = palette.find(w[i]);
      if (!c) return fmt::format("no colour '{}' in the palette", w[i]);
      p.colour = *c;
      hasColour = true;
      ++i;
    } else {
      return fmt::format("unknown key '{}' for {}", key, p.kind);
    }
    if (!error.empty()) return error;
  }
  if (!hasColour) return fmt::format("{} has no colour", p.kind);
  if (p.size.x <= 0 || p.size.y <= 0 || p.size.z <= 0 || p.radius <= 0 || p.height <= 0 || p.tube <= 0 || p.bevel < 0 ||
      p.shade < 0)
    return "sizes must be above zero";
  return {};
}

void generate(const Primitive& p, Builder& b) {
  if (p.kind == "box")
    box(b, p.size, p.bevel);
  else if (p.kind == "wedge")
    wedge(b, p.size);
  else if (p.kind == "cylinder")
    cylinder(b, p.radius, p.top < 0 ? p.radius : p.top, p.height, p.bevel, p.sides);
  else if (p.kind == "cone")
    cylinder(b, p.radius, std::max(p.top, 0.f), p.height, p.bevel, p.sides);
  else if (p.kind == "sphere")
    sphere(b, p.size * (p.radius * 2.f), p.sides);
  else if (p.kind == "torus")
    torus(b, p.radius, p.tube, p.sides);
}

glm::quat eulerZXY(glm::vec3 degrees) {
  glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Drops the faces on the model's underside, which rest on the ground and are never seen,
// and darkens the lowest parts a little, where light reaches least.
void finish(MeshData& mesh) {
  std::vector<MeshVertex> kept;
  kept.reserve(mesh.vertices.size());
  float floorY = mesh.min.y + 1e-4f;
  for (size_t t = 0; t + 2 < mesh.vertices.size(); t += 3) {
    const MeshVertex* v = &mesh.vertices[t];
    bool underside =
        v[0].normal.y < -0.999f && v[0].position.y < floorY && v[1].position.y < floorY && v[2].position.y < floorY;
    if (underside) continue;
    for (int k = 0; k < 3; ++k) {
      MeshVertex m = v[k];
      if (m.colour.a == 0) {
        float lift = glm::clamp((m.position.y - mesh.min.y) / baseShadeHeight, 0.f, 1.f);
        m.colour = glm::u8vec4(glm::vec3(m.colour) * (baseShade + (1.f - baseShade) * lift), 0);
      }
      kept.push_back(m);
    }
  }
  mesh.vertices = std::move(kept);
}

}  // namespace

std::optional<Palette> Palette::parse(std::string_view text, std::string_view file, std::string& error) {
  Palette palette;
  bool ok = true;
  forEachLine(text, [&](int line, std::string_view raw) {
    // A colour starts with '#', so only a line that starts with it, or words after the
    // colour, are a comment.
    auto w = words(raw);
    if (w.empty() || w[0][0] == '#') return true;
    unsigned value = 0;
    bool good = w.size() >= 2 && (w.size() == 2 || w[2][0] == '#') && w[1].size() == 7 && w[1][0] == '#';
    if (good) {
      auto [end, ec] = std::from_chars(w[1].data() + 1, w[1].data() + 7, value, 16);
      good = ec == std::errc{} && end == w[1].data() + 7;
    }
    if (!good) {
      error = fmt::format("{}:{}: expected 'name #rrggbb'", file, line);
      return ok = false;
    }
    palette.colours_[std::string(w[0])] = glm::u8vec3(value >> 16, (value >> 8) & 255, value & 255);
    return true;
  });
  if (!ok) return std::nullopt;
  return palette;
}

const glm::u8vec3* Palette::find(std::string_view name) const {
  auto it = colours_.find(std::string(name));
  return it == colours_.end() ? nullptr : &it->second;
}

namespace {

// A primitive as placed in the model, for telling whether a point lies inside its solid.
struct Placed {
  Primitive p;
  glm::quat rotation;
};

// True when the point is surely inside the solid: the test keeps clear of bevels and
// facets, so a face it drops is one nobody can see.
bool surelyInside(const Placed& s, glm::vec3 world) {
  constexpr float margin = 1e-3f;
  glm::vec3 l = glm::inverse(s.rotation) * (world - s.p.at);
  const Primitive& p = s.p;
  if (p.kind == "box") {
    glm::vec3 h = p.size * 0.5f;
    int nearEdge = 0;
    for (int i = 0; i < 3; ++i) {
      if (std::fabs(l[i]) > h[i] + margin) return false;
      if (std::fabs(l[i]) > h[i] - p.bevel) ++nearEdge;
    }
    return nearEdge <= 1;
  }
  if (p.kind == "cylinder") {
    float top = p.top < 0 ? p.radius : p.top;
    float t = glm::clamp(l.y / p.height + 0.5f, 0.f, 1.f);
    float inscribed = (p.radius + (top - p.radius) * t) * std::cos(float(M_PI) / float(p.sides)) - p.bevel;
    return std::fabs(l.y) <= p.height * 0.5f - p.bevel + margin && glm::length(glm::vec2(l.x, l.z)) <= inscribed;
  }
  if (p.kind == "sphere") return glm::length(l / (p.size * p.radius)) <= 0.8f;
  return false;
}

}  // namespace

std::optional<MeshData> buildModel(std::string_view text, std::string_view file, const Palette& palette,
                                   std::string& error, Detail detail) {
  MeshData mesh;
  std::vector<Placed> placed;
  bool ok = true;
  forEachLine(text, [&](int line, std::string_view raw) {
    auto w = words(stripComment(raw));
    if (w.empty()) return true;
    Primitive p;
    std::string what = readPrimitive(w, palette, p);
    if (what.empty() && placed.size() >= maxPrimitives) what = fmt::format("more than {} primitives", maxPrimitives);
    if (!what.empty()) {
      error = fmt::format("{}:{}: {}", file, line, what);
      return ok = false;
    }
    if (detail == Detail::shadow) {
      float extent = p.kind == "box" || p.kind == "wedge" ? std::max({p.size.x, p.size.y, p.size.z})
                     : p.kind == "sphere"                 ? p.radius * 2.f * std::max({p.size.x, p.size.y, p.size.z})
                                                          : std::max(p.radius * 2.f, p.height);
      if (extent < 0.2f) return true;  // eyes and buttons cast nothing worth drawing
      p.bevel = 0.f;
      p.sides = std::min(p.sides, 6);
    }
    placed.push_back({p, eulerZXY(p.rotate)});
    return true;
  });
  if (!ok) return std::nullopt;
  if (placed.empty()) {
    error = fmt::format("{}: no primitives", file);
    return std::nullopt;
  }
  for (size_t i = 0; i < placed.size(); ++i) {
    const Placed& s = placed[i];
    Builder b(glm::vec3(s.p.colour) * s.p.shade, s.p.glow);
    generate(s.p, b);
    for (size_t t = 0; t + 2 < b.out.size(); t += 3) {
      MeshVertex v[3] = {b.out[t], b.out[t + 1], b.out[t + 2]};
      for (MeshVertex& m : v) {
        m.position = s.rotation * m.position + s.p.at;
        m.normal = s.rotation * m.normal;
        m.shell = s.rotation * m.shell;
      }
      // A face buried inside another primitive is never seen: drop it.
      bool buried = false;
      for (size_t j = 0; j < placed.size() && !buried; ++j)
        buried = j != i && surelyInside(placed[j], v[0].position) && surelyInside(placed[j], v[1].position) &&
                 surelyInside(placed[j], v[2].position);
      if (!buried) mesh.vertices.insert(mesh.vertices.end(), v, v + 3);
    }
  }
  if (mesh.vertices.empty()) {
    error = fmt::format("{}: every face is hidden", file);
    return std::nullopt;
  }
  mesh.min = mesh.max = mesh.vertices.front().position;
  for (const MeshVertex& v : mesh.vertices) {
    mesh.min = glm::min(mesh.min, v.position);
    mesh.max = glm::max(mesh.max, v.position);
  }
  finish(mesh);
  return mesh;
}

namespace {

constexpr float near = 1e-4f;

// A tile's four sides: the way each faces, and its bit in a set of closed sides.
struct Side {
  glm::vec3 outward;
  unsigned bit;
};
const Side sides[4] = {{{1.f, 0.f, 0.f}, tileSide::plusX},
                       {{-1.f, 0.f, 0.f}, tileSide::minusX},
                       {{0.f, 0.f, 1.f}, tileSide::plusZ},
                       {{0.f, 0.f, -1.f}, tileSide::minusZ}};

// The height below which a closed seam hides what the tile has: the lowest of the tops of the
// upright walls that stand on its four edges. Nothing when an edge has no such wall.
std::optional<float> rimOf(const MeshData& tile) {
  constexpr float upright = 0.99f;
  const std::vector<MeshVertex>& v = tile.vertices;
  size_t corners = v.size() / 3 * 3;
  float rim = std::numeric_limits<float>::max();
  for (const Side& side : sides) {
    const glm::vec3 out = side.outward;
    float edge = std::max(glm::dot(out, tile.max), glm::dot(out, tile.min));
    std::optional<float> top;
    for (size_t t = 0; t < corners; t += 3) {
      if (glm::dot(v[t].normal, out) < upright) continue;
      bool onEdge = true;
      for (size_t k = t; k < t + 3; ++k) onEdge = onEdge && glm::dot(v[k].position, out) >= edge - near;
      if (onEdge)
        for (size_t k = t; k < t + 3; ++k) top = std::max(top.value_or(v[k].position.y), v[k].position.y);
    }
    if (!top) return std::nullopt;
    rim = std::min(rim, *top);
  }
  return rim;
}

// Whether the faces turned up cover every point of the tile's footprint at `rim` or above:
// then nothing below that level shows through its top.
bool closedOnTop(const MeshData& tile, float rim) {
  constexpr int samples = 32;
  const std::vector<MeshVertex>& v = tile.vertices;
  for (int i = 0; i < samples; ++i)
    for (int j = 0; j < samples; ++j) {
      float x = glm::mix(tile.min.x, tile.max.x, (float(i) + 0.5f) / samples);
      float z = glm::mix(tile.min.z, tile.max.z, (float(j) + 0.5f) / samples);
      bool covered = false;
      for (size_t t = 0; t + 2 < v.size() && !covered; t += 3) {
        if (v[t].normal.y <= near) continue;
        glm::vec3 a = v[t].position, b = v[t + 1].position, c = v[t + 2].position;
        float d = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::fabs(d) < 1e-12f) continue;
        float u = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / d;
        float w = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / d;
        if (u < -near || w < -near || u + w > 1.f + near) continue;
        covered = a.y + u * (b.y - a.y) + w * (c.y - a.y) >= rim - near;
      }
      if (!covered) return false;
    }
  return true;
}

// Whether the face of three corners at `v` is hidden by the neighbours on `closedSides`, on a
// tile whose rim is at `rim`.
bool hiddenFace(const MeshVertex* v, float rim, unsigned closedSides) {
  constexpr float straightDown = -0.9f;
  const glm::vec3 n = v[0].normal;
  // Only a camera under the floor would see a face turned down.
  if (n.y < straightDown) return true;
  // A face turned up at the rim is part of the top itself.
  float level = n.y > near ? rim - near : rim + near;
  for (int k = 0; k < 3; ++k)
    if (v[k].position.y > level) return false;
  // Below the rim, what an open side lets a camera see stays: the faces turned up or toward
  // it. A face turned to a corner looks into the pit where four tiles' corners meet.
  bool anyOpen = (closedSides & tileSide::all) != tileSide::all;
  if ((anyOpen && n.y > near) || (std::fabs(n.x) > near && std::fabs(n.z) > near)) return false;
  for (const Side& side : sides)
    if (!(closedSides & side.bit) && glm::dot(n, side.outward) > near) return false;
  return true;
}

}  // namespace

MeshData withoutHiddenFaces(const MeshData& tile, unsigned closedSides) {
  if ((closedSides & tileSide::all) == 0) return tile;
  std::optional<float> rim = rimOf(tile);
  if (!rim || !closedOnTop(tile, *rim)) return tile;
  const std::vector<MeshVertex>& v = tile.vertices;
  size_t corners = v.size() / 3 * 3;
  MeshData kept;
  kept.min = tile.min;
  kept.max = tile.max;
  kept.vertices.reserve(corners);
  for (size_t t = 0; t < corners; t += 3)
    if (!hiddenFace(&v[t], *rim, closedSides))
      kept.vertices.insert(kept.vertices.end(), v.begin() + long(t), v.begin() + long(t) + 3);
  return kept;
}

}  // namespace engine
