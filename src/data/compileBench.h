// The compiler's measure: loading, compiling and saving one dungeon, timed.
#pragma once
#include <optional>
#include <string>

#include "data/dungeon.h"

namespace zmk {

struct compileTiming {
  double milliseconds = 0;   // load, compile and save, the median of the rounds
  double withoutDiskMs = 0;  // the same from bytes in memory to bytes in memory
};

// Times compileAndSave of the card's dungeon, whose card and editor map lie in the user
// folder. Nothing when the dungeon does not compile.
std::optional<compileTiming> measureCompile(const dungeonCard& card, const std::string& userFolder, int rounds = 15);

}  // namespace zmk
