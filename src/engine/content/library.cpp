/*
 * Reads a content folder's XML into recipes and copies recipes into scenes. A Loader works in two
 * passes: read() parses the files and indexes the template paths they make, then expandAll() turns
 * each indexed path into a Recipe. Includes are resolved through that same index, so an include
 * may name a file that sorts later. Faults gather in one sorted set on the way, and a template
 * whose expansion reported something gets no recipe. Library keeps only the finished recipes;
 * instantiate() creates a recipe's objects first and runs their component builds afterwards.
 */
#include "engine/content/library.h"

#include <charconv>
#include <filesystem>

#include "engine/content/expansion.h"
#include "engine/system/files.h"

namespace engine::content {

namespace {

namespace fs = std::filesystem;

using Parameters = std::map<std::string, std::string, std::less<>>;

// One file of the notation, parsed once and expanded for each variant and include.
struct Source {
  std::string file;  // as problems show it
  std::string path;  // template path, without a variant number
  std::string text;
  pugi::xml_document doc;
  // Offset in text where each line begins, in rising order, so that a line can be found by binary
  // search.
  std::vector<ptrdiff_t> lineStarts;
  int variants = 0;                                                       // 0: the file is one template
  std::map<std::string, std::vector<std::string>, std::less<>> declared;  // per variant, or one for all
};

// Splits at bars and trims each piece, keeping empty ones, so there is one value more than there
// are bars: "red | blue|" gives "red", "blue" and "", and an empty string gives one empty value.
std::vector<std::string> splitValues(std::string_view s) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t bar = s.find('|', start);
    std::string_view part = s.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.front()))) part.remove_prefix(1);
    while (!part.empty() && std::isspace(static_cast<unsigned char>(part.back()))) part.remove_suffix(1);
    out.emplace_back(part);
    if (bar == std::string_view::npos) return out;
    start = bar + 1;
  }
}

class Loader {
public:
  Loader(const Kinds& kinds, std::string root) : kinds_(kinds), root_(std::move(root)) {}

  void read() {
    readFolder("templates", "");
    readFolder("screens", "screens/");
  }

  // Expands every template; those that report nothing go into recipes.
  void expandAll(std::unordered_map<std::string, Recipe>* recipes) {
    for (auto& [path, at] : index_) {
      Recipe r;
      // Reports are counted instead of comparing the size of problems_: the set keeps one copy of
      // equal problems, so a fault met again in a second variant or through an include would not
      // make it grow.
      int before = reported_;
      expand(*at.first, at.second, {}, r, nullptr);
      if (reported_ == before && recipes) recipes->emplace(path, std::move(r));
    }
    // References are gathered while templates expand, so they can be checked only after the loop
    // above.
    for (auto& [where, path] : references_)
      if (!index_.contains(path)) problems_.insert({where.file, where.line, fmt::format("no template \"{}\"", path)});
  }

  std::set<Problem>& problems() { return problems_; }

private:
  void report(const std::string& file, int line, std::string message) {
    ++reported_;
    problems_.insert({file, line, std::move(message)});
  }

