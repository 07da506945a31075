/*
 * Helpers that browsing screens call with a root object and a path to change text, opacity,
 * rectangles and pictures, plus scene-wide ones for the cover and the cursor. An empty path in
 * setText and setAlpha means the root itself. Text takes the longest way: setText finds the Text,
 * fitted measures it against lineWidth, and the possibly shortened string is stored.
 */
#include "browse/browse_parts.h"

#include <vector>

#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "app/common/blackScreen.h"
#include "app/common/input.h"

namespace zmk::browseUi {
namespace {

using menuUi::at;

// In bytes: 8 shifted left by 20 is 8,388,608, or 8 MiB.
constexpr size_t pictureLimit = 8u << 20;

// The width a line of text has to fit in: its own rectangle, or, before the first layout,
// the size its template gives it; 0 when that is not known yet.
float lineWidth(engine::Object& o) {
  auto* rt = o.get<engine::ui::RectTransform>();
  if (!rt) return 0.f;
  if (rt->rectSize().x > 0.f) return rt->rectSize().x;
  // With differing anchors the template's size is not taken as a width, so the answer is 0 and
  // fitted leaves the text uncut.
  return rt->anchorMin == rt->anchorMax ? rt->size.x : 0.f;
}

// Cuts a one-line text that would not fit even at its smallest size, and ends it with an
// ellipsis, so that a stranger's name of any length stays inside its place.
std::string fitted(engine::ui::Text& t, engine::Object& o, const std::string& text) {
  float width = lineWidth(o);
  if (t.wrap || !t.shrinkToFit || width <= 0.f || t.size <= 0.f || text.empty()) return text;
  // The width is measured at full size and scaled down: with size 40 and minSize 20, a line
  // measuring 300 counts as 150.
  float scale = t.minSize / t.size;
  // Measuring overwrites t.text with the candidate, so the caller has to store the returned string
  // afterwards, as setText does.
  auto fits = [&](const std::string& candidate) {
    t.text = candidate;
    return t.preferredSize().x * scale <= width;
  };
  if (fits(text)) return text;
  // Code-point boundaries, then the longest cut that fits with its ellipsis.
  std::vector<size_t> cuts;
  // UTF-8 continuation bytes have the form 10xxxxxx and are no place to cut. "añb" takes four
  // bytes and gives the cuts 1 and 3, never 2 inside the "ñ".
  for (size_t i = 1; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) cuts.push_back(i);
  const std::string ellipsis = "\u2026";
  // lo counts the cuts known to fit and hi is the highest still possible. Rounding mid up keeps it
  // at 1 or more, so cuts[mid - 1] is valid, and makes lo = mid always advance; rounded down, lo 0
  // and hi 1 would give mid 0.
  size_t lo = 0, hi = cuts.size();
  while (lo < hi) {
    size_t mid = (lo + hi + 1) / 2;
    if (fits(text.substr(0, cuts[mid - 1]) + ellipsis))
      lo = mid;
    else
      hi = mid - 1;
  }
  // When not even one character fits beside it, the ellipsis stands alone.
  return lo == 0 ? ellipsis : text.substr(0, cuts[lo - 1]) + ellipsis;
}

}  // namespace

void setText(engine::Object& root, std::string_view path, const std::string& text) {
  engine::Object* o = path.empty() ? &root : root.find(path);
  if (!o) return;
  engine::Object* holder = o;
  auto* t = o->get<engine::ui::Text>();
  // If the Text sits on a child, holder moves there too, so that the width comes from the text's
  // own rectangle and not from the object at the path.
  if (!t)
    if ((t = o->getInChildren<engine::ui::Text>(true))) holder = &t->object();
  if (t) t->text = fitted(*t, *holder, text);
}

void setAlpha(engine::Object& root, std::string_view path, float alpha) {
  engine::Object* o = path.empty() ? &root : root.find(path);
  if (!o) return;
  auto* g = o->get<engine::ui::Group>();
  // The Group is added on first use and found again by later calls.
  if (!g) g = &o->add<engine::ui::Group>();
  g->setAlpha(alpha);
}

void setSize(engine::Object& root, std::string_view path, glm::vec2 size) {
  if (auto* r = at<engine::ui::RectTransform>(root, path)) r->size = size;
}

glm::vec2 sizeOf(engine::Object& root, std::string_view path) {
  auto* r = at<engine::ui::RectTransform>(root, path);
  // A missing part gives a zero size, which callers cannot tell from a part that really is zero.
  return r ? r->size : glm::vec2(0.f);
}

void place(engine::Object& root, std::string_view path, glm::vec2 anchored) {
  if (auto* r = at<engine::ui::RectTransform>(root, path)) r->setAnchoredPosition(anchored);
}

bool showPicture(engine::Object& root, std::string_view path, const engine::TexturePtr& picture) {
  auto* image = at<engine::ui::Image>(root, path);
  if (!image || !picture) return false;
  image->texture = picture;
  return true;
}

engine::TexturePtr loadPicture(engine::Scene& scene, const std::string& path) {
  if (!engine::ui::Ui::of(scene)) return nullptr;
  auto bytes = engine::files::read(path, pictureLimit);
  if (!bytes || bytes->empty()) return nullptr;
  auto image = engine::decodePng(bytes->data(), bytes->size());
  return image ? engine::uploadTexture(*image) : nullptr;
}

void uncover(engine::Scene& scene, float seconds, std::function<void()> then) {
  // Exactly one branch takes the callback: the cover receives it together with the duration, or it
  // runs here, unless it is empty.
  if (auto* cover = component<blackScreen>(scene, "blackScreen"))
    cover->hide(std::move(then), seconds);
  else if (then)
    then();
}

void select(engine::Scene& scene, engine::Object* button) {
  auto* input = component<inputController>(scene, "inputController");
  if (!input) return;
  // moveCursor takes no argument, so the button has to be stored first.
  input->nowSelectedBtn = button;
  input->moveCursor();
}

void hideCursor(engine::Scene& scene) {
  if (auto* input = component<inputController>(scene, "inputController")) input->hideCursor();
}

void link(engine::Object* button, engine::Object* up, engine::Object* down, engine::Object* left,
          engine::Object* right) {
  auto* b = button ? button->get<controllerButton>() : nullptr;
  if (!b) return;
  // All four neighbours are replaced, and a null clears that direction. Links run one way: the
  // neighbours need their own call to lead back.
  b->up = up, b->down = down, b->left = left, b->right = right;
}

}  // namespace zmk::browseUi
