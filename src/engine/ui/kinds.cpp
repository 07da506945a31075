/*
 * Turns the UI's content tags into components on objects. A parse function reads and checks the
 * attributes of its Element straight away, reporting mistakes through error, and returns a Build
 * that later sets up the Object. The Build captures copies of the values, so it does not lean on
 * the Element. Kinds placed on one object share a single RectTransform through rectOf, whichever
 * of them is built first. registerUiKinds ties the tag names to these functions.
 */
#include "engine/ui/kinds.h"

#include <charconv>

#include "engine/ui/field.h"
#include "engine/ui/graphics.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widgets.h"

namespace engine {
namespace {

using content::Build;
using content::Element;
using namespace ui;

// Every UI element stands on a rectangle; the first kind of an object to need one adds it.
RectTransform& rectOf(Object& o) {
  if (auto* rt = o.get<RectTransform>()) return *rt;
  return o.add<RectTransform>();
}

// Gives nullopt both for a missing attribute and for a malformed one, but reports only the second.
// Callers can therefore put their default in value_or for either case.
std::optional<glm::vec4> four(Element& e, std::string_view attribute) {
  std::vector<std::string> w = e.words(attribute);
  if (w.empty()) return std::nullopt;
  glm::vec4 v{0.f};
  bool ok = w.size() == 4;
  for (size_t i = 0; ok && i < 4; ++i) {
    auto [end, error] = std::from_chars(w[i].data(), w[i].data() + w[i].size(), v[int(i)]);
    // The number must use up the whole word: "12px" parses as 12 but stops before the end, so it
    // is refused.
    ok = error == std::errc() && end == w[i].data() + w[i].size();
  }
  if (!ok) {
    e.error(fmt::format("{} needs four numbers", attribute));
    return std::nullopt;
  }
  return v;
}

// A message's argument as written: a truth value, a whole number, a number or a word.
MessageArg argument(const std::string& text) {
  if (text == "true") return true;
  if (text == "false") return false;
  // The whole number is tried before the fraction, as "7" would pass as either. "7.5" stops at the
  // point, fails the end test and becomes a float; so does a whole number too large for an int.
  // Empty text fails both and stays a string.
  int i = 0;
  if (auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), i);
      error == std::errc() && end == text.data() + text.size())
    return i;
  float f = 0.f;
  if (auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), f);
      error == std::errc() && end == text.data() + text.size())
    return f;
  return text;
}

Build parseCanvas(Element& e) {
  Vec2 reference = e.vec2("reference", Vec2(540.f, 960.f));
  float match = e.number("match", 0.5f);
  int order = e.integer("order", 0);
  if (reference.x <= 0.f || reference.y <= 0.f) e.error("reference must be positive");
  return [=](Object& o) {
    rectOf(o);
    Canvas& c = o.add<Canvas>();
    c.referenceResolution = reference, c.match = match, c.sortOrder = order;
  };
}

// anchor="x y" for a point, or "minX minY maxX maxY" for a region; stretch fills the parent,
// inset by "left bottom right top".
Build parseRect(Element& e) {
  // The number of words decides the form, so they are counted before anything is parsed. "0 1"
  // becomes the region 0 1 0 1, whose corners coincide; any other count goes to four, which wants
  // exactly four. Without the attribute the transform's own anchors stay.
  std::vector<std::string> anchorWords = e.words("anchor");
  std::optional<glm::vec4> anchor;
  if (anchorWords.size() == 2) {
    Vec2 a = e.vec2("anchor", Vec2(0.5f));
    anchor = glm::vec4(a, a);
  } else if (!anchorWords.empty()) {
    anchor = four(e, "anchor");
  }
  Vec2 pivot = e.vec2("pivot", Vec2(0.5f));
  Vec2 size = e.vec2("size", Vec2(100.f));
  bool stretch = e.flag("stretch", false);
  glm::vec4 inset = four(e, "inset").value_or(glm::vec4(0.f));
  if (stretch && anchor) e.error("stretch and anchor say the same thing twice");
  return [=](Object& o) {
    RectTransform& rt = rectOf(o);
    // Must come before stretch, which uses the pivot to work out the position.
    rt.pivot = pivot;
    if (stretch) {
      // stretch overwrites x and y of the position, so the earlier position is saved and added
      // back as a shift from the stretched place. It leaves z alone, so nothing is added there.
      // The size attribute plays no part on this path.
      Vec3 keep = o.local().position;
      rt.stretch({inset.x, inset.y}, {inset.z, inset.w});
      o.local().position += Vec3(keep.x, keep.y, 0.f);
      return;
    }
    if (anchor) {
      rt.anchorMin = {anchor->x, anchor->y};
      rt.anchorMax = {anchor->z, anchor->w};
    }
    // Added to what the anchors span: with a point anchor it is the full size, with a region it is
    // the difference from that region.
    rt.size = size;
  };
}

