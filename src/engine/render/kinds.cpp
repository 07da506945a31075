/*
 * Turns elements of the content notation into functions that add drawing components to objects.
 * Each reader takes the attributes once, reports faults at the element, and returns a closure
 * holding the parsed values by copy, so the element is not needed when an object is built.
 * Defaults mostly come from a default-constructed component. Model elements are also checked
 * against their files, through caches shared by the whole process and guarded by one mutex.
 * registerRenderKinds ties the readers to their element names and has to run before content using
 * them is read.
 */
#include "engine/render/kinds.h"

#include <mutex>

#include "engine/content/kinds.h"
#include "engine/render/components.h"
#include "engine/render/model.h"
#include "engine/system/files.h"

namespace engine {

namespace {

using content::Build;
using content::Element;

// Checks that a model file exists and builds; returns the fault, or "".
std::string checkModel(const std::string& root, const std::string& name) {
  // Guards both static maps below and is held while files are read and models built, so checks
  // from several threads run one at a time.
  static std::mutex lock;
  static std::map<std::string, std::optional<Palette>> palettes;
  std::lock_guard guard(lock);
  // The palette of a root is read on the first call only. A failure is kept as an empty entry: the
  // first caller gets the detailed error, later ones the short message below, and the file is not
  // tried again.
  auto [it, added] = palettes.try_emplace(root);
  std::string error;
  if (added) {
    if (auto text = files::readText(root + "/palette", 1 << 20))
      it->second = Palette::parse(*text, root + "/palette", error);
    else
      error = "no palette in " + root;
    if (!it->second) return error;
  }
  if (!it->second) return "the palette is faulty";
  // The name becomes part of a path, so it must stay under the models folder: "trees/oak" passes,
  // "../oak" and "/oak" do not.
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/')
    return fmt::format("\"{}\" is not a model name", name);
  std::string path = root + "/models/" + name + ".model";
  // Read on every call, even for a model already checked, since the cache compares the whole text
  // to notice an edited file.
  auto text = files::readText(path, 1 << 20);
  if (!text) return fmt::format("no model \"{}\" ({})", name, path);
  // Many templates use one model: it is built once for each text it has.
  static std::map<std::string, std::pair<std::string, std::string>> checked;  // path: text, fault
  // A hit returns the stored fault as well, so each element using a faulty model reports it
  // without another build.
  if (auto seen = checked.find(path); seen != checked.end() && seen->second.first == *text) return seen->second.second;
  // Only success or failure matters here; the built mesh is dropped.
  std::string fault = buildModel(*text, path, *it->second, error) ? "" : error;
  checked[path] = {*text, fault};
  return fault;
}

Build model(Element& e) {
  std::string use = e.required("use");
  Color tint = e.color("tint", Color(1.f));
  float alpha = e.number("alpha", 1.f);
  float emission = e.number("emission", 1.f);
  bool shadows = e.flag("shadows", true);
  bool water = e.flag("water", false);
  Vec2 scroll = e.vec2("scroll", Vec2(0.f));
  if (!use.empty())
    if (std::string fault = checkModel(e.contentRoot(), use); !fault.empty()) e.error(fault);
  // Returned even after a fault was reported, so reading can go on to the next element.
  return [=](Object& o) {
    Model& m = o.add<Model>(use);
    m.tint = tint, m.alpha = alpha, m.emission = emission, m.castShadows = shadows, m.water = water, m.scroll = scroll;
  };
}

Build light(Element& e) {
  // Read only for its defaults: changing them in the component changes what an element without
  // these attributes gives.
  Light l;
  Color colour = e.color("colour", l.colour);
  float intensity = e.number("intensity", l.intensity);
  Color sky = e.color("sky", l.sky), ground = e.color("ground", l.ground);
  bool shadows = e.flag("shadows", l.shadows);
  float strength = e.number("strength", l.shadowStrength);
  return [=](Object& o) {
    Light& x = o.add<Light>();
    x.colour = colour, x.intensity = intensity, x.sky = sky, x.ground = ground, x.shadows = shadows,
    x.shadowStrength = strength;
  };
}

Build camera(Element& e) {
  Camera c;
  auto projection = e.choice<Camera::Projection>(
      "projection",
      {{"orthographic", Camera::Projection::orthographic}, {"perspective", Camera::Projection::perspective}},
      c.projection);
  float size = e.number("size", c.orthographicSize);
  float fov = e.number("fov", c.fieldOfView);
  float nearClip = e.number("near", c.nearClip), farClip = e.number("far", c.farClip);
  int depth = e.integer("depth", c.depth);
  ClearMode clear = e.choice<ClearMode>(
      "clear", {{"colour", ClearMode::colour}, {"depth", ClearMode::depth}, {"nothing", ClearMode::nothing}}, c.clear);
  Color background = e.color("background", c.clearColour);
  // The layers it sees, by number; all when not given.
  uint32_t mask = ~0u;
  if (e.has("layers")) {
    // A given list replaces the full mask. Layers 0 and 3 give 1 | 8 = 9.
    mask = 0;
    for (const std::string& word : e.words("layers")) {
      // At most two digits reach stoi, so it cannot throw on a stray word or an overflow. "32"
      // gets through here and fails the range test below.
      bool digits = !word.empty() && word.size() < 3 && word.find_first_not_of("0123456789") == std::string::npos;
      int layer = digits ? std::stoi(word) : -1;
      if (layer < 0 || layer > 31)
        e.error(fmt::format("\"{}\" is not a layer from 0 to 31", word));
      else
        mask |= 1u << layer;
    }
  }
  Vec2 target = e.vec2("target", Vec2(0.f));  // a render target of that many pixels
  // Both sides zero, the default, passes unchecked. One zero side, as in 0 by 256, is an error.
  if (target != Vec2(0.f) && (target.x < 1 || target.y < 1 || target.x > 8192 || target.y > 8192))
    e.error("a target is 1 to 8192 pixels on a side");
  return [=](Object& o) {
    Camera& x = o.add<Camera>();
    x.projection = projection, x.orthographicSize = size, x.fieldOfView = fov, x.nearClip = nearClip,
    x.farClip = farClip, x.depth = depth, x.clear = clear, x.clearColour = background, x.layerMask = mask;
    // Fractions are cut off, so 640.5 becomes 640.
    x.targetSize = glm::ivec2(target);
  };
}

Build line(Element& e) {
  LineRenderer l;
  Vec2 width = e.vec2("width", Vec2(l.startWidth, l.endWidth));
  Color colour = e.color("colour", l.colour);
  bool world = e.flag("world", true);
  std::vector<Vec3> points;
  // "x y z, x y z, …"
  if (auto text = e.text("points")) {
    std::string all = *text;
    size_t start = 0;
    // `<=` lets a trailing comma be noticed: "1 2 3," leaves start at 6, the text's size, and the
    // empty part there is reported as a bad point.
    while (start <= all.size()) {
      size_t comma = all.find(',', start);
      std::string part = all.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      Vec3 p;
      if (std::sscanf(part.c_str(), "%f %f %f", &p.x, &p.y, &p.z) == 3)
        points.push_back(p);
      else
        e.error(fmt::format("\"{}\" is not a point x y z", part));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  return [=](Object& o) {
    LineRenderer& x = o.add<LineRenderer>();
    // The points are copied rather than moved, because one closure can build many objects.
    x.points = points, x.startWidth = width.x, x.endWidth = width.y, x.colour = colour, x.worldSpace = world;
  };
}

Build particles(Element& e) {
  Particles p;
  float rate = e.number("rate", p.rate), duration = e.number("duration", p.duration);
  float lifetime = e.number("lifetime", p.lifetime), speed = e.number("speed", p.speed);
  float spread = e.number("spread", p.spread);
  Vec3 gravity = e.vec3("gravity", p.gravity);
  // One pair sets both ends of a particle's life: x is the start size, y the end size.
  Vec2 size = e.vec2("size", Vec2(p.startSize, p.endSize));
  Color from = e.color("colour", p.startColour), to = e.color("endColour", p.endColour);
  bool play = e.flag("play", p.playOnStart);
  int burst = e.integer("burst", 0);
  int most = e.integer("max", int(p.maxParticles));
  if (most < 1 || most > 10000) e.error("max is 1 to 10000 particles");
  return [=](Object& o) {
    Particles& x = o.add<Particles>();
    x.rate = rate, x.duration = duration, x.lifetime = lifetime, x.speed = speed, x.spread = spread,
    x.gravity = gravity;
    x.startSize = size.x, x.endSize = size.y, x.startColour = from, x.endColour = to, x.playOnStart = play;
    // An out-of-range value was reported but still arrives here. Clamping before the cast turns -5
    // into 1, where a bare cast to size_t would give a huge count.
    x.maxParticles = size_t(std::clamp(most, 1, 10000));
    x.burstOnStart = burst;
  };
}

Build outline(Element& e) {
  // The defaults are written here, not taken from the component as in the other readers.
  Color colour = e.color("colour", Color(1.f, 1.f, 0.f, 1.f));
  float width = e.number("width", 3.f);
  return [=](Object& o) { o.add<Outline>(colour, width); };
}

}  // namespace

// The strings are the element names that content files use, so renaming one breaks the content
// written with it.
void registerRenderKinds(content::Kinds& kinds) {
  kinds.add("model", model);
  kinds.add("light", light);
  kinds.add("camera", camera);
  kinds.add("line", line);
  kinds.add("particles", particles);
  kinds.add("outline", outline);
}

}  // namespace engine
