/*
 * Decides whether a play map can be built, handing back the first fault found as text, or nothing.
 * checkPlayMap goes from coarse to fine: sides and grid lengths, then the cells, then the table
 * entries through checkAction, and last the search for circles. That order matters, because the
 * later steps index grids and tables on the strength of the earlier ones. flagTable, tableRefs and
 * mayStack say which option slots of a code hold flag or table numbers; table numbers count from
 * 1, and 0 names none. loadCheckedPlayMap puts a stored map through the same check.
 */
#include "play/field/playMapCheck.h"

#include <fmt/format.h>

#include "data/compiler.h"
#include "data/eventData.h"
#include "app/common/sound_numbers.h"
#include "play/field/codes.h"
#include "play/field/terrain.h"

namespace zmk {
namespace {

using fault = std::optional<std::string>;

constexpr int32_t maxFlag = dungeonFlags::count - 1;

// The slots of each code that hold flag numbers.
struct flagSlots {
  int32_t code;
  // An initializer_list does not own its numbers. They last here because the rows are built in
  // place in a namespace-scope array; a row made elsewhere and copied in would point at numbers
  // already gone.
  std::initializer_list<int> slots;
};
// A code without a row has no flag slot tested, so a new code that reads or counts a flag needs
// its row here.
const flagSlots flagTable[] = {
    {action::monster, {0}},
    {action::sign, {slot::sign::countUp, slot::sign::guardFlag}},
    {action::doorClosed, {slot::condFlag, slot::output}},
    {action::doorOpen, {slot::condFlag, slot::output}},
    {action::block, {5}},
    {action::ball, {slot::condFlag}},
    {action::pitRises, {slot::condFlag, slot::output}},
    {action::floorDrops, {slot::condFlag, slot::output}},
    {action::shooter, {slot::condFlag, slot::shooter::output}},
    {action::npc, {5}},
    {action::stepSwitch, {slot::stepSwitch::flag}},
    {action::lever, {slot::lever::flag}},
    {action::meteorPoint, {slot::meteor::flag, slot::meteor::output}},
    {action::candle, {0}},
    {action::needleBar, {slot::condFlag}},
    {action::jumpPanel, {slot::condFlag}},
    {action::lamp, {slot::condFlag, slot::output}},
    {action::colourLamp, {slot::condFlag, slot::output}},
    {action::parity, {slot::condFlag, slot::output}},
    {action::any, {slot::condFlag, slot::output}},
    {action::condenser, {slot::condFlag, slot::output}},
    {action::drawbridge, {slot::condFlag, slot::output}},
    {action::gong, {0}},
};

// The slots of each code that name another table, and whether following them happens at
// once (a circle there never ends) or later.
struct tableSlots {
  int32_t code;
  std::initializer_list<int> slots;
};
// Read through referencedTables by both the range test and the circle search, so a missing row
// drops the code's tables from both.
const tableSlots tableRefs[] = {
    {action::lever, {slot::lever::onTable, slot::lever::offTable}},
    {action::keyDoor, {slot::keyDoor::noKeyTable, slot::keyDoor::openedTable}},
    {action::blackBox, {0}},
    {action::decoration, {2}},
};

// Codes whose placement may hold a stacked table in slot 6, or a raft's load in slot 4.
bool mayStack(int32_t code) {
  switch (code) {
    case action::stepSwitch:
    case action::pitRises:
    case action::floorDrops:
    case action::fallFloor3:
    case action::stepFloor:
    case action::stopPanel:
    case action::skipPanel:
    case action::confusePanel:
      return true;
    default:
      return false;
  }
}

// Returns the numbers as stored, counting from 1; a slot holding zero or less names no table and
// is dropped. A table named twice is listed twice, which neither caller minds.
std::vector<uint16_t> referencedTables(const eventAction& a) {
  std::vector<uint16_t> out;
  auto take = [&](int s) {
    int32_t n = a.opt(static_cast<size_t>(s));
    if (n > 0) out.push_back(static_cast<uint16_t>(n));
  };
  for (const tableSlots& r : tableRefs)
    if (r.code == a.action)
      for (int s : r.slots) take(s);
  // The option list may end before the linked-table slot; such a placement has nothing stacked on
  // it.
  if (mayStack(a.action) && a.option.size() > static_cast<size_t>(slot::linkedTable)) take(slot::linkedTable);
  if (a.action == action::raft) take(slot::raftLoadTable);
  return out;
}

// Takes 64-bit coordinates so that a caller can shift an int32 value by one before the test
// without overflow.
bool inside(const mapData& m, int64_t x, int64_t y) { return x >= 0 && y >= 0 && x < m.xsize && y < m.ysize; }

fault checkTargets(const mapData& m, const eventAction& a) {
  if (a.action == action::warp) {
    int32_t x = a.opt(slot::warp::targetX), y = a.opt(slot::warp::targetY);
    if (x == slot::warp::ownCell) return std::nullopt;
    // Stored one higher; (0, 0) is a warp the maker gave no target, which leads to itself.
    if (x == 0 && y == 0) return std::nullopt;
    // Taking off the stored one makes (1, 1) the corner cell (0, 0), and on a map 20 wide x may be
    // as high as 20. A half-empty target such as (0, 3) becomes column -1 and is refused.
    if (!inside(m, int64_t{x} - 1, int64_t{y} - 1)) return fmt::format("warp target ({}, {}) outside the map", x, y);
    int32_t look = a.opt(slot::warp::look);
    if (look < 0 || look > 9) return fmt::format("warp look {}", look);
  }
  if (a.action == action::jumpPanel) {
    int32_t x = a.opt(slot::jump::targetX), y = a.opt(slot::jump::targetY);
    bool noTarget = x == localEvent::noTarget && y == localEvent::noTarget;
    // Unlike warp targets, these are plain cell coordinates, so on a map 20 wide x ends at 19. The
    // no-target mark counts only when both coordinates hold it.
    if (x != slot::warp::ownCell && !noTarget && !inside(m, x, y))
      return fmt::format("jump target ({}, {}) outside the map", x, y);
  }
  return std::nullopt;
}

// Template and sound numbers the placement turns into paths.
fault checkNumbers(const eventAction& a, const playMapLimits& limits) {
  // Both ends are allowed values: with the default 38 monster kinds, 0 to 37 pass and 38 is
  // reported.
  auto within = [&](int s, int lo, int hi) -> fault {
    int32_t v = a.opt(static_cast<size_t>(s));
    if (v < lo || v > hi) return fmt::format("code {} slot {} holds {}", a.action, s, v);
    return std::nullopt;
  };
  switch (a.action) {
    case action::monster:
      return within(slot::monster::kind, 0, limits.monsterKinds - 1);
    case action::doorClosed:
    case action::doorOpen:
      // Asked before the range test, so that this one style passes whatever its number; the portal
      // look of a decoration is let through the same way.
      if (a.opt(slot::door::style) == slot::door::china) return std::nullopt;
      return within(slot::door::style, 0, 9);
    case action::stepSwitch:
      if (auto f = within(slot::stepSwitch::sound, 0, note::count)) return f;
      if (auto f = within(slot::stepSwitch::look, 0, 4)) return f;
      return within(slot::stepSwitch::mode, 0, 2);
    case action::lever:
      return within(slot::lever::look, 0, 4);
    case action::barrel:
      return within(slot::barrel::look, 0, 1);
    case action::ball:
      return within(slot::ball::look, 0, 1);
    case action::needleTrap:
      return within(slot::needleTrap::look, 0, 1);
    case action::shooter:
      return within(slot::shooter::look, 0, 1);
    case action::pitRises:
    case action::floorDrops:
    case action::fallFloor3:
      return within(slot::floor::look, 0, slot::floor::blocksCell);
    case action::stepFloor:
      return within(slot::floor::steppedLook, 0, slot::floor::blocksCell);
    case action::stairsUp:
      return within(slot::stairs::kind, 0, slot::stairs::bumped);
    case action::raft:
      return within(slot::raft::look, 0, 0);
    case action::sign:
    case action::sign2:
      return within(slot::sign::look, 0, 3);
    case action::shortMessage:
      return within(slot::shortMessage::look, 0, 2);
    case action::lamp:
      return within(slot::lamp::look, 0, 7);
    case action::needleBar:
      return within(slot::needleBar::look, 0, 5);
    case action::heart:
      return within(slot::heart::size, 0, 1);
    case action::npc:
      return within(slot::npc::look, 0, 150);
    case action::decoration:
      if (a.opt(slot::decoration::look) == slot::decoration::portal) return std::nullopt;
      return within(slot::decoration::look, 0, 99);
    case action::condenser:
      return within(slot::condenser::chargeTime, 0, 7);
    case action::block:
      return within(slot::block::kind, 0, 4);
    default:
      return std::nullopt;
  }
}

fault checkAction(const mapData& m, const eventAction& a, const playMapLimits& limits) {
  for (const flagSlots& r : flagTable)
    if (r.code == a.action)
      for (int s : r.slots) {
        int32_t f = a.opt(static_cast<size_t>(s));
        if (f < 0 || f > maxFlag) return fmt::format("code {} flag {} in slot {}", a.action, f, s);
      }
  // Equality passes because numbers count from 1: with 12 tables, 12 is the last one and sits at
  // index 11.
  for (uint16_t n : referencedTables(a))
    if (n > m.eventTableData.size()) return fmt::format("code {} names table {}", a.action, n);
  if (auto f = checkTargets(m, a)) return f;
  return checkNumbers(a, limits);
}

// Depth-first walk over the tables that name tables; a table met again on the path is a
// circle.
fault findCircle(const mapData& m) {
  const auto& tables = m.eventTableData;
  // A table is done once all it leads to has been walked without a circle. Meeting it again by
  // another route is then no fault: if 1 names 2 and 3, and both name 4, table 4 is walked once.
  enum : uint8_t { unseen, onPath, done };
  std::vector<uint8_t> state(tables.size(), unseen);
  struct frame {
    size_t table;
    std::vector<uint16_t> next;
    size_t at = 0;
  };
  auto successors = [&](size_t t) {
    std::vector<uint16_t> out;
    for (const eventAction& a : tables[t].eventActions)
      for (uint16_t n : referencedTables(a)) out.push_back(n);
    return out;
  };
  for (size_t root = 0; root < tables.size(); ++root) {
    if (state[root] != unseen) continue;
    // The path is kept in a vector instead of in recursive calls, so a long chain of tables cannot
    // exhaust the call stack.
    std::vector<frame> path{{root, successors(root)}};
    state[root] = onPath;
    while (!path.empty()) {
      // Valid only until the push_back below, which may move the frames; each round takes the
      // reference afresh.
      frame& f = path.back();
      if (f.at == f.next.size()) {
        state[f.table] = done;
        path.pop_back();
        continue;
      }
      size_t n = f.next[f.at++] - 1u;
      // With 1 naming 2, 2 naming 3 and 3 naming 1, the walk stands at 3 when it meets 1 still on
      // the path, and reports tables 3 and 1. A table naming itself is caught here too.
      if (state[n] == onPath) return fmt::format("tables {} and {} name each other in a circle", f.table + 1, n + 1);
      if (state[n] == unseen) {
        state[n] = onPath;
        path.push_back({n, successors(n)});
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> checkPlayMap(const mapData& play, const playMapLimits& limits) {
  if (play.xsize < playMapLimits::minSide || play.ysize < playMapLimits::minSide ||
      play.xsize > playMapLimits::maxSide || play.ysize > playMapLimits::maxSide)
    return fmt::format("sides {} x {}", play.xsize, play.ysize);
  // Must come before the cell loop, which indexes the terrain, rotation and event grids and the
  // tables without testing their lengths.
  if (!playMapFits(play)) return std::string("grids, tables or option counts do not fit");
  size_t cells = play.cells();
  // These grids may be left out of the record, but one that is there must cover the whole map.
  auto runTime = [&](size_t n) { return n == 0 || n == cells; };
  if (!runTime(play.walkable.size()) || !runTime(play.pitfall.size()) || !runTime(play.ice.size()) ||
      !runTime(play.monserWalkable.size()) || !runTime(play.water.size()) || !runTime(play.ball.size()) ||
      !runTime(play.monsterXY.size()))
    return std::string("a run-time grid of the wrong length");
  bool start = false;
  for (size_t c = 0; c < cells; ++c) {
    if (!knownTerrain(play.mapchip[c])) return fmt::format("terrain code {} at cell {}", play.mapchip[c], c);
    if (play.rotateEv[c] > 4) return fmt::format("rotation {} at cell {}", play.rotateEv[c], c);
    uint16_t n = play.events[c];
    if (n == 0) continue;
    // The start stands on its cell, rides a raft, or is the rider of a floor stacked under it.
    auto startsAt = [&](const eventAction& a) {
      return a.action == action::start || (a.action == action::raft && a.opt(slot::raftLoadCode) == action::start);
    };
    for (const eventAction& a : play.eventTableData[n - 1u].eventActions) {
      if (startsAt(a)) start = true;
      int rider = a.opt(slot::linkedTable);
      // The rider's number is tested here because checkAction has not yet run over the options.
      // Only one level is followed: a start on a rider's own rider is not found.
      if (rider > 0 && static_cast<size_t>(rider) <= play.eventTableData.size())
        for (const eventAction& r : play.eventTableData[static_cast<size_t>(rider) - 1u].eventActions)
          if (startsAt(r)) start = true;
    }
  }
  if (!start) return std::string("no start");
  for (const eventTable& t : play.eventTableData)
    for (const eventAction& a : t.eventActions)
      if (auto f = checkAction(play, a, limits)) return f;
  // Comes last because the walk uses table numbers as indexes, which holds only once checkAction
  // has passed them all.
  return findCircle(play);
}

std::optional<mapData> loadCheckedPlayMap(const _localIO& where, const std::string& baseFolder, std::string& why,
                                          const playMapLimits& limits) {
  auto play = loadRecord<mapData>(where, baseFolder);
  if (!play) {
    why = "the play map cannot be read";
    return std::nullopt;
  }
  // On success why keeps whatever the caller had in it, so the returned optional is what tells the
  // outcome.
  if (auto fault = checkPlayMap(*play, limits)) {
    why = *fault;
    return std::nullopt;
  }
  return play;
}

}  // namespace zmk
