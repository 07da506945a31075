// Names from strangers set on one-line texts: whatever their length, they end up inside
// their place, cut at a letter and marked with an ellipsis.
#include <string>

#include <gtest/gtest.h>

#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/utf8.h"
#include "browse/browse_parts.h"

namespace zmk {
namespace {

struct oneLine {
  engine::Scene scene;
  engine::Object& root = scene.create("card");
  engine::ui::Text* text = nullptr;

  explicit oneLine(bool shrink = true, bool wrap = false) {
    engine::Object& name = scene.create("name", &root);
    name.add<engine::ui::RectTransform>().size = {194.f, 40.f};
    text = &name.add<engine::ui::Text>();
    text->size = 25.f;
    text->minSize = 12.f;
    text->shrinkToFit = shrink;
    text->wrap = wrap;
    text->rich = false;  // names from strangers are shown as written
  }
  float widthAtSmallest() { return text->preferredSize().x * text->minSize / text->size; }
};

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(BrowseTexts, ALongNameIsCutToItsPlaceWithAnEllipsis) {
  const std::string ellipsis = "\u2026";
  for (const std::string& name : {repeat("Wide", 150), repeat("試練", 200), repeat("<size=300>", 40)}) {
    oneLine line;
    browseUi::setText(line.root, "name", name);
    const std::string& shown = line.text->text;
    ASSERT_GT(shown.size(), ellipsis.size()) << name.substr(0, 12);
    EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
    EXPECT_EQ(name.substr(0, shown.size() - ellipsis.size()), shown.substr(0, shown.size() - ellipsis.size()))
        << "the start of the name stays";
    EXPECT_LE(line.widthAtSmallest(), 194.f);
    EXPECT_EQ(engine::ui::utf8::sanitize(shown), shown) << "cut between letters, never inside one";
  }
}

TEST(BrowseTexts, WhatFitsOrMayWrapIsLeftAsItIs) {
  struct {
    std::string name;
    bool shrink, wrap;
  } cases[] = {
      {"Crowded hall", true, false},
      {"", true, false},
      {repeat("Wide", 150), false, false},  // a text that does not shrink is not one of these
      {repeat("Wide ", 150), true, true},   // a wrapping text takes its lines
  };
  for (const auto& c : cases) {
    oneLine line(c.shrink, c.wrap);
    browseUi::setText(line.root, "name", c.name);
    EXPECT_EQ(line.text->text, c.name) << c.name.substr(0, 12);
  }
}

}  // namespace
}  // namespace zmk
