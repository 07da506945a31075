// The fixed catalogue of map parts: 41 terrain parts and 79 event parts, in palette order.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zmk {

// The event parts whose id some code asks for by name.
namespace partId {
enum : int32_t {
  lever = 1001,
  switch2 = 1002,
  switch4 = 1003,
  door = 1004,  // colours above 4 are the doors of two leaves
  key = 1006,
  arrowItem = 1007,
  bombItem = 1008,
  itemBox = 1009,
  chest = 1010,
  wandItem = 1011,
  box = 1014,
  needleTrap = 1016,
  fallFloorBob = 1017,
  fallFloorCrumble = 1018,
  fallFloor = 1019,
  raftRotation = 1021,
  candle = 1022,
  needleBar = 1029,
  iceBlock = 1047,
  sign = 1060,
  shortMessageSign = 1061,
  npc = 1065,
  keySwitch = 1066,
  logicParity = 1067,
  logicAny = 1068,
  condenser = 1069,
  lamp = 1070,
  colourLamp = 1071,
  ironBlock = 1073,
  drawbridge = 1074,
  chinaDoor = 1075,
  bonfire = 1077,
  start = 1100,
  goal = 1101,
};
}  // namespace partId

// What kind of map part a catalogue row is (`parts::mode`).
namespace partMode {
enum : int32_t { terrain = 0, event = 1, startOrGoal = 2 };
}  // namespace partMode

// One map part.
struct parts {
  int32_t id = 0;  // terrain 0-40, events 1001-1077, start 1100, goal 1101
  int32_t mode = partMode::terrain;
  int32_t tab = 0;    // palette tab, portrait; -1 start and goal, 999 the empty terrain
  int32_t pctab = 0;  // palette tab, landscape
  int32_t color = 0;  // 0 terrain, -1 monster, else the number of colour variants
  bool link = false;
  bool linkhole = false;
  int32_t nowColor = 0;  // the editor's colour for the next placement
  bool initpos = false;
  bool target = false;
  int32_t dualput = 0;
  bool content = false;
  int32_t op = 0;  // monster kind, or decoration object number
  bool energy = false;
  bool message = false;
  int32_t price = 0;  // 0: free, always in the palette, never sold
  bool secret = false;
  int32_t raftput = 0;
  float height = 0;
  std::string resouce;     // template name of an event part
  std::string j;           // localised name
  std::string jd;          // localised description
  int32_t originalID = 0;  // saved id: the terrain value in maps, the action code of events

  int32_t getPrice() const { return price; }
  const std::string& getTitle() const { return j; }
  const std::string& getDescription() const { return jd; }
  // The object template's path for colour variant c: "monsters/…" for monsters, "event/…"
  // with the variant number for parts of several colours.
  std::string getEventResouce(int32_t c) const;
};

// The edition's changes to the catalogue.
struct partsEdition {
  bool chinese = false;  // other colours for the two signs
  bool review = false;   // no key switch
};

class mapparts {
public:
  // Builds the catalogue for the app's edition, names and descriptions copied from the text
  // table, which must be loaded first.
  mapparts();
  // For a given edition; text gives the text of a message number.
  mapparts(partsEdition e, const std::function<std::string(int)>& text);

  std::vector<parts> partsList;

  const parts* getPartsByID(int32_t id) const;
  const parts* getIdByOriginalID(int32_t originalID) const;
};

}  // namespace zmk