  // A missing folder is no problem and adds no templates. For example, screens/ui/menu.xml with
  // the prefix "screens/" gets the path "screens/ui/menu".
  void readFolder(const std::string& sub, const std::string& prefix) {
    fs::path base = fs::path(root_) / sub;
    std::error_code ec;
    if (!fs::is_directory(base, ec)) return;
    std::vector<fs::path> found;
    // Test scenes link folders of the game's content into their own.
    auto options = fs::directory_options::follow_directory_symlink;
    for (auto it = fs::recursive_directory_iterator(base, options, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_regular_file(ec) && it->path().extension() == ".xml") found.push_back(it->path());
    // Directory order is unspecified. Sorting settles which of two files claiming the same path
    // gets it and which one is reported.
    std::sort(found.begin(), found.end());
    for (const fs::path& p : found) {
      // Works on the text of the paths alone, so a file reached through a link keeps its place
      // below base.
      fs::path inside = p.lexically_relative(base);
      std::string relative = fs::path(inside).replace_extension().generic_string();
      readFile(p, (fs::path(root_) / sub / inside).generic_string(), prefix + relative);
    }
  }

  // Parses one file and indexes its paths. Each fault in the file itself returns before the source
  // reaches sources_ and index_, so a file that fails here claims no path.
  void readFile(const fs::path& fsPath, std::string file, std::string path) {
    auto s = std::make_unique<Source>();
    s->file = std::move(file);
    s->path = std::move(path);
    auto text = files::readText(fsPath.string(), 4u << 20);
    if (!text) return report(s->file, 0, "cannot be read (or is over 4 MiB)");
    s->text = std::move(*text);
    s->lineStarts.push_back(0);
    for (size_t i = 0; i < s->text.size(); ++i)
      if (s->text[i] == '\n') s->lineStarts.push_back(static_cast<ptrdiff_t>(i + 1));
    pugi::xml_parse_result ok =
        s->doc.load_buffer(s->text.data(), s->text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!ok) {
      int line = static_cast<int>(std::upper_bound(s->lineStarts.begin(), s->lineStarts.end(), ok.offset) -
                                  s->lineStarts.begin());
      return report(s->file, line, ok.description());
    }
    pugi::xml_node top = s->doc.document_element();
    Expansion x = expansionFor(*s);
    if (std::string_view(top.name()) != "object")
      return report(s->file, x.lineOf(top), fmt::format("a template is an <object>, not <{}>", top.name()));
    if (pugi::xml_attribute v = top.attribute("variants")) {
      s->variants = v.as_int(-1);
      // Writing the number back and comparing it refuses what as_int lets through, such as "3x" or
      // "03".
      if (s->variants < 1 || s->variants > 1000 || std::to_string(s->variants) != v.value())
        return report(s->file, x.lineOf(top), fmt::format("variants=\"{}\" is not a count from 1 to 1000", v.value()));
    }
    if (!readParameters(*s, top)) return;
    // The move leaves s empty, so the reference is taken first. index_ keeps the address of the
    // Source, which stays good while sources_ grows because the vector holds pointers.
    Source& ref = *s;
    sources_.push_back(std::move(s));
    // A box.xml with variants="3" makes box0, box1 and box2; -1 stands for a file without
    // variants.
    if (ref.variants == 0)
      addPath(ref.path, ref, -1, top);
    else
      for (int i = 0; i < ref.variants; ++i) addPath(ref.path + std::to_string(i), ref, i, top);
  }

  bool readParameters(Source& s, pugi::xml_node top) {
    Expansion x = expansionFor(s);
    size_t count = s.variants == 0 ? 1 : static_cast<size_t>(s.variants);
    for (pugi::xml_node p : top.children("parameters"))
      for (pugi::xml_attribute a : p.attributes()) {
        std::vector<std::string> values = splitValues(a.value());
        if (std::string_view(a.name()) == "variant") {
          report(s.file, x.lineOf(p), "$variant is the variant number and cannot be declared");
          return false;
        }
        // expand() indexes these lists by variant, so each must hold one value or exactly count.
        // With three variants "5" and "1|2|3" pass, and "1|2" is refused.
        if (values.size() != 1 && values.size() != count) {
          report(s.file, x.lineOf(p),
                 fmt::format("{} has {} values for {} variants (give one, or one per variant)", a.name(), values.size(),
                             count));
          return false;
        }
        s.declared[a.name()] = std::move(values);
      }
    return true;
  }

  // The first source to claim a path keeps it and the later one is reported. A box.xml with two
  // variants makes box1, so a box1.xml beside it clashes.
  void addPath(const std::string& path, Source& s, int variant, pugi::xml_node top) {
    auto [it, fresh] = index_.emplace(path, std::pair{&s, variant});
    if (!fresh)
      report(s.file, expansionFor(s).lineOf(top),
             fmt::format("template \"{}\" is also made by {}", path, it->second.first->file));
  }

  // The result points into the source and the loader, so it must not outlive either.
  Expansion expansionFor(Source& s) {
    Expansion x;
    x.file = s.file;
    x.root = &root_;
    x.lineStarts = &s.lineStarts;
    x.problems = &problems_;
    x.references = &references_;
    return x;
  }

  // Fills r from the source's root object for one variant, with some parameters given.
  void expand(Source& s, int variant, const Parameters& given, Recipe& r, Element* includedBy) {
    // including_ is the chain of sources being expanded right now. The match is by source and not
    // by path, so a variant that includes another variant of its own file is refused too. At the
    // top level the chain is empty, so includedBy is not null inside this branch.
    if (std::find(including_.begin(), including_.end(), &s) != including_.end()) {
      includedBy->error(fmt::format("\"{}\" includes itself", s.path));
      return;
    }
    Expansion x = expansionFor(s);
    // A file without variants arrives with -1 and sees $variant as 0.
    x.parameters["variant"] = std::to_string(std::max(variant, 0));
    for (auto& [name, values] : s.declared)
      x.parameters[name] = values.size() == 1 ? values[0] : values[static_cast<size_t>(variant)];
    // Written after the declared values so that what an include gives wins over them.
    for (auto& [name, value] : given) x.parameters[name] = value;

    including_.push_back(&s);
    Element top(s.doc.document_element(), x);
    top.markKnown("variants");
    if (!includedBy) {
      // The default name is the last part of the path plus the variant number: "foes/bat" as
      // variant 2 gives "bat2". Without a slash, npos plus 1 wraps to 0 and the whole path is
      // taken.
      std::string_view path = s.path;
      r.name = std::string(path.substr(path.rfind('/') + 1)) + (variant >= 0 ? std::to_string(variant) : "");
    }
    object(top, r, true, includedBy != nullptr);
    // Has to follow object(), which does the reading, and come before the sum below, so that
    // unknown attributes count against the template too.
    top.reportUnknown();
    including_.pop_back();
    reported_ += x.reported;
  }

  // Puts one <object> into r. With included set, the element is the root of an included file
  // merged into an object that already exists: its tags, components and children are added, while
  // its name, layer, active state and transform are passed over.
  void object(Element& e, Recipe& r, bool isRoot, bool included) {
    if (auto name = e.text("name"); name && !included) r.name = *name;
    for (std::string& tag : e.words("tag"))
      if (std::find(r.tags.begin(), r.tags.end(), tag) == r.tags.end()) r.tags.push_back(std::move(tag));
    if (auto layer = e.text("layer"); layer && !included) {
      // from_chars has to use up the whole text, so "12a" is put back to -1. Empty or overflowing
      // text leaves the -1 set here, and the range check reports it.
      int number = -1;
      if (auto named = kinds_.layerNamed(*layer))
        number = *named;
      else if (std::string_view digits = *layer;
               std::from_chars(digits.data(), digits.data() + digits.size(), number).ptr !=
               digits.data() + digits.size())
        number = -1;
      if (number < 0 || number > 31)
        e.error(fmt::format("layer=\"{}\" is neither a layer name nor a number from 0 to 31", *layer));
      else
        r.layer = number;
    }
    if (included) {
      for (std::string_view unused : {"active", "position", "rotation", "scale"}) e.markKnown(unused);
    } else {
      r.active = e.flag("active", true);
      r.local.position = e.vec3("position", Vec3(0.f));
      if (e.has("rotation")) {
        // The file gives degrees. The product turns about z first, then x, then y.
        Vec3 euler = glm::radians(e.vec3("rotation", Vec3(0.f)));
        r.local.rotation = glm::angleAxis(euler.y, Vec3(0, 1, 0)) * glm::angleAxis(euler.x, Vec3(1, 0, 0)) *
                           glm::angleAxis(euler.z, Vec3(0, 0, 1));
      }
      if (e.has("scale")) {
        std::vector<std::string> parts = e.words("scale");
        // scale="2" means 2 on each axis; any other count of words is read as a vector.
        if (parts.size() == 1)
          r.local.scale = Vec3(e.number("scale", 1.f));
        else
          r.local.scale = e.vec3("scale", Vec3(1.f));
      }
    }
    for (const std::string& kind : e.words("components")) {
      const Parse* parse = kinds_.find(kind);
      if (!parse) {
        e.error(fmt::format("unknown component \"{}\"", kind));
        continue;
      }
      // Shares the expansion, so a problem its parser reports counts against this template.
      Element bare(kind, e.line(), e.expansion());
      if (Build b = (*parse)(bare)) r.components.push_back(std::move(b));
    }
    for (Element& c : e.children()) {
      std::string_view name = c.name();
      if (name == "object") {
        r.children.emplace_back();
        r.children.back().name = "object";
        // The recursion adds only below this child, so r.children does not grow and the reference
        // stays good.
        object(c, r.children.back(), false, false);
      } else if (name == "include") {
        include(c, r);
      } else if (name == "parameters") {
        if (!isRoot) c.error("<parameters> belong to the file's first <object>");
        // readParameters() took these values before any expansion, so here they only need to be
        // marked as read.
        for (pugi::xml_attribute a : nodeOf(c).attributes()) c.markKnown(a.name());
      } else if (const Parse* parse = kinds_.find(name)) {
        // A Build stays in the recipe after the Element is gone, so a parser must capture values
        // and not the element. An empty Build is left out because calling it would throw.
        if (Build b = (*parse)(c)) r.components.push_back(std::move(b));
      } else {
        c.error(fmt::format("unknown element <{}>", name));
        for (pugi::xml_attribute a : nodeOf(c).attributes()) c.markKnown(a.name());
        c.children();
        c.body();
      }
    }
  }

  // Expands the named template into the same recipe, so its components land at the place of the
  // include among the others. The path picks one variant: "box2" brings in box.xml as variant 2.
  void include(Element& e, Recipe& into) {
    std::string path = e.required("path");
    if (path.empty()) return;
    auto it = index_.find(path);
    if (it == index_.end()) {
      e.error(fmt::format("no template \"{}\" to include", path));
      for (pugi::xml_attribute a : nodeOf(e).attributes()) e.markKnown(a.name());
      return;
    }
    Source& s = *it->second.first;
    Parameters given;
    for (pugi::xml_attribute a : nodeOf(e).attributes()) {
      std::string_view name = a.name();
      if (name == "path") continue;
      if (!s.declared.contains(name)) continue;  // left unknown: reported after
      // The including file's own parameters are already put into this text, so values pass down
      // through nested includes.
      if (auto v = e.text(name)) given[std::string(name)] = *v;
    }
    expand(s, it->second.second, given, into, &e);
  }

  static pugi::xml_node nodeOf(Element& e) { return e.node(); }

  const Kinds& kinds_;
  std::string root_;
  std::vector<std::unique_ptr<Source>> sources_;
  // Template path to its source and variant number, or -1 for a file without variants.
  std::map<std::string, std::pair<Source*, int>, std::less<>> index_;
  std::set<Problem> problems_;
  std::vector<std::pair<Problem, std::string>> references_;
  std::vector<const Source*> including_;
  // Running total of reports, repeats included.
  int reported_ = 0;
};

// Makes the objects of a recipe, then adds their components parent first.
Object& makeObjects(Scene& scene, const Recipe& r, Object* parent,
                    std::vector<std::pair<const Recipe*, Object*>>& made) {
  Object& o = scene.create(r.name, parent);
  for (const std::string& tag : r.tags) o.addTag(tag);
  o.setLayer(r.layer);
  o.local() = r.local;
  if (!r.active) o.setActive(false);
  made.push_back({&r, &o});
  for (const Recipe& c : r.children) makeObjects(scene, c, &o, made);
  return o;
}

}  // namespace

