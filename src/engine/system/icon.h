// The game's icon: flat shapes on a square, read from a text file and drawn smooth at any
// size, so that the window and the desktop get the same picture, each size drawn for itself.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/painter.h"

namespace engine::icon {

// The sizes the desktop is given, in pixels a side.
inline constexpr int sizes[] = {256, 128, 64, 48, 32, 16};

// The picture of the shapes in `text` at `size` pixels a side (1 to 1024), or nothing with the
// problems, each "line N: what".
std::optional<Image> draw(std::string_view text, int size, std::vector<std::string>& problems);

}  // namespace engine::icon
