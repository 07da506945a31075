// The content notation's component kinds: each room registers the elements it understands.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fmt/core.h>
#include <pugixml.hpp>

#include "engine/scene/object.h"

namespace engine::content {

// A fault in a content file, named by the file and the line it is on.
struct Problem {
  std::string file;
  int line = 0;
  std::string message;
  std::string text() const;  // "file:line: message"
  auto operator<=>(const Problem&) const = default;
};

struct Expansion;

// One element of a content file, as a kind's parser sees it, with its parameters already
// put in. Every reader marks its attribute as known; an attribute no reader asked for, and a
// child element nobody visited, is reported as unknown once the parser returns. A value that
// does not parse is reported, and the reader gives its fallback.
class Element {
public:
  Element(pugi::xml_node node, Expansion& expansion);
  // An element with no attributes, as components="name" gives, at that line.
  Element(std::string name, int line, Expansion& expansion);
  Element(const Element&) = delete;
  Element& operator=(const Element&) = delete;

  std::string_view name() const;
  int line() const { return line_; }
  const std::string& file() const;
  const std::string& contentRoot() const;  // the content folder, for kinds that read files of their own

  bool has(std::string_view attribute) const;
  std::optional<std::string> text(std::string_view attribute);
  std::string text(std::string_view attribute, std::string_view fallback);
  std::string required(std::string_view attribute);  // reported when missing
  float number(std::string_view attribute, float fallback);
  int integer(std::string_view attribute, int fallback);
  bool flag(std::string_view attribute, bool fallback);  // true false 1 0
  Vec2 vec2(std::string_view attribute, Vec2 fallback);
  Vec3 vec3(std::string_view attribute, Vec3 fallback);  // "x y z"
  // "#rgb", "#rrggbb", "#rrggbbaa" or "r g b [a]" in 0..1.
  Color color(std::string_view attribute, Color fallback);
  std::vector<std::string> words(std::string_view attribute);  // split at spaces
  // One of the words of a table.
  template <class E>
  E choice(std::string_view attribute, std::initializer_list<std::pair<std::string_view, E>> table, E fallback) {
    std::optional<std::string> v = text(attribute);
    if (!v) return fallback;
    for (auto& [word, value] : table)
      if (word == *v) return value;
    std::string known;
    for (auto& [word, value] : table) known += (known.empty() ? "" : ", ") + std::string(word);
    error(fmt::format("\"{}\" is not a {} (one of {})", *v, attribute, known));
    return fallback;
  }
  // The text inside the element, trimmed.
  std::string body();
  // The child elements; visiting them makes them known, so check their attributes too.
  std::vector<std::reference_wrapper<Element>> children();

  // Reports a problem at this element's line.
  void error(std::string message);
  // A template another one names; reported at the end of loading unless it exists.
  void requireTemplate(std::string path);

  // For the loader: reports what was never read, here and in visited children.
  void reportUnknown();
  void markKnown(std::string_view attribute);
  pugi::xml_node node() const { return node_; }
  Expansion& expansion() const { return expansion_; }

private:
  std::optional<std::string> raw(std::string_view attribute);
  pugi::xml_node node_;
  std::string bareName_;
  Expansion& expansion_;
  int line_;
  std::set<std::string, std::less<>> read_;
  std::deque<Element> children_;
  bool visited_ = false;
  bool bodyRead_ = false;
};

// What a parsed element does to each new copy of its object.
using Build = std::function<void(Object&)>;
// Reads an element; returns the build, or an empty one after reporting a problem.
using Parse = std::function<Build(Element&)>;

// The table of component kinds by element name. The notation's own elements (object,
// include, parameters) are not in it.
class Kinds {
public:
  // False, changing nothing, for a name taken or reserved.
  bool add(std::string element, Parse parse);
  // A component that takes no attributes: <name/> or components="name".
  template <class T>
  bool component(std::string name) {
    return add(std::move(name), [](Element&) -> Build { return [](Object& o) { o.add<T>(); }; });
  }
  const Parse* find(std::string_view element) const;

  // Layers may be written by name where a number 0..31 is expected.
  void layer(std::string name, int layer) { layers_[std::move(name)] = layer; }
  std::optional<int> layerNamed(std::string_view name) const;

private:
  std::map<std::string, Parse, std::less<>> parsers_;
  std::map<std::string, int, std::less<>> layers_;
};

}  // namespace engine::content
