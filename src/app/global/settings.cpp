/*
 * Moves the player's settings between the preference store and static fields of GM, driven by one
 * table that pairs a key and default with a field pointer. Reading and writing both walk that
 * table and let the pointer type held in a row decide how its value is converted. Writing then
 * adds the orientation and the languages and ends with a flush. The stored orientation is read
 * apart from the table and returned to the caller, not put into GM.
 */
#include "app/global/settings.h"

#include "engine/system/preferences.h"
#include "app/global/gm.h"

namespace zmk {

using kind = preference::kind;

// The keys are the names used in the store, so renaming one leaves values saved under the old name
// unread. Defaults are floats for each kind: 24 for CACHEMAX turns back into exactly the int 24.
const preference settingsTable[12] = {
    {"shadow", kind::flag, 1, &GM::shadow},
    {"sound", kind::flag, 1, &GM::sound},
    {"touchDistance", kind::number, 28.f, &GM::touchDistance},
    {"virtualPad", kind::flag, 0, &GM::virtualPad},
    {"bgmVolume", kind::number, 0.3f, &GM::bgmVolume},
    {"seVolume", kind::number, 0.3f, &GM::seVolume},
    {"viewRotMode", kind::flag, 1, &GM::viewRotMode},
    {"tapMode", kind::flag, 1, &GM::tapMode},
    {"gravestoneMSG", kind::flag, 1, &GM::gravestoneMSG},
    {"bigVvirtualPad", kind::flag, 0, &GM::bigVvirtualPad},
    {"CACHEMAX", kind::whole, 24, &GM::CACHEMAX},
    {"worlddata", kind::flag, 0, &GM::worlddata},
};

namespace {

// A number stored by an older writer may be an integer where a float is read, or the reverse.
float storedNumber(const engine::Preferences& store, std::string_view key, float fallback) {
  if (!store.has(key)) return fallback;
  // NaN marks "no float read", so that 0 and other ordinary numbers still count as stored values.
  float f = store.getFloat(key, std::numeric_limits<float>::quiet_NaN());
  if (!std::isnan(f)) return f;
  return static_cast<float>(store.getInt(key, static_cast<int>(fallback)));
}

int storedWhole(const engine::Preferences& store, std::string_view key, int fallback) {
  if (!store.has(key)) return fallback;
  // The smallest int is the marker here, so that value itself cannot be told from an absent
  // integer. A float found instead is cut toward zero: 24.9 reads as 24.
  constexpr int none = std::numeric_limits<int>::min();
  int i = store.getInt(key, none);
  if (i != none) return i;
  float f = store.getFloat(key, std::numeric_limits<float>::quiet_NaN());
  return std::isnan(f) ? fallback : static_cast<int>(f);
}

bool storedFlag(const engine::Preferences& store, std::string_view key, bool fallback) {
  if (!store.has(key)) return fallback;
  return storedWhole(store, key, 0) == 1;
}

}  // namespace

void readSettings(const engine::Preferences& store) {
  for (const preference& p : settingsTable) {
    // get_if gives null for a type the variant does not hold, so just one of these three lines
    // acts on a row.
    if (auto* b = std::get_if<bool*>(&p.field)) **b = storedFlag(store, p.key, p.fallback != 0.f);
    if (auto* f = std::get_if<float*>(&p.field)) **f = storedNumber(store, p.key, p.fallback);
    if (auto* i = std::get_if<int*>(&p.field)) **i = storedWhole(store, p.key, static_cast<int>(p.fallback));
  }
}

bool writeSettings(engine::Preferences& store) {
  for (const preference& p : settingsTable) {
    if (p.key == "viewRotMode") continue;  // stored by the play camera alone
    if (auto* b = std::get_if<bool*>(&p.field)) store.setInt(p.key, **b ? 1 : 0);
    if (auto* f = std::get_if<float*>(&p.field)) store.setFloat(p.key, **f);
    if (auto* i = std::get_if<int*>(&p.field)) store.setInt(p.key, **i);
  }
  store.setInt("Landscape", GM::LandscapeTemp);
  store.setInt("LandscapeFlip", GM::LandscapeFlip);
  // A stored language that shows as the current one stays as the player left it ("German"
  // shows English and is still "German" afterwards).
  if (GM::displayLanguage(store.getString("configLanguage", GM::SYSYTEMLANGUAGE)) != GM::LANGUAGE)
    store.setString("configLanguage", GM::LANGUAGE);
  store.setString("serverLanguage", GM::SERVERLANGUAGE);
  return store.flush();
}

orientationChoice readOrientation(const engine::Preferences& store) {
  // Only a stored 1 counts; a 2 or an absent key gives 0.
  return {storedWhole(store, "Landscape", 0) == 1 ? 1 : 0, storedWhole(store, "LandscapeFlip", 0) == 1 ? 1 : 0};
}

}  // namespace zmk
