// The one door for play maps: a map from a file or a download is checked here once, before
// the build, and the build may trust whatever passes.
#pragma once
#include <optional>
#include <string>

#include "data/dungeon.h"

namespace zmk {

struct playMapLimits {
  static constexpr int minSide = 5;
  static constexpr int maxSide = 100;
  int monsterKinds = 38;  // rows of the monster-kind table
};

// Nothing when the play map can be built, otherwise what is wrong with it, for the log.
// Checked: the sides, the grid lengths, the rotation codes, every terrain code and the
// terrain under each event, the option and text counts of each action, flag numbers, table
// numbers in cells and options, monster kinds, template and sound numbers, target cells,
// that a start exists, and that tables naming tables (stacked, carried, chained) form no
// circle. Flags that feed one another in a ring are allowed: polling bounds them.
std::optional<std::string> checkPlayMap(const mapData& play, const playMapLimits& limits = {});

// Reads the play map of a dungeon folder (its own or the download cache) and checks it.
// Nothing, with why set, when it cannot be read or fails the check: the play is then not
// started, and its caller shows a message and gives the play price back.
std::optional<mapData> loadCheckedPlayMap(const _localIO& where, const std::string& baseFolder, std::string& why,
                                          const playMapLimits& limits = {});

}  // namespace zmk
