/*
 * A compile checks that the editor map fits its card, copies the terrain, then turns each event
 * into a table of one action by looking up its saved id in translations. Later passes join stacked
 * events and number the links by patching options of actions already made. The steps share map,
 * ZMmapData and tableOf_, which ties an editor event's index to its table number, 1-based with 0
 * for a skipped event, so all translation must finish before the patching starts. Play maps read
 * from files are checked against the same rows.
 */
#include "data/compiler.h"

#include <algorithm>

#include "app/global/gm.h"

namespace zmk {
namespace {

// What the translation of one event reads.
struct source {
  const localEvent& e;
  const parts* part;  // null when the part id is not in the catalogue
  // init is 1 when initposition is set and notInit is its complement, so a row stores whichever
  // sense its action needs.
  int32_t colour, init, notInit;
};

using optionList = std::vector<int32_t>;

constexpr int32_t chinaDoorLook = 1000;  // the colour slot of the Chinese edition's door

// Sums of stored numbers wrap as 32-bit integers do instead of overflowing.
int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

enum class texts { none, english, second };  // one empty text; message + messageE; message + message2

// One row per saved action code. fill writes by index without a bounds check, so each slot it sets
// must be below optionCount, and it may read part only when needsPart is true, as part can be null
// otherwise. playMapFits takes its minimum sizes from here, so raising a count makes it refuse
// stored play maps with fewer options.
struct translation {
  int32_t code;
  int32_t optionCount;
  texts words;
  void (*fill)(optionList&, const source&);
  bool needsPart = false;
};

void nothing(optionList&, const source&) {}

// The translation of each action code; options not set are 0.
const translation translations[] = {
    {action::start, 1, texts::none, nothing},
    {action::monster, 7, texts::none,
     [](optionList& o, const source& s) { o[1] = s.part->op, o[3] = s.e.content, o[4] = 1, o[6] = s.init; }, true},
    {action::sign, 6, texts::english, [](optionList& o, const source& s) { o[5] = s.colour; }},
    {action::doorClosed, 6, texts::none,
     [](optionList& o, const source& s) { o[3] = s.e.id == partId::chinaDoor ? chinaDoorLook : s.colour; }},
    {action::block, 6, texts::none,
     [](optionList& o, const source& s) {
       // partId::box is let through by chestParts but matches none of these, so its options all
       // stay 0.
       if (s.e.id == partId::chest) o[1] = 2, o[2] = s.e.content, o[3] = 1;
       if (s.e.id == partId::iceBlock) o[1] = 1, o[2] = s.e.content, o[3] = 1;
       if (s.e.id == partId::ironBlock) o[1] = 4;
     }},
    {action::raft, 6, texts::none, [](optionList& o, const source&) { o[0] = 25; }},
    {action::ball, 4, texts::none, [](optionList& o, const source& s) { o[3] = s.colour; }},
    {action::pitRises, 8, texts::none, [](optionList& o, const source& s) { o[3] = s.colour; }},
    {action::needleTrap, 3, texts::none, [](optionList& o, const source& s) { o[0] = 10, o[1] = s.notInit; }},
    {action::fallFloor3, 8, texts::none,
     [](optionList& o, const source& s) { o[0] = 10, o[1] = 10, o[2] = s.notInit, o[3] = s.colour; }},
    {action::shooter, 7, texts::none,
     [](optionList& o, const source& s) {
       o[3] = wrap(10 * int64_t{s.colour} + 10), o[4] = s.init ? 0 : 25, o[5] = s.colour;
     }},
    {action::npc, 7, texts::second, [](optionList& o, const source& s) { o[4] = s.init, o[6] = s.colour; }},
    {action::stepSwitch, 8, texts::none,
     [](optionList& o, const source& s) {
       if (s.e.id == partId::switch2) o[3] = 2, o[4] = 1, o[5] = s.colour;
       if (s.e.id == partId::switch4) o[4] = 1, o[5] = 4;
       if (s.e.id == partId::keySwitch) o[1] = wrap(int64_t{s.colour} + 1), o[3] = 2, o[4] = 1;
     }},
    {action::lever, 6, texts::none, [](optionList& o, const source& s) { o[5] = s.colour; }},
    {action::bombItem, 1, texts::none, [](optionList& o, const source&) { o[0] = 1; }},
    {action::arrowItem, 1, texts::none, [](optionList& o, const source&) { o[0] = 1; }},
    {action::wandItem, 1, texts::none, [](optionList& o, const source&) { o[0] = 1; }},
    {action::keyItem, 1, texts::none, [](optionList& o, const source&) { o[0] = 1; }},
    {action::keyDoor, 2, texts::none, nothing},
    {action::stepFloor, 8, texts::none,
     [](optionList& o, const source& s) { o[0] = 10, o[1] = s.init ? 0 : 20, o[2] = s.colour; }},
    {action::shortMessage, 4, texts::english, [](optionList& o, const source& s) { o[2] = s.colour; }},
    {action::stairsUp, 1, texts::none, [](optionList& o, const source& s) { o[0] = s.colour; }},
    {action::meteorPoint, 7, texts::none,
     [](optionList& o, const source& s) { o[0] = 30, o[1] = 40, o[2] = 20, o[5] = s.init; }},
    {action::barrel, 4, texts::none, [](optionList& o, const source& s) { o[0] = s.e.content; }},
    {action::decoration, 3, texts::none, [](optionList& o, const source& s) { o[0] = s.part->op; }, true},
    {action::warp, 5, texts::none,
     [](optionList& o, const source& s) {
       // Targets are stored one higher, so cell (0, 0) becomes 1, 1; jumpPanel below stores them
       // as they are.
       o[0] = wrap(int64_t{s.e.targetx} + 1), o[1] = wrap(int64_t{s.e.targety} + 1), o[3] = 1;
     }},
    {action::itemBox, 1, texts::none, [](optionList& o, const source&) { o[0] = 1; }},
    {action::candle, 6, texts::none, [](optionList& o, const source& s) { o[5] = s.init; }},
    {action::stopPanel, 8, texts::none, nothing},
    {action::skipPanel, 8, texts::none, nothing},
    {action::confusePanel, 8, texts::none, nothing},
    {action::needleBar, 7, texts::none, [](optionList& o, const source& s) { o[5] = s.colour, o[6] = s.notInit; }},
    {action::jumpPanel, 5, texts::none, [](optionList& o, const source& s) { o[3] = s.e.targetx, o[4] = s.e.targety; }},
    {action::turningRaft, 0, texts::none, nothing},
    {action::lamp, 6, texts::none, [](optionList& o, const source& s) { o[3] = s.colour, o[4] = s.init; }},
    {action::colourLamp, 6, texts::none, [](optionList& o, const source& s) { o[3] = s.colour, o[4] = s.init; }},
    {action::parity, 6, texts::none, [](optionList& o, const source& s) { o[3] = s.colour, o[4] = s.notInit; }},
    {action::any, 6, texts::none, [](optionList& o, const source& s) { o[3] = s.colour, o[4] = s.notInit; }},
    {action::condenser, 6, texts::none, [](optionList& o, const source& s) { o[3] = s.colour; }},
    {action::heart, 1, texts::none, [](optionList& o, const source& s) { o[0] = s.colour; }},
    {action::drawbridge, 7, texts::none, [](optionList& o, const source& s) { o[3] = s.init; }},
    {action::gong, 6, texts::none, nothing},
    {action::bonfire, 3, texts::none, [](optionList& o, const source& s) { o[0] = s.init; }},
};

// The only parts translated under action::block; another part with that code is skipped.
constexpr int32_t chestParts[] = {partId::chest, partId::box, partId::iceBlock, partId::ironBlock};

// The code written for an event: doors open at start and pit floors that open differ.
int32_t writtenCode(int32_t code, int32_t init) {
  // playMapFits maps both results back to the row's code, so a new pair here needs the same there.
  if (code == action::doorClosed) return init ? action::doorOpen : action::doorClosed;
  if (code == action::pitRises) return init ? action::pitRises : action::floorDrops;
  return code;
}

// The option slot where a linking event keeps its target's flag number, by its saved id.
size_t linkSlot(int32_t savedId) {
  // Takes the saved id, not the written code, so a door that starts open still gets slot 5. Slots
  // 5 and 6 lie clear of the ones numberLinks fills on a target, which lets such an event be both
  // target and source.
  switch (savedId) {
    case action::doorClosed:
    case action::block:
    case action::pitRises:
    case action::npc:
    case action::lamp:
    case action::colourLamp:
    case action::parity:
    case action::any:
    case action::condenser:
    case action::drawbridge:
      return 5;
    case action::shooter:
    case action::meteorPoint:
      return 6;
    default:
      return 0;
  }
}

// Option slots are written only where the action has them: stacking and link flags come
// from the stored event and may name a part whose action has fewer options.
void setOption(eventAction& a, size_t slot, int32_t value) {
  if (slot < a.option.size()) a.option[slot] = value;
}

bool sameCell(const localEvent& a, const localEvent& b) { return a.x == b.x && a.y == b.y; }

}  // namespace

bool playMapFits(const mapData& play) {
  size_t cells = play.cells();
  if (cells == 0 || play.mapchip.size() != cells || play.events.size() != cells || play.rotate.size() != cells ||
      play.rotateEv.size() != cells)
    return false;
  const auto& tables = play.eventTableData;
  // Cells hold 1-based numbers and 0 for no event: with 3 tables, 3 passes and 4 fails.
  for (uint16_t n : play.events)
    if (n > tables.size()) return false;
  for (const eventTable& t : tables) {
    if (t.eventActions.empty()) return false;
    for (const eventAction& a : t.eventActions) {
      // Open doors and dropping floors have no row of their own; they are checked by the row they
      // were made from.
      int32_t code = a.action == action::doorOpen     ? action::doorClosed
                     : a.action == action::floorDrops ? action::pitRises
                                                      : a.action;
      auto row = std::find_if(std::begin(translations), std::end(translations),
                              [&](const translation& r) { return r.code == code; });
      // Actions the compiler does not make have no known size, so their options are not checked
      // here.
      if (row == std::end(translations)) continue;
      size_t wanted = row->words == texts::none ? 1 : 2;
      if (a.option.size() < static_cast<size_t>(row->optionCount) || a.message.size() < wanted) return false;
    }
  }
  return true;
}

std::optional<mapData> loadPlayMap(const _localIO& where, const std::string& baseFolder) {
  auto play = loadRecord<mapData>(where, baseFolder);
  if (!play || !playMapFits(*play)) return std::nullopt;
  return play;
}

ZMKcompiler::ZMKcompiler(dungeonCard c) : card(std::move(c)) {}

bool ZMKcompiler::compileAndSave() { return compileAndSave(GM::getPath()); }

bool ZMKcompiler::compileAndSave(const std::string& userFolder) {
  _localIO where = card;
  where.filename = "map";
  auto editorMap = loadRecord<mapDataLocal>(where, userFolder);
  if (!editorMap) return false;
  auto play = compile(*editorMap);
  if (!play) return false;
  return play->save(userFolder);
}

std::optional<mapData> ZMKcompiler::compile(const mapDataLocal& editorMap) {
  map = editorMap;
  if (!fits()) return std::nullopt;  // before the play map's grids are sized by the card
  ZMmapData = mapData::make(card);
  copyMapChip();
  if (!buildEventData()) return std::nullopt;
  return ZMmapData;
}

bool ZMKcompiler::fits() const {
  if (map.xsize == 0 || map.ysize == 0 || map.xsize != card.mapSizeX || map.ysize != card.mapSizeY) return false;
  if (map.mapchip.size() != static_cast<size_t>(map.xsize) * map.ysize) return false;
  return std::all_of(map.eventData.begin(), map.eventData.end(), [&](const localEvent& e) {
    // mapid must be the row-major cell number: in a map 10 wide, (3, 2) is 23. showOnCell uses it
    // as an index with no further check.
    return e.x >= 0 && e.x < map.xsize && e.y >= 0 && e.y < map.ysize && e.mapid == e.x + e.y * map.xsize;
  });
}

void ZMKcompiler::copyMapChip() {
  for (size_t i = 0; i < map.mapchip.size(); ++i) {
    ZMmapData.mapchip[i] = map.mapchip[i];
    ZMmapData.rotate[i] = 0;
    ZMmapData.events[i] = 0;
    ZMmapData.rotateEv[i] = 0;
  }
}

uint16_t ZMKcompiler::makeEvent(eventAction action) {
  auto& tables = ZMmapData.eventTableData;
  // make gets the count before the append less 1, so -1 for the first table, while the returned
  // number is the count after it, 1. The narrowing is exact because buildEventData stops before
  // the count passes 65535.
  eventTable t = eventTable::make(static_cast<int32_t>(tables.size()) - 1, std::move(action));
  t.initialize();
  tables.add(std::move(t));
  return static_cast<uint16_t>(tables.size());
}

// Nothing means the event is skipped, which does not fail the compile: its saved id has no row,
// its part does not belong to the block action, or the row needs a catalogue part and there is
// none.
std::optional<eventAction> ZMKcompiler::translate(const localEvent& e) const {
  auto row = std::find_if(std::begin(translations), std::end(translations),
                          [&](const translation& t) { return t.code == e.originalID; });
  if (row == std::end(translations)) return std::nullopt;
  if (e.originalID == action::block &&
      std::find(std::begin(chestParts), std::end(chestParts), e.id) == std::end(chestParts))
    return std::nullopt;
  const parts* part = catalogue_.getPartsByID(e.id);
  if (row->needsPart && !part) return std::nullopt;

  int32_t init = e.initposition ? 1 : 0;
  source s{e, part, e.color, init, 1 - init};
  optionList options(static_cast<size_t>(row->optionCount), 0);
  row->fill(options, s);
  std::vector<std::string> words;
  switch (row->words) {
    case texts::none:
      words = {""};
      break;
    case texts::english:
      words = {e.message.value_or(""), e.messageE.value_or("")};
      break;
    case texts::second:
      words = {e.message.value_or(""), e.message2.value_or("")};
      break;
  }
  return eventAction::make(writtenCode(row->code, init), options, words);
}

bool ZMKcompiler::buildEventData() {
  ZMmapData.eventTableData = List<eventTable>();
  tableOf_.assign(map.eventData.size(), 0);
  for (size_t i = 0; i < map.eventData.size(); ++i) {
    localEvent& e = map.eventData[i];
    auto action = translate(e);
    if (!action) continue;
    // Cells hold table numbers in 16 bits, so 65535 is the last one usable.
    if (ZMmapData.eventTableData.size() >= UINT16_MAX) return false;
    uint16_t n = makeEvent(std::move(*action));
    showOnCell(e, n);
    // Only now may color be replaced, as translate reads the colour from it.
    e.color = n;
    tableOf_[i] = n;
  }
  // These wait until every event has its table, since a partner or link target may stand later in
  // the list. Where a cell has pairs of both kinds, the raft carrier shows, as boardRafts runs
  // after stackPartners; numberLinks comes last and overwrites any slot it shares with the
  // stacking.
  stackPartners();
  boardRafts();
  return numberLinks();
}

void ZMKcompiler::showOnCell(const localEvent& e, uint16_t table) {
  auto cell = static_cast<size_t>(e.mapid);
  ZMmapData.events[cell] = table;
  ZMmapData.rotateEv[cell] = static_cast<uint8_t>(e.rotation);
}

void ZMKcompiler::stackPartners() {
  // Both slots exist only in actions of eight options; one of seven keeps the rider's table number
  // but not its rotation, and a shorter one keeps neither.
  mergeStacked(&localEvent::dualput, [](eventAction& carrier, const localEvent& rider, uint16_t riderTable) {
    setOption(carrier, 6, riderTable);
    setOption(carrier, 7, rider.rotation);
  });
}

void ZMKcompiler::boardRafts() {
  mergeStacked(&localEvent::raftput, [](eventAction& carrier, const localEvent& rider, uint16_t riderTable) {
    // This is the saved id, so a rider door that starts open is still stored as doorClosed.
    setOption(carrier, 3, rider.originalID);
    setOption(carrier, 4, riderTable);
    setOption(carrier, 5, rider.rotation);
  });
}

// The field named by stacking is 1 on a carrier and 2 on a rider. Each rider on the carrier's cell
// is written into the carrier's action, a later one over an earlier one; a rider with no carrier
// keeps its cell as it is. The rider's own table stays in the list.
void ZMKcompiler::mergeStacked(int32_t localEvent::*stacking, carryRider carry) {
  auto& events = map.eventData;
  auto& tables = ZMmapData.eventTableData;
  for (size_t a = 0; a < events.size(); ++a) {
    if (!tableOf_[a] || events[a].*stacking != 1) continue;
    for (size_t b = 0; b < events.size(); ++b) {
      if (!tableOf_[b] || events[b].*stacking != 2 || !sameCell(events[a], events[b])) continue;
      carry(tables[tableOf_[a] - 1u].eventActions[0], events[b], tableOf_[b]);
      // The rider may have taken this cell after the carrier, so the carrier is shown again.
      showOnCell(events[a], tableOf_[a]);
    }
  }
}

// Each target that some event links to gets the next flag number, from 1. If two levers link to
// the first such door, option 0 of both levers is 1, and the door gets 1 in option 0 and 2, the
// count of its sources, in option 2.
bool ZMKcompiler::numberLinks() {
  auto& events = map.eventData;
  auto& tables = ZMmapData.eventTableData;
  int32_t number = 1;
  for (size_t t = 0; t < events.size(); ++t) {
    const localEvent& target = events[t];
    if (!tableOf_[t] || !target.linkhole) continue;
    int32_t count = 0;
    for (size_t s = 0; s < events.size(); ++s) {
      const localEvent& from = events[s];
      if (!tableOf_[s] || !from.link || !from.linkTarget) continue;
      // The cell alone is not enough, as stacked events share one; the part id tells them apart.
      if (from.linkTarget->mapid != target.mapid || from.linkTarget->id != target.id) continue;
      // Tested only once a source is found, so 549 linked targets pass and unlinked ones after
      // them do not fail the map.
      if (number > maxLinkNumber) return false;
      setOption(tables[tableOf_[s] - 1u].eventActions[0], linkSlot(from.originalID), number);
      ++count;
    }
    // An unlinked target uses up no number.
    if (count == 0) continue;
    eventAction& action = tables[tableOf_[t] - 1u].eventActions[0];
    // A meteorPoint keeps 30, 40 and 20 in slots 0 to 2, so its link data goes to 3 and 4.
    bool meteor = target.originalID == action::meteorPoint;
    setOption(action, meteor ? 3 : 0, number);
    setOption(action, meteor ? 4 : 2, count);
    ++number;
  }
  return true;
}

}  // namespace zmk