Quad::Fill fillOf(Element& e) {
  return e.choice<Quad::Fill>("fill",
                              {{"none", Quad::Fill::none},
                               {"horizontal", Quad::Fill::horizontal},
                               {"vertical", Quad::Fill::vertical},
                               {"radial", Quad::Fill::radial}},
                              Quad::Fill::none);
}

// Serves both image and panel, which differ only in the corner radius used when none is written.
Build parseImage(Element& e, float defaultRadius) {
  std::string source = e.text("src", "");
  Color color = e.color("color", Color(1.f));
  glm::vec4 uv = four(e, "uv").value_or(glm::vec4(0.f, 0.f, 1.f, 1.f));
  glm::vec4 slice = four(e, "slice").value_or(glm::vec4(0.f));
  Quad::Fill fill = fillOf(e);
  float amount = e.number("amount", 1.f);
  bool aspect = e.flag("aspect", false);
  float radius = e.number("radius", defaultRadius);
  float border = e.number("border", 0.f);
  Color borderColor = e.color("borderColor", Color(0.f, 0.f, 0.f, 1.f));
  Vec2 shadow = e.vec2("shadow", Vec2(0.f));
  Color shadowColor = e.color("shadowColor", Color(0.f, 0.f, 0.f, 0.18f));
  bool raycast = e.flag("raycast", true);
  // The test is on the ending as written, so capitals such as ".PNG" are reported too.
  if (!source.empty() && !source.ends_with(".png")) e.error(fmt::format("src=\"{}\" is not a PNG picture", source));
  // Read now because the Build is given only the Object.
  std::string root = e.contentRoot();
  return [=](Object& o) {
    rectOf(o);
    ui::Image& i = o.add<ui::Image>();
    // An empty source must stay empty: with the root in front it would look like a path, and
    // Image::paint would ask the Ui for it.
    i.source = source.empty() ? std::string() : root + "/" + source;
    i.setColor(color);
    i.uv = uv, i.slice = slice, i.fill = fill, i.fillAmount = amount;
    i.keepAspect = aspect, i.radius = radius, i.border = border, i.borderColor = borderColor;
    i.shadow = shadow, i.shadowColor = shadowColor, i.takesPointer = raycast;
  };
}

