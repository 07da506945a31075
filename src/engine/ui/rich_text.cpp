#include "engine/ui/rich_text.h"

#include <charconv>

#include "engine/ui/utf8.h"

namespace engine::ui {
namespace {

enum class TagKind { size, color };

struct Tag {
  TagKind kind;
  bool closing = false;
  float size = 0.f;
  glm::vec4 color{1.f};
};

// The colours a tag may name instead of giving their digits.
struct namedColor {
  std::u32string_view name;
  glm::vec4 color;
};
constexpr namedColor namedColors[] = {
    {U"red", {1.f, 0.f, 0.f, 1.f}},      {U"yellow", {1.f, 0.92f, 0.016f, 1.f}}, {U"green", {0.f, 1.f, 0.f, 1.f}},
    {U"blue", {0.f, 0.f, 1.f, 1.f}},     {U"white", {1.f, 1.f, 1.f, 1.f}},       {U"black", {0.f, 0.f, 0.f, 1.f}},
    {U"orange", {1.f, 0.65f, 0.f, 1.f}}, {U"grey", {0.5f, 0.5f, 0.5f, 1.f}},
};

std::optional<glm::vec4> parseColor(std::u32string_view v) {
  for (const namedColor& n : namedColors)
    if (v == n.name) return n.color;
  if (v.empty() || v[0] != U'#' || (v.size() != 7 && v.size() != 9)) return std::nullopt;
  glm::vec4 c{1.f};
  for (size_t i = 1, k = 0; i < v.size(); i += 2, ++k) {
    int value = 0;
    for (size_t j = i; j < i + 2; ++j) {
      char32_t h = v[j];
      int d = h >= U'0' && h <= U'9'   ? int(h - U'0')
              : h >= U'a' && h <= U'f' ? int(h - U'a' + 10)
              : h >= U'A' && h <= U'F' ? int(h - U'A' + 10)
                                       : -1;
      if (d < 0) return std::nullopt;
      value = value * 16 + d;
    }
    c[static_cast<int>(k)] = float(value) / 255.f;
  }
  return c;
}

std::optional<float> parseSize(std::u32string_view v) {
  std::string ascii;
  for (char32_t c : v) {
    if (c > 0x7F) return std::nullopt;
    ascii += static_cast<char>(c);
  }
  float value = 0.f;
  auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
  if (error != std::errc() || end != ascii.data() + ascii.size() || !std::isfinite(value)) return std::nullopt;
  return std::clamp(value, minTextSize, maxTextSize);
}

// Reads the tag whose '<' is at text[at]; its length goes to length.
std::optional<Tag> readTag(std::u32string_view text, size_t at, size_t& length) {
  size_t close = text.find(U'>', at);
  if (close == std::u32string_view::npos || close - at > 40) return std::nullopt;
  std::u32string_view body = text.substr(at + 1, close - at - 1);
  length = close - at + 1;
  Tag tag{TagKind::size};
  if (body == U"/size") return Tag{TagKind::size, true};
  if (body == U"/color") return Tag{TagKind::color, true};
  if (body.starts_with(U"size=")) {
    auto size = parseSize(body.substr(5));
    if (!size) return std::nullopt;
    tag.size = *size;
    return tag;
  }
  if (body.starts_with(U"color=")) {
    auto color = parseColor(body.substr(6));
    if (!color) return std::nullopt;
    tag.kind = TagKind::color;
    tag.color = *color;
    return tag;
  }
  return std::nullopt;
}

}  // namespace

StyledText parseRichText(std::string_view source, const TextStyle& base, bool rich) {
  StyledText out;
  TextStyle first = base;
  first.size = std::clamp(std::isfinite(first.size) ? first.size : minTextSize, minTextSize, maxTextSize);
  out.styles.push_back(first);
  std::u32string text = utf8::decode(source);
  out.text.reserve(text.size());
  out.style.reserve(text.size());
  // Open tags of each kind, innermost last; each entry is a style index to return to.
  std::vector<TextStyle> stack{first};
  std::vector<TagKind> kinds;
  uint16_t current = 0;
  auto use = [&](const TextStyle& s) {
    for (size_t i = 0; i < out.styles.size(); ++i)
      if (out.styles[i] == s) return current = static_cast<uint16_t>(i);
    if (out.styles.size() >= 0xFFFF) return current;
    out.styles.push_back(s);
    return current = static_cast<uint16_t>(out.styles.size() - 1);
  };
  for (size_t i = 0; i < text.size();) {
    size_t length = 0;
    std::optional<Tag> tag;
    if (rich && text[i] == U'<') tag = readTag(text, i, length);
    if (!tag) {
      // Control characters other than line breaks and tabs would show as missing-glyph boxes.
      if ((text[i] < 0x20 && text[i] != U'\n' && text[i] != U'\t') || text[i] == 0x7F) {
        ++i;
        continue;
      }
      out.text.push_back(text[i]);
      out.style.push_back(current);
      ++i;
      continue;
    }
    i += length;
    if (tag->closing) {
      // Close the innermost open tag of this kind, and any opened inside it.
      auto it = std::find(kinds.rbegin(), kinds.rend(), tag->kind);
      if (it == kinds.rend()) continue;
      size_t keep = static_cast<size_t>(kinds.rend() - it) - 1;
      kinds.resize(keep);
      stack.resize(keep + 1);
      use(stack.back());
      continue;
    }
    TextStyle next = stack.back();
    if (tag->kind == TagKind::size)
      next.size = tag->size;
    else
      next.color = tag->color;
    if (kinds.size() < 64) {
      kinds.push_back(tag->kind);
      stack.push_back(next);
    } else {
      stack.back() = next;
    }
    use(next);
  }
  return out;
}

std::string stripRichText(std::string_view text) {
  StyledText styled = parseRichText(text, TextStyle{16.f});
  return utf8::encode(styled.text);
}

}  // namespace engine::ui
