/*
 * Reads typed values out of XML elements and collects problems instead of stopping at the first. A
 * getter marks its attribute as known, has the expansion put parameters into the raw text, then
 * parses the result, and on failure reports a problem and returns the fallback. The elements of
 * one file share an Expansion, which holds the parameters and the place problems go. Call
 * reportUnknown after the getters, since it complains about whatever they have not asked for. The
 * table at the end maps element names to parsers.
 */
#include <charconv>

#include "engine/content/expansion.h"
#include "engine/content/kinds.h"

namespace engine::content {

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Splits at runs of spaces and commas, so "1, 2 3" gives three words and empty ones never appear.
// The words are views into s and must not outlive its text.
std::vector<std::string_view> split(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (std::isspace(static_cast<unsigned char>(s[i])) || s[i] == ',')) ++i;
    size_t start = i;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i])) && s[i] != ',') ++i;
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

std::optional<float> parseFloat(std::string_view s) {
  s = trim(s);
  // from_chars takes no leading plus, so it is dropped here.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  float v = 0.f;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole text must be used up, so "3px" fails. from_chars also reads "inf" and "nan", which
  // isfinite turns away.
  if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<std::vector<float>> parseFloats(std::string_view s) {
  std::vector<float> out;
  for (std::string_view w : split(s)) {
    auto v = parseFloat(w);
    if (!v) return std::nullopt;
    out.push_back(*v);
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Takes #rgb, #rgba, #rrggbb, #rrggbbaa, or three or four numbers, which are clamped to 0..1. A
// missing fourth component stays 1.
std::optional<Color> parseColor(std::string_view s) {
  s = trim(s);
  if (!s.empty() && s.front() == '#') {
    s.remove_prefix(1);
    std::vector<int> d;
    for (char c : s) {
      if (hexDigit(c) < 0) return std::nullopt;
      d.push_back(hexDigit(c));
    }
    Color out(1.f);
    if (d.size() == 3 || d.size() == 4) {
      // Times 17 doubles the hex digit: f is 15 * 17 = 255, and 8 is 136, the same as 88. So #f80
      // gives 1, 0.533, 0.
      for (size_t i = 0; i < d.size(); ++i) out[i] = static_cast<float>(d[i] * 17) / 255.f;
      return out;
    }
    if (d.size() == 6 || d.size() == 8) {
      for (size_t i = 0; i < d.size() / 2; ++i) out[i] = static_cast<float>(d[2 * i] * 16 + d[2 * i + 1]) / 255.f;
      return out;
    }
    return std::nullopt;
  }
  auto v = parseFloats(s);
  if (!v || v->size() < 3 || v->size() > 4) return std::nullopt;
  Color out(1.f);
  for (size_t i = 0; i < v->size(); ++i) out[i] = std::clamp((*v)[i], 0.f, 1.f);
  return out;
}

}  // namespace

std::string Problem::text() const { return fmt::format("{}:{}: {}", file, line, message); }

// Expansion.

int Expansion::lineOf(const pugi::xml_node& node) const {
  if (!lineStarts || !node) return 0;
  ptrdiff_t at = node.offset_debug();
  return static_cast<int>(std::upper_bound(lineStarts->begin(), lineStarts->end(), at) - lineStarts->begin());
}

void Expansion::report(int line, std::string message) {
  // Counted even when problems is null or already holds the same problem, so a caller can tell
  // that something failed by comparing the count before and after.
  ++reported;
  if (problems) problems->insert(Problem{file, line, std::move(message)});
}

// Copies the value in one pass, so a dollar sign inside a parameter's own text is not expanded
// again. An unclosed brace or unknown name is reported here and gives nullopt, so callers need not
// report it a second time.
std::optional<std::string> Expansion::substitute(std::string_view value, int line) {
  std::string out;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '$') {
      out += value[i];
      continue;
    }
    if (i + 1 < value.size() && value[i + 1] == '$') {
      out += '$';
      ++i;
      continue;
    }
    size_t start = i + 1, end = start;
    bool braced = start < value.size() && value[start] == '{';
    if (braced) {
      end = value.find('}', start);
      if (end == std::string_view::npos) {
        report(line, fmt::format("unclosed ${{ in \"{}\"", value));
        return std::nullopt;
      }
      ++start;
    } else {
      while (end < value.size() && (std::isalnum(static_cast<unsigned char>(value[end])) || value[end] == '_')) ++end;
    }
    std::string_view name = value.substr(start, end - start);
    auto it = parameters.find(name);
    if (it == parameters.end()) {
      report(line, fmt::format("unknown parameter ${}", name));
      return std::nullopt;
    }
    out += it->second;
    // Stops on the last character of the reference, because the loop's ++i steps past it. In
    // "$w+1" the name ends at index 2, so i becomes 1 and the plus is copied next.
    i = braced ? end : end - 1;
  }
  return out;
}

