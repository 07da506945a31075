// Rich text: <size=N> and <color=#rrggbb> (or #rrggbbaa) with their closing tags.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace engine::ui {

struct TextStyle {
  float size = 0.f;  // canvas units
  glm::vec4 color{1.f};
  bool operator==(const TextStyle&) const = default;
};

// Code points, each with the index of its style.
struct StyledText {
  std::u32string text;
  std::vector<uint16_t> style;
  std::vector<TextStyle> styles;
};

constexpr float minTextSize = 1.f;
constexpr float maxTextSize = 256.f;

// Never fails: a tag that cannot be read is shown as written, a closing tag with nothing open
// is dropped, a tag left open runs to the end, and sizes are held to minTextSize..maxTextSize.
// Invalid UTF-8 shows as U+FFFD and control characters other than line breaks and tabs are
// dropped. With rich off the tags are taken as they stand.
StyledText parseRichText(std::string_view text, const TextStyle& base, bool rich = true);

// The text with its recognised tags removed, as a reader would see it.
std::string stripRichText(std::string_view text);

}  // namespace engine::ui
