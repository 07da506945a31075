/*
 * Builds the list of parts from one constant table and answers lookups in it. The constructor
 * turns each row into a `parts` record, with message numbers resolved to text and flag bits spread
 * into fields, and then adapts the finished list to the edition. Both lookups scan that list from
 * the front and return pointers into it, so row order decides which part is found where a number
 * repeats, and a pointer is good only while the list stays unchanged. getEventResouce works on a
 * single part and turns it, with a colour number, into a template path.
 */
#include "data/catalogue.h"

#include <array>

#include "app/global/gm.h"

namespace zmk {
namespace {

namespace flag {
// One bit each, so a row combines them with |: the npc row has link, linkhole, initpos and
// message, 1 + 2 + 4 + 64 = 71. A new flag needs a free bit, and the constructor must copy it out
// as well.
enum : uint16_t {
  link = 1 << 0,
  linkhole = 1 << 1,
  initpos = 1 << 2,
  target = 1 << 3,
  content = 1 << 4,
  energy = 1 << 5,
  message = 1 << 6,
  secret = 1 << 7,
};
}

// One catalogue row. name and description are message numbers (-1: no text); a name may
// carry a literal suffix.
struct row {
  // Ids are unique but do not follow the row order (29 to 32 stand between 6 and 7), so an id is
  // never an index. originalID may repeat. tab and pctab are two separate groupings: in mode 1,
  // tab 0 is divided between pctab 0 and 1, and tab 3 between 4 and 5. The mode 2 rows have -1 in
  // both.
  int32_t id, originalID, mode, tab, pctab;
  const char* resouce;
  // Also selects the folder and the form of the path in getEventResouce: -1 on the mon rows, 0 on
  // the rows without a template, otherwise the number of colours.
  int32_t color;
  float height;
  int32_t price, name;
  // Must not be null, because it is appended to a string; rows without a suffix carry "". Ids 39
  // and 40 share message 675 and differ only by their suffixes "1" and "2".
  const char* nameSuffix;
  int32_t description;
  uint16_t flags;
  // op repeats the number that ends a mon or obj template name, so mon20 has 20 and obj11 has 11;
  // the other rows leave it 0. It is stored separately, so a new row of these kinds needs both.
  int32_t dualput, raftput, op;
};

// id, originalID, mode, tab, pctab, template, colours, height, price, name, suffix,
// description, flags, dualput, raftput, op
constexpr row rows[] = {
    {0, 0, 0, 999, 999, "", 0, 0.f, 0, -1, "", -1, 0, 0, 0, 0},
    {1, 2, 0, 0, 0, "", 0, 0.f, 0, 366, "", 367, 0, 0, 0, 0},
    {2, 17, 0, 0, 0, "", 0, 0.f, 0, 372, "", 367, 0, 0, 0, 0},
    {3, 1, 0, 0, 0, "", 0, 0.f, 0, 373, "", 367, 0, 0, 0, 0},
    {4, 25, 0, 0, 0, "", 0, 0.f, 500, 374, "", 367, 0, 0, 0, 0},
    {5, 21, 0, 0, 0, "", 0, 0.f, 500, 375, "", 367, 0, 0, 0, 0},
    {6, 12, 0, 0, 0, "", 0, 0.f, 500, 376, "", 367, 0, 0, 0, 0},
    {29, 38, 0, 0, 0, "", 0, 0.f, 500, 578, "", 367, 0, 0, 0, 0},
    {30, 39, 0, 0, 0, "", 0, 0.f, 500, 579, "", 367, 0, 0, 0, 0},
    {31, 40, 0, 0, 0, "", 0, 0.f, 500, 580, "", 367, 0, 0, 0, 0},
    {32, 41, 0, 0, 0, "", 0, 0.f, 500, 581, "", 367, 0, 0, 0, 0},
    {7, 13, 0, 1, 1, "", 0, 0.f, 0, 377, "", 367, 0, 0, 0, 0},
    {8, 11, 0, 1, 1, "", 0, 0.f, 500, 378, "", 367, 0, 0, 0, 0},
    {9, 8, 0, 1, 1, "", 0, 0.f, 500, 379, "", 367, 0, 0, 0, 0},
    {10, 5, 0, 1, 1, "", 0, 0.f, 500, 380, "", 367, 0, 0, 0, 0},
    {11, 34, 0, 1, 1, "", 0, 0.f, 500, 381, "", 367, 0, 0, 0, 0},
    {12, 27, 0, 1, 1, "", 0, 0.f, 1000, 382, "", 367, 0, 0, 0, 0},
    {13, 3, 0, 2, 2, "", 0, 0.4f, 0, 383, "", 368, 0, 0, 0, 0},
    {16, 28, 0, 2, 2, "", 0, 0.4f, 800, 384, "", 368, 0, 0, 0, 0},
    {17, 29, 0, 2, 2, "", 0, 0.4f, 800, 385, "", 368, 0, 0, 0, 0},
    {14, 6, 0, 2, 2, "", 0, 0.6f, 0, 386, "", 369, 0, 0, 0, 0},
    {15, 9, 0, 2, 2, "", 0, 0.6f, 0, 387, "", 369, 0, 0, 0, 0},
    {19, 14, 0, 2, 2, "", 0, 0.6f, 0, 388, "", 369, 0, 0, 0, 0},
    {36, 45, 0, 2, 2, "", 0, 0.6f, 1, 673, "", 369, flag::secret, 0, 0, 0},
    {37, 46, 0, 2, 2, "", 0, 0.6f, 1, 673, "", 369, flag::secret, 0, 0, 0},
    {38, 47, 0, 2, 2, "", 0, 1.6f, 1, 674, "", 371, flag::secret, 0, 0, 0},
    {39, 48, 0, 2, 2, "", 0, 1.6f, 1, 675, "1", 368, flag::secret, 0, 0, 0},
    {40, 49, 0, 2, 2, "", 0, 1.6f, 1, 675, "2", 368, flag::secret, 0, 0, 0},
    {27, 20, 0, 3, 3, "", 0, 0.6f, 500, 389, "", 369, 0, 0, 0, 0},
    {28, 33, 0, 3, 3, "", 0, 0.6f, 0, 390, "", 369, 0, 0, 0, 0},
    {18, 32, 0, 3, 3, "", 0, 0.6f, 500, 391, "", 370, 0, 0, 0, 0},
    {20, 35, 0, 3, 3, "", 0, 0.6f, 0, 392, "", 371, 0, 0, 0, 0},
    {21, 36, 0, 3, 3, "", 0, 0.6f, 500, 393, "", 371, 0, 0, 0, 0},
    {22, 37, 0, 3, 3, "", 0, 0.6f, 500, 394, "", 371, 0, 0, 0, 0},
    {33, 42, 0, 3, 3, "", 0, 0.6f, 1000, 592, "", 369, 0, 0, 0, 0},
    {34, 43, 0, 3, 3, "", 0, 0.6f, 1000, 592, "", 369, 0, 0, 0, 0},
    {35, 44, 0, 3, 3, "", 0, 1.6f, 1000, 593, "", 371, 0, 0, 0, 0},
    {23, 10, 0, 4, 4, "", 0, 0.01f, 0, 395, "", 399, 0, 0, 0, 0},
    {25, 23, 0, 4, 4, "", 0, 0.01f, 1000, 396, "", 400, 0, 0, 0, 0},
    {24, 26, 0, 4, 4, "", 0, 0.01f, 1000, 397, "", 401, 0, 0, 0, 0},
    {26, 31, 0, 4, 4, "", 0, 0.01f, 1000, 398, "", 402, 0, 0, 0, 0},
    {1001, 35, 1, 0, 0, "lever", 5, 0.4f, 0, 403, "", 404, flag::link | flag::energy, 0, 0, 0},
    {1002, 34, 1, 0, 0, "switch", 4, 0.2f, 0, 405, "", 406, flag::link | flag::energy, 1, 0, 0},
    {1003, 34, 1, 0, 0, "switch4", 1, 0.2f, 2500, 407, "", 408, flag::link | flag::energy, 0, 0, 0},
    {1022, 118, 1, 0, 0, "candle", 1, 0.8f, 3000, 409, "", 410, flag::link | flag::initpos | flag::energy, 0, 0, 0},
    {1004, 9, 1, 0, 0, "door", 10, 1.6f, 0, 411, "", 412, flag::link | flag::linkhole | flag::initpos, 0, 0, 0},
    {1019, 17, 1, 0, 0, "fallFloor", 13, 0.2f, 0, 413, "", 414, flag::link | flag::linkhole | flag::initpos, 1, 0, 0},
    {1005, 41, 1, 0, 0, "doorkey", 1, 1.4f, 0, 415, "", 416, 0, 0, 0, 0},
    {1014, 11, 1, 0, 0, "box0", 1, 1.2f, 0, 417, "", 418, 0, 2, 2, 0},
    {1047, 11, 1, 0, 0, "boxIceIcon", 1, 1.2f, 2000, 419, "", 420, flag::content, 2, 2, 0},
    {1073, 11, 1, 0, 0, "box2", 1, 1.2f, 0, 585, "", 586, 0, 2, 2, 0},
    {1012, 135, 1, 0, 0, "jump", 1, 0.6f, 5000, 421, "", 422, flag::linkhole | flag::target, 0, 0, 0},
    {1077, 149, 1, 0, 1, "bonfire", 1, 0.3f, 5000, 679, "", 680, flag::initpos, 0, 0, 0},
    {1060, 3, 1, 0, 1, "messageObj", 4, 0.6f, 1500, 423, "", 424, flag::link | flag::message | flag::energy, 0, 0, 0},
    {1061, 44, 1, 0, 1, "messageSObj", 3, 0.6f, 2000, 425, "", 426, flag::message | flag::energy, 0, 0, 0},
    {1065, 28, 1, 0, 1, "npc", 20, 0.6f, 2500, 427, "", 428,
     flag::link | flag::linkhole | flag::initpos | flag::message, 2, 2, 0},
    {1066, 34, 1, 0, 1, "switchKey", 24, 0.2f, 4000, 429, "", 430, flag::link | flag::energy, 1, 0, 0},
    {1067, 143, 1, 0, 1, "logicalParity", 1, 0.6f, 5000, 568, "", 572, flag::link | flag::linkhole | flag::initpos, 0,
     0, 0},
    {1068, 144, 1, 0, 1, "logicalAny", 1, 0.6f, 5000, 569, "", 573, flag::link | flag::linkhole | flag::initpos, 0, 0,
     0},
    {1069, 145, 1, 0, 1, "logicalCondencer", 8, 0.4f, 5000, 570, "", 574, flag::link | flag::linkhole, 0, 0, 0},
    {1070, 141, 1, 0, 1, "led", 8, 0.2f, 5000, 571, "", 575, flag::link | flag::linkhole | flag::initpos, 0, 0, 0},
    {1071, 142, 1, 0, 1, "ledcolor", 1, 0.2f, 5000, 577, "", 576, flag::link | flag::linkhole, 0, 0, 0},
    {1074, 147, 1, 0, 1, "drawbridge", 1, 0.4f, 3000, 594, "", 595, flag::link | flag::linkhole | flag::initpos, 0, 0,
     0},
    {1075, 9, 1, 0, 1, "doorChina", 1, 1.6f, 1, 678, "", 412,
     flag::link | flag::linkhole | flag::initpos | flag::secret, 0, 0, 0},
    {1076, 148, 1, 0, 1, "switchdora", 1, 1.2f, 1, 677, "", 404,
     flag::link | flag::linkhole | flag::energy | flag::secret, 0, 0, 0},
    {1020, 13, 1, 1, 2, "ballIcon", 2, 1.2f, 0, 431, "", 432, flag::linkhole, 0, 0, 0},
    {1016, 19, 1, 1, 2, "needletrapIcon", 1, 0.2f, 0, 433, "", 434, flag::initpos, 0, 0, 0},
    {1015, 12, 1, 1, 2, "raftIcon", 1, 0.2f, 500, 435, "", 436, 0, 0, 1, 0},
    {1021, 138, 1, 1, 2, "raftrotateIcon", 1, 0.1f, 1000, 437, "", 438, 0, 0, 0, 0},
    {1017, 20, 1, 1, 2, "fallFloorBob", 13, 0.2f, 500, 439, "", 440, flag::initpos, 1, 0, 0},
    {1018, 42, 1, 1, 2, "fallFloorCrumble", 13, 0.2f, 500, 441, "", 442, flag::initpos, 1, 0, 0},
    {1023, 26, 1, 1, 2, "shooter", 2, 0.8f, 2000, 443, "", 444, flag::link | flag::linkhole | flag::initpos, 0, 2, 0},
    {1025, 131, 1, 1, 2, "panel_stopicon", 1, 0.2f, 1000, 445, "", 446, 0, 1, 0, 0},
    {1026, 132, 1, 1, 2, "panel_skipicon", 1, 0.2f, 1000, 447, "", 448, 0, 1, 0, 0},
    {1027, 133, 1, 1, 2, "panel_confuseicon", 1, 0.2f, 1000, 449, "", 450, 0, 1, 0, 0},
    {1029, 134, 1, 1, 2, "rot", 6, 1.6f, 2000, 451, "", 452, flag::linkhole | flag::initpos, 0, 0, 0},
    {1028, 51, 1, 1, 2, "meteoPointicon", 1, 1.6f, 8000, 453, "", 454, flag::link | flag::linkhole | flag::initpos, 0,
     0, 0},
    {1013, 78, 1, 1, 2, "warpicon1", 1, 0.6f, 4000, 455, "", 456, flag::target, 0, 0, 0},
    {1006, 40, 1, 2, 3, "key", 1, 0.2f, 0, 457, "", 458, 0, 2, 2, 0},
    {1007, 38, 1, 2, 3, "itemArrow", 1, 0.2f, 0, 459, "", 460, 0, 2, 2, 0},
    {1008, 37, 1, 2, 3, "itemBom", 1, 0.4f, 0, 461, "", 462, 0, 2, 2, 0},
    {1009, 88, 1, 2, 3, "itembox", 1, 0.4f, 0, 463, "", 464, 0, 2, 2, 0},
    {1011, 39, 1, 2, 3, "itemWand", 1, 0.4f, 0, 465, "", 466, 0, 2, 2, 0},
    {1010, 11, 1, 2, 3, "treasure0", 1, 0.4f, 500, 467, "", 468, flag::link | flag::content | flag::energy, 2, 2, 0},
    {1024, 52, 1, 2, 3, "barrel0", 1, 0.4f, 500, 469, "", 470, flag::content, 0, 0, 0},
    {1072, 146, 1, 2, 3, "heart", 2, 0.4f, 2000, 583, "", 584, 0, 2, 2, 0},
    {1030, 2, 1, 3, 4, "mon0", -1, 0.8f, 0, 471, "", 472, flag::link | flag::initpos | flag::content | flag::energy, 2,
     2, 0},
    {1031, 2, 1, 3, 4, "mon1", -1, 1.4f, 0, 473, "", 474, flag::link | flag::initpos | flag::content | flag::energy, 2,
     2, 1},
    {1032, 2, 1, 3, 4, "mon2", -1, 1.6f, 500, 475, "", 476, flag::link | flag::initpos | flag::content | flag::energy,
     2, 2, 2},
    {1033, 2, 1, 3, 4, "mon3", -1, 1.6f, 1000, 477, "", 478, flag::link | flag::initpos | flag::content | flag::energy,
     2, 2, 3},
    {1034, 2, 1, 3, 4, "mon4", -1, 0.8f, 1000, 479, "", 480, flag::link | flag::initpos | flag::content | flag::energy,
     2, 2, 4},
    {1035, 2, 1, 3, 4, "mon5", -1, 0.8f, 1200, 481, "", 482, flag::link | flag::initpos | flag::content | flag::energy,
     2, 2, 5},
    {1036, 2, 1, 3, 4, "mon20", -1, 0.8f, 1200, 483, "", 484, flag::link | flag::initpos | flag::content | flag::energy,
     2, 2, 20},
    {1037, 2, 1, 3, 4, "mon19", -1, 0.8f, 1200, 485, "", 486, flag::link | flag::initpos | flag::content | flag::energy,
     2, 2, 19},
    {1038, 2, 1, 3, 4, "mon21", -1, 1.6f, 2000, 487, "", 488, flag::link | flag::initpos | flag::content | flag::energy,
     2, 2, 21},
    {1039, 2, 1, 3, 4, "mon18", -1, 1.6f, 2000, 489, "", 490, flag::link | flag::initpos | flag::content | flag::energy,
     2, 2, 18},
    {1040, 2, 1, 3, 4, "mon17", -1, 0.8f, 1500, 491, "", 492, flag::link | flag::initpos | flag::content | flag::energy,
     2, 2, 17},
    {1041, 2, 1, 3, 4, "mon35", -1, 0.8f, 5000, 493, "", 494, flag::link | flag::initpos | flag::content | flag::energy,
     2, 2, 35},
    {1042, 2, 1, 3, 4, "mon34", -1, 1.6f, 3000, 495, "", 496, flag::link | flag::initpos | flag::content | flag::energy,
     2, 2, 34},
    {1043, 2, 1, 3, 4, "mon30", -1, 1.4f, 2500, 497, "", 498, flag::link | flag::initpos | flag::content | flag::energy,
     2, 2, 30},
    {1044, 2, 1, 3, 5, "mon8", -1, 1.6f, 5000, 499, "", 500, flag::link | flag::initpos | flag::content | flag::energy,
     2, 2, 8},
    {1045, 2, 1, 3, 5, "mon16", -1, 0.8f, 1500, 501, "", 502, flag::link | flag::initpos | flag::content | flag::energy,
     2, 2, 16},
    {1048, 2, 1, 3, 5, "mon14", -1, 1.4f, 3000, 503, "", 504, flag::link | flag::initpos | flag::content | flag::energy,
     2, 2, 14},
    {1046, 2, 1, 3, 5, "mon10", -1, 2.f, 10000, 505, "", 506, flag::link | flag::initpos | flag::content | flag::energy,
     2, 2, 10},
    {1063, 2, 1, 3, 5, "mon7", -1, 2.f, 15000, 507, "", 508, flag::link | flag::initpos | flag::content | flag::energy,
     2, 2, 7},
    {1062, 2, 1, 3, 5, "mon6", -1, 2.f, 30000, 509, "", 510, flag::link | flag::initpos | flag::content | flag::energy,
     2, 2, 6},
    {1049, 65, 1, 4, 6, "obj0", 1, 1.6f, 0, 383, "", 511, 0, 0, 0, 0},
    {1050, 65, 1, 4, 6, "obj1", 1, 1.6f, 0, 513, "", 511, 0, 0, 0, 1},
    {1051, 65, 1, 4, 6, "obj2", 1, 1.6f, 0, 514, "", 511, 0, 0, 0, 2},
    {1052, 65, 1, 4, 6, "obj3", 1, 1.6f, 1000, 515, "", 511, 0, 0, 0, 3},
    {1053, 65, 1, 4, 6, "obj4", 1, 1.6f, 1000, 516, "", 511, 0, 0, 0, 4},
    {1054, 65, 1, 4, 6, "obj5", 1, 1.6f, 1000, 517, "", 511, 0, 0, 0, 5},
    {1055, 65, 1, 4, 6, "obj6", 1, 1.6f, 1000, 518, "", 511, 0, 0, 0, 6},
    {1056, 65, 1, 4, 6, "obj7", 1, 1.6f, 1000, 519, "", 511, 0, 0, 0, 7},
    {1057, 65, 1, 4, 6, "obj8", 1, 1.6f, 1000, 512, "", 511, 0, 0, 0, 8},
    {1058, 65, 1, 4, 6, "obj11", 1, 1.6f, 1000, 520, "", 511, 0, 0, 0, 11},
    {1059, 65, 1, 4, 6, "obj12", 1, 1.6f, 1000, 521, "", 511, 0, 0, 0, 12},
    {1064, 65, 1, 4, 6, "obj10", 1, 1.6f, 1000, 522, "", 511, 0, 0, 0, 10},
    {1100, 1, 2, -1, -1, "playerIcon", 1, 1.6f, 0, 523, "", 524, 0, 2, 0, 0},
    {1101, 49, 2, -1, -1, "stairIcon", 3, 0.4f, 0, 525, "", 526, 0, 0, 0, 0},
};

// Stops the build when a row is lost or added by accident; a deliberate change to the table has to
// change this number too.
static_assert(std::size(rows) == 120);

}  // namespace

// The colour c is used as given and is not checked against the part's colour count, so the caller
// must pass one that has a template.
std::string parts::getEventResouce(int32_t c) const {
  // Catches 0 as well as -1, and c is ignored here: mon0 gives "monsters/mon0" for every colour.
  if (color < 1) return "monsters/" + resouce;
  // A part with a single colour has no number in its path: doorkey gives "event/doorkey". The two
  // ids named here go without the number whatever their colour count is.
  if (color == 1 || id == partId::keySwitch || id == partId::condenser) return "event/" + resouce;
  // The lever with c = 2 gives "event/lever2".
  return "event/" + resouce + std::to_string(c);
}

// The edition flags and the texts are read from GM once, here. The names and descriptions are then
// plain strings in the list, so a later change in GM does not reach a mapparts that already
// exists.
mapparts::mapparts()
    : mapparts(partsEdition{.chinese = GM::CHINESE, .review = GM::CHINESEREVIEW}, [](int n) { return GM::text(n); }) {}

// Takes the edition and the text source as arguments, so a list can be built without GM's values.
// The order matters: the list is filled completely from the shared table first, and only then
// adjusted, which leaves the table the same for every edition.
mapparts::mapparts(partsEdition e, const std::function<std::string(int)>& text) {
  // A negative number means no text, and an empty `text` function is allowed: both give an empty
  // string instead of a call.
  auto message = [&](int32_t n) { return n < 0 || !text ? std::string() : text(n); };
  // The final size is known, so the list is allocated once instead of growing while it is filled.
  partsList.reserve(std::size(rows));
  for (const row& r : rows) {
    parts p;
    p.id = r.id;
    p.originalID = r.originalID;
    p.mode = r.mode;
    p.tab = r.tab;
    p.pctab = r.pctab;
    p.resouce = r.resouce;
    p.color = r.color;
    p.height = r.height;
    p.price = r.price;
    // The suffix is added even when the message is empty: without a text source, id 39 is named
    // just "1".
    p.j = message(r.name) + r.nameSuffix;
    p.jd = message(r.description);
    // From here each flag bit goes to its own field. A flag without a line of its own here would
    // be lost, since the record does not keep the combined value.
    p.link = r.flags & flag::link;
    p.linkhole = r.flags & flag::linkhole;
    p.initpos = r.flags & flag::initpos;
    p.target = r.flags & flag::target;
    p.content = r.flags & flag::content;
    p.energy = r.flags & flag::energy;
    p.message = r.flags & flag::message;
    // Set on seven rows, which are also the only ones with a price of 1.
    p.secret = r.flags & flag::secret;
    p.dualput = r.dualput;
    p.raftput = r.raftput;
    p.op = r.op;
    // The record can be moved out because the next pass starts with a new one. Appending keeps the
    // table's order, on which getIdByOriginalID depends.
    partsList.push_back(std::move(p));
  }
  if (e.chinese) {
    for (auto& p : partsList) {
      // Changes the path as well as the count: with one colour, getEventResouce returns the bare
      // name without a number.
      if (p.id == partId::shortMessageSign) p.color = 1;
      // Still above 1, so this part's path keeps its colour number.
      if (p.id == partId::sign) p.color = 3;
    }
  }
  // The part is removed, not hidden, so getPartsByID returns null for this id in the review
  // edition and callers must be ready for that. It runs before any pointer into the list has been
  // handed out; erasing later would shift the parts behind it and spoil such pointers.
  if (e.review) std::erase_if(partsList, [](const parts& p) { return p.id == partId::keySwitch; });
}

// Returns null for an unknown id. The pointer belongs to the list: do not delete it, and do not
// keep it beyond the life of this mapparts.
const parts* mapparts::getPartsByID(int32_t id) const {
  for (const auto& p : partsList)
    if (p.id == id) return &p;
  return nullptr;
}

// Returns the whole part, not just its id, or null when no row has the number. Mode is not
// compared, and the first row wins: 65 is shared by all the obj rows and gives 1049, while 34
// stands on ids 11, 1002, 1003 and 1066 and gives 11. Moving rows in the table can therefore
// change the answer.
const parts* mapparts::getIdByOriginalID(int32_t originalID) const {
  for (const auto& p : partsList)
    if (p.originalID == originalID) return &p;
  return nullptr;
}

}  // namespace zmk