// Element.

Element::Element(pugi::xml_node node, Expansion& expansion) : node_(node), expansion_(expansion) {
  line_ = expansion.lineOf(node);
}

Element::Element(std::string name, int line, Expansion& expansion)
    : bareName_(std::move(name)), expansion_(expansion), line_(line) {}

std::string_view Element::name() const { return node_ ? std::string_view(node_.name()) : bareName_; }
const std::string& Element::file() const { return expansion_.file; }
const std::string& Element::contentRoot() const { return *expansion_.root; }

bool Element::has(std::string_view attribute) const { return node_ && node_.attribute(std::string(attribute).c_str()); }

void Element::markKnown(std::string_view attribute) { read_.insert(std::string(attribute)); }

// Every getter goes through here. nullopt means either that the attribute is absent or that
// substitution failed and was reported; has() tells the two apart. Asking for an absent attribute
// still marks it as known.
std::optional<std::string> Element::raw(std::string_view attribute) {
  markKnown(attribute);
  if (!has(attribute)) return std::nullopt;
  return expansion_.substitute(node_.attribute(std::string(attribute).c_str()).value(), line_);
}

std::optional<std::string> Element::text(std::string_view attribute) { return raw(attribute); }

std::string Element::text(std::string_view attribute, std::string_view fallback) {
  auto v = raw(attribute);
  return v ? *v : std::string(fallback);
}

std::string Element::required(std::string_view attribute) {
  auto v = raw(attribute);
  if (v) return *v;
  // An attribute that is present but failed substitution has been reported already, so only a
  // missing one is an error here.
  if (!has(attribute)) error(fmt::format("<{}> needs {}=\"…\"", name(), attribute));
  return {};
}

// The fallback stands in quietly for a missing attribute, and with a report for a malformed one.
// The other typed getters follow the same pattern.
float Element::number(std::string_view attribute, float fallback) {
  auto v = raw(attribute);
  if (!v) return fallback;
  if (auto f = parseFloat(*v)) return *f;
  error(fmt::format("{}=\"{}\" is not a number", attribute, *v));
  return fallback;
}

int Element::integer(std::string_view attribute, int fallback) {
  auto v = raw(attribute);
  if (!v) return fallback;
  std::string_view s = trim(*v);
  int out = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  if (!s.empty() && ec == std::errc() && end == s.data() + s.size()) return out;
  error(fmt::format("{}=\"{}\" is not a whole number", attribute, *v));
  return fallback;
}

bool Element::flag(std::string_view attribute, bool fallback) {
  auto v = raw(attribute);
  if (!v) return fallback;
  std::string_view s = trim(*v);
  if (s == "true" || s == "1") return true;
  if (s == "false" || s == "0") return false;
  error(fmt::format("{}=\"{}\" is neither true nor false", attribute, *v));
  return fallback;
}

Vec2 Element::vec2(std::string_view attribute, Vec2 fallback) {
  auto v = raw(attribute);
  if (!v) return fallback;
  auto f = parseFloats(*v);
  if (f && f->size() == 2) return {(*f)[0], (*f)[1]};
  error(fmt::format("{}=\"{}\" is not two numbers", attribute, *v));
  return fallback;
}

