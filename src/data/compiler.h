// The dungeon compiler: turns a dungeon's editor map into its play map. Every placed event
// becomes an event table of one action; stacked events merge into one cell and links
// become flag numbers.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "data/catalogue.h"
#include "data/dungeon.h"

namespace zmk {

class ZMKcompiler {
public:
  // The highest flag number a link may take: the play field has 550 counters.
  static constexpr int32_t maxLinkNumber = 549;

  explicit ZMKcompiler(dungeonCard card);

  // Loads the card's editor map from the user folder, compiles it and saves the play map
  // beside it. False when the editor map cannot be read, does not fit its card (see
  // compile) or the play map cannot be written; in the first two cases nothing is written.
  bool compileAndSave(const std::string& userFolder);
  bool compileAndSave();

  // Compiles an editor map into a play map for the card. Nothing when the map does not fit:
  // its size differs from the card's or is 0, its grid is not width x height cells, an event
  // lies outside the grid or its mapid is not its cell, or the links need more flags than
  // the play field has.
  std::optional<mapData> compile(const mapDataLocal& editorMap);

  // The steps of a compile, on the fields below.
  void copyMapChip();
  bool buildEventData();
  // Appends a table holding the action and returns its 1-based number.
  uint16_t makeEvent(eventAction action);

  dungeonCard card;
  mapDataLocal map;   // the working copy: an event's color becomes its table number
  mapData ZMmapData;  // the play map being built

private:
  bool fits() const;
  std::optional<eventAction> translate(const localEvent& e) const;
  void stackPartners();
  void boardRafts();
  bool numberLinks();

  mapparts catalogue_;
  std::vector<uint16_t> tableOf_;  // per editor event: its table number, 0 when skipped
};

// True when a play map from a file can be built without reading outside it: the terrain,
// event and rotation grids hold width x height cells, every cell names an existing table,
// every table holds an alternative, and every action the compiler makes has at least the
// options and texts the compiler gives it. A play map from elsewhere is checked with this
// before it is built.
bool playMapFits(const mapData& play);

// Reads a play map and checks it with playMapFits; nothing when either fails.
std::optional<mapData> loadPlayMap(const _localIO& where, const std::string& baseFolder);

}  // namespace zmk
