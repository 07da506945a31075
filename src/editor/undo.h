// One step of the editor's undo history, and one cell of a terrain stroke.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/dungeon.h"

namespace zmk {

// A cell of a terrain stroke with its terrain value from before the stroke.
struct paintPoint {
  int x = 0, y = 0;
  int parts = 0;  // terrain value (0 = empty)
  paintPoint() = default;
  paintPoint(int px, int py, int p) : x(px), y(py), parts(p) {}
};

// What a link keeps of the event it goes to: its part and cell, the way a stored link does.
localEvent linkStub(const localEvent& target);

// The kinds of step.
namespace undoKind {
enum : int { stroke = 0, placed = 1, erased = 2, changed = 3, floor = 4, text = 5 };
}  // namespace undoKind

// A step of the history. Events are held as copies, so a step finds its event again by cell
// and part whatever was undone after it was recorded.
struct undo {
  std::vector<paintPoint> xy;  // stroke: its cells; changed: the event's cell before the change
  int parts = 0;               // stroke: the part that was current
  int kind = undoKind::stroke;
  localEvent ev;                   // placed, erased: the event; changed: its state before
  std::vector<localEvent> linkEv;  // erased: the events that were linked to it
  bool permit = false;             // the card's publishable flag before the step
  std::vector<uint16_t> mapchip;   // floor: the whole terrain grid
  std::string text;

  undo() = default;
  undo(int strokePart, std::vector<paintPoint> points, bool permitBefore);
  undo(int k, const localEvent& e, bool permitBefore);
  undo(int k, const localEvent& e, std::vector<localEvent> linked, bool permitBefore);
  undo(const localEvent& e, int x, int y, bool permitBefore);
  undo(std::vector<uint16_t> grid, bool permitBefore);
  undo(std::string t, bool permitBefore);

  // Copies what an edit may change from e1 into e2: every field but raftput and linkTarget.
  static void copy(const localEvent& e1, localEvent& e2);
  void clear();
};

}  // namespace zmk