// The loader and its parsed documents end with this call and only the recipes stay. Problems are
// appended sorted by file, line and message, with repeats dropped.
std::shared_ptr<Library> Library::load(const Kinds& kinds, const std::string& contentFolder,
                                       std::vector<Problem>& problems) {
  auto library = std::make_shared<Library>();
  Loader loader(kinds, contentFolder);
  loader.read();
  loader.expandAll(&library->recipes_);
  problems.insert(problems.end(), loader.problems().begin(), loader.problems().end());
  return library;
}

std::vector<Problem> Library::check(const Kinds& kinds, const std::string& contentFolder) {
  Loader loader(kinds, contentFolder);
  loader.read();
  loader.expandAll(nullptr);
  return {loader.problems().begin(), loader.problems().end()};
}

// Gives null for an unknown path, before the scene is touched.
Object* Library::instantiate(Scene& scene, std::string_view path, Object* parent) {
  const Recipe* r = find(path);
  if (!r) return nullptr;
  std::vector<std::pair<const Recipe*, Object*>> made;
  scene.holdAwake();
  Object& root = makeObjects(scene, *r, parent, made);
  // The whole tree of objects exists by now, so a build can reach its object's children, though
  // their components are added after its own.
  for (auto& [recipe, object] : made)
    for (const Build& b : recipe->components) b(*object);
  scene.releaseAwake();
  return &root;
}

bool Library::has(std::string_view path) const { return find(path) != nullptr; }

const Recipe* Library::find(std::string_view path) const {
  // The map's hash takes only std::string, so the view is copied for the lookup.
  auto it = recipes_.find(std::string(path));
  return it == recipes_.end() ? nullptr : &it->second;
}

std::vector<std::string> Library::paths() const {
  std::vector<std::string> out;
  for (auto& [path, r] : recipes_) out.push_back(path);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace engine::content
