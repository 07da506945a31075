// A contact sheet: cells of pictures with their labels, laid out on pages of the game's own
// interface and written as PNG files.
#include <algorithm>
#include <cstdio>

#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "sheets.h"

namespace sheets {

namespace {

constexpr int margin = 16, titleHeight = 56, labelHeight = 40;
const engine::Color sheetBack{0.2f, 0.22f, 0.27f, 1.f};
const engine::Color cellBack{0.55f, 0.58f, 0.63f, 1.f};
const engine::Color ink{0.96f, 0.96f, 0.98f, 1.f};

// Anchors and pivot sit at the top left corner and y is negated, so callers measure down from the
// top: a y of 56 is stored as -56.
engine::Object& rectObject(engine::Scene& scene, engine::Object& parent, float x, float y, float w, float h) {
  engine::Object& o = scene.create("", &parent);
  auto& r = o.add<engine::ui::RectTransform>();
  r.anchorMin = r.anchorMax = {0.f, 1.f};
  r.pivot = {0.f, 1.f};
  r.size = {w, h};
  r.setAnchoredPosition({x, -y});
  return o;
}

void text(engine::Scene& scene, engine::Object& parent, float x, float y, float w, float h, const std::string& t,
          float size, bool bold = false) {
  auto& label = rectObject(scene, parent, x, y, w, h).add<engine::ui::Text>();
  label.text = t;
  label.size = size;
  label.bold = bold;
  label.rich = false;
  label.halign = engine::ui::HAlign::center;
  label.shrinkToFit = true;
  label.minSize = 10.f;
  label.setColor(ink);
}

}  // namespace

void Sheet::write(const std::string& out) {
  // Every column brings its own margin and the leftmost margin is taken off first: cells 128 wide
  // give (1800 - 16) / 144, or 12 columns. The floor of 1 keeps a cell larger than the sheet from
  // making perPage zero, by which the page count is divided.
  int columns = std::max(1, (sheetWidth - margin) / (w_ + margin));
  int rows = std::max(1, (sheetHeight - titleHeight - margin) / (h_ + labelHeight + margin));
  size_t perPage = static_cast<size_t>(columns * rows);
  // Rounds up: with 72 cells to a page, 73 cells make (73 + 71) / 72 = 2 pages. With no cells the
  // result is 0 and no file is written.
  int pages = static_cast<int>((cells_.size() + perPage - 1) / perPage);
  for (int n = 0; n < pages; ++n) {
    std::string file = pages == 1 ? out + ".png" : out + "-" + std::to_string(n + 1) + ".png";
    // The last page takes only what is left: of 73 cells, page 2 starts at cell 72 and holds one.
    page(file, static_cast<size_t>(n) * perPage, std::min(perPage, cells_.size() - static_cast<size_t>(n) * perPage),
         n + 1, pages);
  }
}

void Sheet::page(const std::string& file, size_t first, size_t count, int number, int pages) {
  engine::Scene& scene = s_.scene;
  engine::Object& canvasObject = scene.create("sheet");
  canvasObject.add<engine::ui::RectTransform>();
  auto& canvas = canvasObject.add<engine::ui::Canvas>();
  canvas.referenceResolution = {static_cast<float>(sheetWidth), static_cast<float>(sheetHeight)};
  canvasObject.add<engine::ui::Image>().setColor(sheetBack);
  std::string heading =
      pages == 1 ? title_ : title_ + "  (" + std::to_string(number) + "/" + std::to_string(pages) + ")";
  text(scene, canvasObject, margin, 8, sheetWidth - 2 * margin, titleHeight - 12, heading, 34, true);
  // This must stay the same sum as in write, which chose the count from it; fewer columns here
  // would push rows off the bottom of the page.
  int columns = std::max(1, (sheetWidth - margin) / (w_ + margin));
  for (size_t i = 0; i < count; ++i) {
    const Cell& c = cells_[first + i];
    // Cells fill row by row. With 128 by 128 cells in 12 columns, cell 13 falls in column 1 of row
    // 1, at x = 16 + 144 = 160 and y = 56 + 184 = 240.
    float x = static_cast<float>(margin + static_cast<int>(i % columns) * (w_ + margin));
    float y = static_cast<float>(titleHeight + static_cast<int>(i / columns) * (h_ + labelHeight + margin));
    auto& back = rectObject(scene, canvasObject, x, y, static_cast<float>(w_), static_cast<float>(h_));
    auto& backImage = back.add<engine::ui::Image>();
    backImage.setColor(cellBack);
    backImage.radius = 8.f;
    float total = 0.f;
    // The widths are summed first so that the row of pictures can be centred: sides of 128 and 40
    // in a cell 200 wide total 168 and start 16 in from its left edge. A picture with no entry in
    // sides counts as the cell's height.
    for (size_t k = 0; k < c.pictures.size(); ++k) total += static_cast<float>(k < c.sides.size() ? c.sides[k] : h_);
    float px = x + 0.5f * (static_cast<float>(w_) - total);
    for (size_t k = 0; k < c.pictures.size(); ++k) {
      float side = static_cast<float>(k < c.sides.size() ? c.sides[k] : h_);
      auto& pic = rectObject(scene, canvasObject, px, y + 0.5f * (static_cast<float>(h_) - side), side, side);
      auto& image = pic.add<engine::ui::Image>();
      if (c.pictures[k]) {
        image.texture = c.pictures[k];
        image.keepAspect = true;
      } else {
        image.setColor({0.85f, 0.2f, 0.2f, 0.6f});  // nothing drawn: a red square says so
      }
      px += side;
    }
    // The label reaches half a margin past the cell on both sides, so labels of neighbouring cells
    // meet without overlapping.
    text(scene, canvasObject, x - margin / 2, y + static_cast<float>(h_), static_cast<float>(w_ + margin), labelHeight,
         c.label, 18);
  }
  s_.app.markDirty();
  // The frame runs after the whole canvas is built and before the capture, so that the picture
  // shows this page.
  s_.app.frame(1.f / 60.f);
  engine::Image picture = s_.app.capture();
  // A failed page is only reported on stderr, and write goes on to the next one; paths of written
  // pages go to stdout.
  if (picture.width == 0 || !engine::savePng(file, picture))
    std::fprintf(stderr, "zmk-sheets: %s not written\n", file.c_str());
  else
    std::printf("%s\n", file.c_str());
  canvasObject.destroy();
  // One more frame runs after the canvas is destroyed, before another page is built in the same
  // scene.
  s_.app.frame(1.f / 60.f);
}

}  // namespace sheets
