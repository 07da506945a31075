// The player's preferences: every key of the preference store with its default, and the GM
// field it is kept in while the game runs.
#pragma once
#include <string_view>
#include <variant>

namespace engine {
class Preferences;
}

namespace zmk {

// A stored on/off setting is the integer 1 for on and 0 for off; any other stored value reads
// as off and a missing key as its default.
struct preference {
  enum class kind { flag, number, whole };
  std::string_view key;
  kind type;
  float fallback;
  std::variant<bool*, float*, int*> field;
};

// The settings the start-up reads into GM, in the order the settings write them.
extern const preference settingsTable[12];

// Reads every setting of the table into its GM field.
void readSettings(const engine::Preferences& store);
// Writes every setting of the table but "viewRotMode", the orientation ("Landscape" from
// GM.LandscapeTemp, "LandscapeFlip"), "configLanguage" and "serverLanguage", then flushes.
// False when the store could not be written.
bool writeSettings(engine::Preferences& store);

// The orientation and the display language, read at start-up.
struct orientationChoice {
  int landscape = 0, flip = 0;
};
orientationChoice readOrientation(const engine::Preferences& store);

}  // namespace zmk