// The body is the text itself. When a key is given as well, Text::prepare replaces the body with
// the looked-up string if the Ui has a lookup.
Build parseText(Element& e) {
  std::string text = e.body();
  std::string key = e.text("key", "");
  float size = e.number("size", 28.f);
  Color color = e.color("color", Color(0.13f, 0.15f, 0.22f, 1.f));
  HAlign halign = e.choice<HAlign>(
      "align", {{"left", HAlign::left}, {"center", HAlign::center}, {"right", HAlign::right}}, HAlign::left);
  VAlign valign = e.choice<VAlign>(
      "valign", {{"top", VAlign::top}, {"middle", VAlign::middle}, {"bottom", VAlign::bottom}}, VAlign::middle);
  bool wrap = e.flag("wrap", true);
  bool rich = e.flag("rich", true);
  bool shrink = e.flag("shrink", false);
  float minSize = e.number("minSize", 10.f);
  float lineSpacing = e.number("lineSpacing", 1.f);
  bool bold = e.flag("bold", false);
  // Off by default, unlike for images, so that a label does not take the press meant for the
  // button beneath it.
  bool raycast = e.flag("raycast", false);
  std::optional<Language> language;
  if (auto name = e.text("language")) {
    language = languageFromName(*name);
    // languageFromName answers English for an unknown name, so the result is turned back into a
    // name and compared. "French" comes back as "English" and is reported, while "English" itself
    // passes.
    if (languageName(*language) != *name) e.error(fmt::format("\"{}\" is not a display language", *name));
  }
  // Written as a negated range so that a size that is not a number is reported as well.
  if (!(size >= minTextSize && size <= maxTextSize))
    e.error(fmt::format("size {} is outside {}..{}", size, minTextSize, maxTextSize));
  return [=](Object& o) {
    rectOf(o);
    Text& t = o.add<Text>();
    t.text = text, t.key = key, t.size = size, t.halign = halign, t.valign = valign;
    t.wrap = wrap, t.rich = rich, t.shrinkToFit = shrink, t.minSize = minSize, t.lineSpacing = lineSpacing;
    t.bold = bold, t.takesPointer = raycast, t.language = language;
    t.setColor(color);
  };
}

// A message name with its typed argument, as a button sends them.
struct Sending {
  std::string message;
  MessageArg arg;
};
Sending sendingOf(Element& e) {
  Sending s;
  s.message = e.text("send", "");
  if (auto a = e.text("arg")) {
    // An argument travels only with a message, so one on its own is taken for a mistake.
    if (s.message.empty()) e.error("arg without send");
    s.arg = argument(*a);
  }
  return s;
}

Build parseButton(Element& e) {
  Sending send = sendingOf(e);
  bool interactable = e.flag("interactable", true);
  float pressedScale = e.number("pressedScale", 0.94f);
  return [=](Object& o) {
    rectOf(o);
    Button& b = o.add<Button>();
    b.message = send.message, b.argument = send.arg, b.interactable = interactable, b.pressedScale = pressedScale;
  };
}

Build parseToggle(Element& e) {
  std::string send = e.text("send", "");
  bool on = e.flag("on", false);
  bool radio = e.flag("radio", false);
  bool interactable = e.flag("interactable", true);
  return [=](Object& o) {
    rectOf(o);
    Toggle& t = o.add<Toggle>();
    t.message = send, t.radio = radio, t.interactable = interactable;
    // Comes last, once message and radio are in place, so the starting state is set on a
    // configured toggle.
    t.setOn(on, false);
  };
}

Build parseSlider(Element& e) {
  std::string send = e.text("send", "");
  float min = e.number("min", 0.f), max = e.number("max", 1.f);
  // Without a value the slider starts at its own min, so min="5" starts at 5 rather than 0.
  float value = e.number("value", min);
  bool whole = e.flag("whole", false);
  if (!(max > min)) e.error("max must be above min");
  return [=](Object& o) {
    rectOf(o);
    Slider& s = o.add<Slider>();
    s.message = send, s.min = min, s.max = max, s.whole = whole;
    // The range and the whole switch are set before the value, so setValue works with the written
    // limits rather than the defaults.
    s.setValue(value, false);
  };
}

// options="English|日本語|한국어"
Build parseDropdown(Element& e) {
  std::string send = e.text("send", "");
  std::vector<std::string> options;
  std::string all = e.text("options", "");
  // Splits at each bar and keeps empty parts: "A|B|" gives "A", "B" and an empty third option,
  // since the loop still runs when at equals the length. An empty attribute gives no options.
  // Splitting by bytes suits UTF-8, where a bar's byte does not occur inside a longer character.
  for (size_t at = 0; !all.empty() && at <= all.size();) {
    size_t bar = std::min(all.find('|', at), all.size());
    options.push_back(all.substr(at, bar - at));
    at = bar + 1;
  }
  int value = e.integer("value", 0);
  float itemHeight = e.number("itemHeight", 0.f);
  int visible = e.integer("visible", 6);
  return [=](Object& o) {
    rectOf(o);
    Dropdown& d = o.add<Dropdown>();
    d.message = send, d.options = options, d.itemHeight = itemHeight, d.visibleItems = visible;
    // The options must be in place before one of them is selected.
    d.setValue(value, false);
  };
}

