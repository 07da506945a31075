// The numbered sounds: effects by what plays them, tunes by where they play.
#pragma once
#include <string_view>

#include "app/common/services.h"  // select, typeChar and slideOut, which the shared screens name

namespace zmk {

namespace se {
enum : int {
  entrance = 0,
  pay = 2,
  jump = 6,
  bombSet = 7,
  explosion = 8,
  arrowShot = 9,
  itemGet = 11,
  scoreGet = 12,
  raftPickUp = 13,
  crumble = 14,
  throwUp = 15,
  swing = 16,
  hit = 17,
  miss = 18,
  hurt = 19,
  die = 20,
  coins = 24,
  speak = 25,
  collect = 26,
  timeLow = 28,
  open = 31,
  fall = 32,
  arrowStrike = 35,
  scoreShows = 36,
  floorSwitch = 37,
  editorSelect = 38,
  capture = 39,
  portal = 47,
  warp = 48,
  block = 49,
  gameOver = 50,
  levelUp = 51,  // never counted
  fire = 61,
  mineTap = 62,
  bigMine = 63,
  mineGold = 64,
  editorDeselect = 67,
  editorPlace = 68,
  editorPaint = 69,
  toggle = 70,
  editorErase = 71,
  editorLinkTarget = 72,
  gong = 74,
};
constexpr int count = 75;
}  // namespace se

// The notes of the musical floor switch: clip n is the sound of its colour n, also played by
// the editor when that colour is chosen (content/sounds/key<n>.sfx).
namespace note {
constexpr int count = 24;
}  // namespace note

namespace bgm {
enum : int {
  stop = -1,  // to playBGM only
  none = 0,   // no next tune after a fade
  hub = 1,
  title = 2,
  dungeon1 = 3,
  dungeon2 = 4,
  dungeon3 = 5,
  dungeon4 = 6,
  clear = 7,
  credits = 9,
  dungeon5 = 10,
  dungeon6 = 11,
  dungeon7 = 12,
  maker1 = 13,
  maker2 = 14,
};
constexpr int count = 15;
constexpr int dungeonTunes[] = {dungeon1, dungeon2, dungeon3, dungeon4, dungeon5, dungeon6, dungeon7};
}  // namespace bgm

// The content file of each number: content/sounds/<name>.sfx and content/music/<name>.score.
struct soundFile {
  int number;
  std::string_view name;
};

// Every effect number the game plays has its own sound.
constexpr soundFile effectFiles[] = {
    // The menus.
    {se::select, "select"},
    {se::slideOut, "slide_out"},
    {se::toggle, "toggle"},
    {se::typeChar, "type"},
    {se::speak, "speak"},
    {se::pay, "pay"},
    {se::capture, "capture"},
    // The title's mine.
    {se::mineTap, "mine_tap"},
    {se::bigMine, "mine_big"},
    {se::mineGold, "mine_gold"},
    // The editor.
    {se::editorSelect, "pick"},
    {se::editorDeselect, "unpick"},
    {se::editorPlace, "place"},
    {se::editorPaint, "paint"},
    {se::editorErase, "erase"},
    {se::editorLinkTarget, "link"},
    // The player character's.
    {se::entrance, "entrance"},
    {se::jump, "hop"},
    {se::swing, "swing"},
    {se::miss, "dodge"},
    {se::hurt, "hurt"},
    {se::die, "die"},
    {se::fall, "fall"},
    {se::block, "shield"},
    {se::levelUp, "level_up"},
    // Things found and taken.
    {se::itemGet, "item"},
    {se::scoreGet, "score"},
    {se::raftPickUp, "pickup"},
    {se::collect, "collect"},
    {se::coins, "coin"},
    {se::scoreShows, "sparkle"},
    // The dungeon's things.
    {se::bombSet, "bomb_set"},
    {se::explosion, "explosion"},
    {se::arrowShot, "shot"},
    {se::arrowStrike, "arrowHit"},
    {se::crumble, "crumble"},
    {se::throwUp, "spring"},
    {se::open, "chestOpen"},
    {se::floorSwitch, "floor_switch"},
    {se::fire, "steam"},
    {se::gong, "gong"},
    {se::hit, "hit"},
    {se::portal, "portal"},
    {se::warp, "stairs"},
    // The play's course.
    {se::timeLow, "time_low"},
    {se::gameOver, "game_over"},
};

constexpr soundFile musicFiles[] = {
    {bgm::hub, "hub"},           {bgm::title, "title"},       {bgm::clear, "clear"},       {bgm::credits, "credits"},
    {bgm::dungeon1, "dungeon1"}, {bgm::dungeon2, "dungeon2"}, {bgm::dungeon3, "dungeon3"}, {bgm::dungeon4, "dungeon4"},
    {bgm::dungeon5, "dungeon5"}, {bgm::dungeon6, "dungeon6"}, {bgm::dungeon7, "dungeon7"}, {bgm::maker1, "maker1"},
    {bgm::maker2, "maker2"},
};

}  // namespace zmk
