// What the contact sheets are made of: a session of the game's window and scene, pictures of
// looks taken in a studio of their own, and sheets of labelled cells written as pages.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/painter.h"
#include "engine/scene/scene.h"
#include "engine/system/app.h"
#include "data/catalogue.h"

namespace sheets {

constexpr int sheetWidth = 1800, sheetHeight = 1200;
constexpr int pictureSide = 128;  // the palette's own size
constexpr int smallSide = 40;     // the size a thing must read at

struct Session {
  engine::App& app;
  engine::Scene& scene;
};

// Pictures of one or more looks framed alike, so that a change of state shows as a change
// in the picture and not in the framing. Each look is made, set by its step, given time to
// settle, and taken alone.
std::vector<engine::TexturePtr> takeAlike(Session& s, const std::string& path,
                                          const std::vector<std::function<void(engine::Object&)>>& states, int side);
engine::TexturePtr take(Session& s, const std::string& path, int side = pictureSide);
// The on state of an event part, or none for a part that has one look. Floors that drop away
// are left out: down in their pit they are a matter of the cells around them.
std::function<void(engine::Object&)> onState(const zmk::parts& p);

struct Cell {
  std::vector<engine::TexturePtr> pictures;  // side by side
  std::string label;
  std::vector<int> sides;  // each picture's side on the sheet; the cell's height by default
};

class Sheet {
public:
  Sheet(Session& s, std::string title, int cellW, int cellH) : s_(s), title_(std::move(title)), w_(cellW), h_(cellH) {}
  void add(Cell c) { cells_.push_back(std::move(c)); }
  // Writes the cells as pages OUT-1.png, OUT-2.png … (OUT.png when one page holds them all).
  void write(const std::string& out);

private:
  void page(const std::string& file, size_t first, size_t count, int number, int pages);
  Session& s_;
  std::string title_;
  int w_, h_;
  std::vector<Cell> cells_;
};

}  // namespace sheets