Build parseScroll(Element& e) {
  // vertical defaults to the opposite of horizontal: a bare scroll moves vertically, and
  // horizontal="true" alone moves only sideways. Scrolling both ways needs both written.
  bool horizontal = e.flag("horizontal", false), vertical = e.flag("vertical", !horizontal);
  bool inertia = e.flag("inertia", true), elastic = e.flag("elastic", true);
  float keep = e.number("keep", 0.135f), elasticity = e.number("elasticity", 0.1f);
  // At the default of 0.135, about 0.018 of the speed is left after two seconds. A share of 1
  // would never slow down.
  if (!(keep >= 0.f && keep < 1.f)) e.error("keep is the share of speed kept after a second, below 1");
  return [=](Object& o) {
    rectOf(o);
    ScrollView& s = o.add<ScrollView>();
    s.horizontal = horizontal, s.vertical = vertical, s.inertia = inertia, s.elastic = elastic;
    s.velocityKept = keep, s.elasticity = elasticity;
  };
}

Build parseGrid(Element& e) {
  Vec2 cell = e.vec2("cell", Vec2(100.f));
  Vec2 spacing = e.vec2("spacing", Vec2(0.f));
  // Missing or malformed padding becomes zero on all four sides.
  glm::vec4 padding = four(e, "padding").value_or(glm::vec4(0.f));
  int columns = e.integer("columns", 0);
  bool centered = e.flag("centered", false), fit = e.flag("fit", false);
  if (cell.x <= 0.f || cell.y <= 0.f) e.error("cell must be positive");
  return [=](Object& o) {
    rectOf(o);
    Grid& g = o.add<Grid>();
    g.cellSize = cell, g.spacing = spacing, g.padding = padding, g.columns = columns, g.centered = centered;
    g.fitHeight = fit;
  };
}

Build parseGroup(Element& e) {
  float alpha = e.number("alpha", 1.f);
  bool interactable = e.flag("interactable", true), blocks = e.flag("blocks", true);
  return [=](Object& o) {
    rectOf(o);
    Group& g = o.add<Group>();
    g.setAlpha(alpha);
    g.interactable = interactable, g.blocksPointer = blocks;
  };
}

Build parseField(Element& e) {
  int limit = e.integer("limit", 0);
  bool masked = e.flag("masked", false), multiline = e.flag("multiline", false);
  if (limit < 0) e.error("limit must not be negative");
  return [=](Object& o) {
    rectOf(o);
    Field& f = o.add<Field>();
    // The limit is held at zero before the cast, as a negative int would turn into a huge size_t.
    f.setLimit(static_cast<size_t>(std::max(limit, 0)));
    f.masked = masked;
    f.setMultiline(multiline);
  };
}

}  // namespace

void registerUiKinds(content::Kinds& kinds) {
  kinds.add("canvas", parseCanvas);
  kinds.add("rect", parseRect);
  kinds.add("image", [](Element& e) { return parseImage(e, 0.f); });
  kinds.add("panel", [](Element& e) { return parseImage(e, 16.f); });
  kinds.add("text", parseText);
  kinds.add("button", parseButton);
  kinds.add("toggle", parseToggle);
  kinds.add("slider", parseSlider);
  kinds.add("dropdown", parseDropdown);
  kinds.add("scroll", parseScroll);
  kinds.add("grid", parseGrid);
  // A mask has no attributes to read, so its parser goes straight to the Build. The stated return
  // type converts the inner lambda to Build.
  kinds.add("mask", [](Element&) -> Build { return [](Object& o) { rectOf(o), o.add<Mask>(); }; });
  kinds.add("group", parseGroup);
  kinds.add("field", parseField);
}

}  // namespace engine