Vec3 Element::vec3(std::string_view attribute, Vec3 fallback) {
  auto v = raw(attribute);
  if (!v) return fallback;
  auto f = parseFloats(*v);
  if (f && f->size() == 3) return {(*f)[0], (*f)[1], (*f)[2]};
  error(fmt::format("{}=\"{}\" is not three numbers", attribute, *v));
  return fallback;
}

Color Element::color(std::string_view attribute, Color fallback) {
  auto v = raw(attribute);
  if (!v) return fallback;
  if (auto c = parseColor(*v)) return *c;
  error(fmt::format("{}=\"{}\" is not a colour", attribute, *v));
  return fallback;
}

std::vector<std::string> Element::words(std::string_view attribute) {
  std::vector<std::string> out;
  auto v = raw(attribute);
  // The words are copied because split returns views into v, which ends with this call.
  if (v)
    for (std::string_view w : split(*v)) out.emplace_back(w);
  return out;
}

// Joins the element's own text and CDATA, leaving out text inside child elements. It trims before
// substituting, so spaces that a parameter brings in at the ends are kept.
std::string Element::body() {
  bodyRead_ = true;
  if (!node_) return {};
  std::string text;
  for (pugi::xml_node c : node_.children())
    if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) text += c.value();
  auto v = expansion_.substitute(trim(text), line_);
  return v ? *v : std::string();
}

// Builds the child elements on the first call only. Later calls refer to the same ones, so the
// marks of what was read from them last until reportUnknown.
std::vector<std::reference_wrapper<Element>> Element::children() {
  if (!visited_ && node_)
    for (pugi::xml_node c : node_.children())
      if (c.type() == pugi::node_element) children_.emplace_back(c, expansion_);
  visited_ = true;
  return {children_.begin(), children_.end()};
}

void Element::error(std::string message) { expansion_.report(line_, std::move(message)); }

// Notes the path and the place that asked for it, with an empty message; nothing is looked up
// here.
void Element::requireTemplate(std::string path) {
  if (expansion_.references) expansion_.references->push_back({Problem{file(), line_, ""}, std::move(path)});
}

// Reports what no getter asked for, then goes down into the children that were visited. An element
// without a node has nothing to check.
void Element::reportUnknown() {
  if (!node_) return;
  for (pugi::xml_attribute a : node_.attributes())
    if (!read_.contains(std::string_view(a.name())))
      error(fmt::format("unknown attribute {}=\"…\" on <{}>", a.name(), name()));
  // Marking everything as read keeps a second call from reporting the same attributes again. The
  // flags set below do so for children and text.
  for (pugi::xml_attribute a : node_.attributes()) read_.insert(a.name());
  // If children() was never called, each child element is unknown. It is reported at its own line,
  // and its contents are not examined.
  if (!visited_) {
    for (pugi::xml_node c : node_.children())
      if (c.type() == pugi::node_element)
        expansion_.report(expansion_.lineOf(c), fmt::format("unknown element <{}> in <{}>", c.name(), name()));
    visited_ = true;
  }
  if (!bodyRead_) {
    for (pugi::xml_node c : node_.children())
      if ((c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) && !trim(c.value()).empty()) {
        error(fmt::format("<{}> takes no text", name()));
        break;
      }
    bodyRead_ = true;
  }
  for (Element& c : children_) c.reportUnknown();
}

// Kinds.

bool Kinds::add(std::string element, Parse parse) {
  // These names can't be registered as kinds. A name already taken is refused too, and its first
  // parser stays.
  static const std::set<std::string, std::less<>> reserved{"object", "include", "parameters"};
  if (element.empty() || reserved.contains(element) || parsers_.contains(element)) return false;
  parsers_.emplace(std::move(element), std::move(parse));
  return true;
}

const Parse* Kinds::find(std::string_view element) const {
  auto it = parsers_.find(element);
  return it == parsers_.end() ? nullptr : &it->second;
}

// An unknown name gives nullopt, which keeps it distinct from any layer number, 0 included.
std::optional<int> Kinds::layerNamed(std::string_view name) const {
  auto it = layers_.find(name);
  return it == layers_.end() ? std::nullopt : std::optional<int>(it->second);
}

}  // namespace engine::content
