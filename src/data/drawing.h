// Dungeon drawings: a dungeon written as text, its terrain as a picture and its events as
// a list, read into the same card and editor map the editor makes (docs/dungeon-drawing.md).
#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "data/dungeon.h"

namespace zmk {

struct dungeonDrawing {
  dungeonCard card;
  mapDataLocal map;
};

// The dungeon a drawing describes. Nothing, with error set to "file:line: what is wrong",
// when the drawing has a mistake; the first mistake is reported.
std::optional<dungeonDrawing> readDrawing(std::string_view text, std::string_view fileName, std::string& error);

// Writes the drawing's card and editor map into its folder under the user folder and
// compiles the play map beside them. The folder name, or nothing with error set.
std::optional<std::string> saveDrawing(dungeonDrawing& drawing, const std::string& userFolder, std::string& error);

// The part id a drawing's event name stands for ("door", "lever", "mon3" …), or 0.
int32_t drawingPartId(std::string_view name);

}  // namespace zmk
