/*
 * Turns the text of a dungeon drawing into a card and a map, and writes them out with the map's
 * compiled form. reader goes through the text line by line, taking header lines, map rows and
 * terrain symbols as they come but only storing event lines. At the end of the text it builds the
 * card, fills the tiles, places the events, resolves their links and tests which parts share a
 * cell; placing needs the whole map, and links need the events in place. The first mistake ends
 * the reading with a message that names file and line.
 */
#include "data/drawing.h"

#include <cctype>
#include <charconv>
#include <map>

#include "app/global/gm.h"
#include "data/catalogue.h"
#include "data/compiler.h"

namespace zmk {
namespace {

constexpr int maxSide = 25;

// The names a drawing gives the event parts; monsters and decorations go by their
// template names (mon0 …, obj0 …), and any part by its number.
constexpr std::pair<std::string_view, int32_t> eventNames[] = {
    {"start", 1100},        {"goal", 1101},
    {"lever", 1001},        {"switch", 1002},
    {"switch4", 1003},      {"key-switch", 1066},
    {"candle", 1022},       {"door", 1004},
    {"door2", 1075},        {"key-door", 1005},
    {"arrow-door", 1076},   {"pit-floor", 1019},
    {"rising-floor", 1017}, {"crumbling-floor", 1018},
    {"box", 1014},          {"ice-block", 1047},
    {"iron-block", 1073},   {"chest", 1010},
    {"barrel", 1024},       {"jump", 1012},
    {"bonfire", 1077},      {"sign", 1060},
    {"notice", 1061},       {"character", 1065},
    {"parity", 1067},       {"any", 1068},
    {"condenser", 1069},    {"lamp", 1070},
    {"colour-lamp", 1071},  {"drawbridge", 1074},
    {"ball", 1020},         {"needles", 1016},
    {"raft", 1015},         {"turning-raft", 1021},
    {"shooter", 1023},      {"stop-panel", 1025},
    {"skip-panel", 1026},   {"confusion-panel", 1027},
    {"rotator", 1029},      {"meteor", 1028},
    {"warp", 1013},         {"key", 1006},
    {"arrows", 1007},       {"bomb", 1008},
    {"item-box", 1009},     {"wand", 1011},
    {"heart", 1072},
};

// Terrain symbols every drawing knows: floor, wall, and no tile.
constexpr std::pair<char, int32_t> defaultTerrain[] = {{'.', 1}, {'#', 13}, {'_', 0}};

constexpr std::pair<std::string_view, int32_t> facings[] = {
    {"down", 0}, {"left", 1}, {"up", 2}, {"right", 3}, {"random", 4}};

// Five letters from the name's hash, so that a drawing always packs to the same folder.
std::string stablePrefix(std::string_view name) {
  constexpr uint64_t fnvOffset = 1469598103934665603ull, fnvPrime = 1099511628211ull;  // 64-bit FNV-1a
  uint64_t h = fnvOffset;
  for (char c : name) h = (h ^ static_cast<uint8_t>(c)) * fnvPrime;
  std::string prefix;
  // Takes base-52 digits from the low end: 0 to 25 give A to Z and 26 to 51 give a to z, so 27 is
  // b. Changing the hash or this order would give a drawing without a prefix line another prefix.
  for (int i = 0; i < 5; ++i, h /= 52) {
    auto letter = static_cast<int>(h % 52);
    prefix += static_cast<char>(letter < 26 ? 'A' + letter : 'a' + letter - 26);
  }
  return prefix;
}

// Letters and digits in the map are labels for events, so a terrain symbol must be some other
// character. The cast keeps a negative char from reaching isalnum, where it is undefined.
bool isLabel(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// The whole word must be one decimal number that fits 64 bits: "12a", "+3" and an empty word give
// nothing. A minus sign passes, so callers that need 0 or more test for it.
std::optional<int64_t> number(std::string_view word) {
  int64_t v = 0;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  if (ec != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return v;
}

// The bounds are the largest map's, 0 to 24 each way, not this map's: "3,24" passes even when the
// map is ten rows high. Callers therefore test the real size or look for an event at the cell.
std::optional<std::pair<int32_t, int32_t>> cell(std::string_view word) {
  size_t comma = word.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  auto x = number(word.substr(0, comma)), y = number(word.substr(comma + 1));
  if (!x || !y || *x < 0 || *y < 0 || *x >= maxSide || *y >= maxSide) return std::nullopt;
  return std::pair{static_cast<int32_t>(*x), static_cast<int32_t>(*y)};
}

struct word {
  std::string text;
  bool quoted = false;
};

// Splits a line into words; a quoted word may hold spaces and the escapes \" \\ \n.
std::optional<std::vector<word>> words(std::string_view line, std::string& why) {
  std::vector<word> out;
  size_t i = 0;
  while (i < line.size()) {
    if (std::isspace(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    word w;
    if (line[i] == '"') {
      w.quoted = true;
      for (++i;; ++i) {
        if (i >= line.size()) {
          why = "a quoted text is not closed";
          return std::nullopt;
        }
        if (line[i] == '"') break;
        // After a backslash, n becomes a line break and whatever else follows stands for itself. A
        // backslash that ends the line is kept as text, and the missing quote is then reported.
        if (line[i] == '\\' && i + 1 < line.size()) {
          char e = line[++i];
          w.text += e == 'n' ? '\n' : e;
        } else {
          w.text += line[i];
        }
      }
      ++i;
    } else {
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i]))) w.text += line[i++];
    }
    out.push_back(std::move(w));
  }
  return out;
}

// The reading of one drawing; the first mistake stops it.
class reader {
public:
  reader(std::string_view fileName, std::string& error) : fileName_(fileName), error_(error) {
    for (auto [symbol, part] : defaultTerrain) terrain_[symbol] = part;
  }

  std::optional<dungeonDrawing> read(std::string_view text);

private:
  struct eventLine {
    int line;
    std::vector<word> words;
  };

  // Returns false so that a check can fail and return in one expression. A later call does not
  // replace the first message, so error must be empty when reading begins.
  bool fail(int line, const std::string& what) {
    if (error_.empty()) error_ = fmt::format("{}:{}: {}", fileName_, line, what);
    return false;
  }
  bool header(int line, const std::vector<word>& w);
  bool mapRow(int line, std::string_view row);
  bool terrainLine(int line, const std::vector<word>& w);
  bool placeEvents(const eventLine& e, dungeonDrawing& d);
  bool linkEvents(dungeonDrawing& d);
  bool checkStacking(const dungeonDrawing& d);
  std::vector<std::pair<int32_t, int32_t>> cellsOf(char label) const;

  std::string_view fileName_;
  std::string& error_;
  mapparts catalogue_{partsEdition{}, {}};
  std::map<char, int32_t> terrain_;
  // The terrain that lies beneath labels. It is looked up after the whole text is read, so an
  // under line counts wherever it stands.
  char under_ = '.';
  std::string name_, comment_, prefix_;
  int64_t made_ = 0, price_ = dungeonCard::newPrice;
  bool editable_ = false, graves_ = false;
  int mapLine_ = 0, eventsLine_ = 0;
  std::vector<std::string> rows_;
  std::vector<eventLine> events_;
  // Per placed event: the line that placed it, and its link as written (empty: none).
  std::vector<int> placedBy_;
  // placedBy_ and linkTo_ are read by an event's index in eventData, so they must grow in step
  // with it.
  std::vector<std::string> linkTo_;
};

std::optional<dungeonDrawing> reader::read(std::string_view text) {
  enum class section { header, map, terrain, events } in = section::header;
  int line = 0;
  size_t start = 0;
  // The <= lets in a last line without a line break, and an empty text as one empty line. The last
  // line sets start to size + 1, which ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(start, end - start);
    start = end + 1;
    ++line;
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    bool indented = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');
    // Only a # in the first column is a comment. Indented, it can be the wall symbol, so map rows
    // must keep their indent.
    if (!raw.empty() && raw[0] == '#') continue;
    // Map rows do not go through words(), because a quote may be a terrain symbol there.
    if (indented && in == section::map) {
      if (raw.find_first_not_of(" \t") == std::string_view::npos) continue;
      if (!mapRow(line, raw)) return std::nullopt;
      continue;
    }
    std::string why;
    auto w = words(raw, why);
    if (!w) return fail(line, why), std::nullopt;
    if (w->empty()) continue;
    if (!indented) {
      const std::string& first = (*w)[0].text;
      // A section word counts only when alone on its line. Other lines without indent are header
      // lines and close the section, so indented lines after them are refused until the next
      // section word.
      if (w->size() == 1 && (first == "map" || first == "terrain" || first == "events")) {
        in = first == "map" ? section::map : first == "terrain" ? section::terrain : section::events;
        if (in == section::events && !eventsLine_) eventsLine_ = line;
        if (in == section::map) {
          if (mapLine_) return fail(line, "a second map"), std::nullopt;
          mapLine_ = line;
        }
        continue;
      }
      in = section::header;
      if (!header(line, *w)) return std::nullopt;
      continue;
    }
    bool ok = true;
    switch (in) {
      case section::header:
        ok = fail(line, "an indented line outside map, terrain and events");
        break;
      case section::map:
        break;
      case section::terrain:
        ok = terrainLine(line, *w);
        break;
      case section::events:
        events_.push_back({line, std::move(*w)});
        break;
    }
    if (!ok) return std::nullopt;
  }

  if (name_.empty()) return fail(1, "the dungeon has no name"), std::nullopt;
  if (rows_.empty()) return fail(line, "the dungeon has no map"), std::nullopt;
  // Blank rows were skipped in the map, and mapRow holds each row to the first one's width, so the
  // map is a full rectangle at least one cell wide.
  auto width = static_cast<int32_t>(rows_[0].size()), height = static_cast<int32_t>(rows_.size());
  if (height > maxSide)
    return fail(mapLine_, fmt::format("the map is {} rows high; at most {}", height, maxSide)), std::nullopt;

  dungeonDrawing d;
  d.card = dungeonCard::make(name_, comment_, width, height, GM::VERSION, GM::LANGUAGE);
  d.card.dateMake = made_;
  d.card.dateModify = made_;
  d.card.prefix = prefix_.empty() ? stablePrefix(name_) : prefix_;
  d.card.price = static_cast<int32_t>(price_);
  d.card.editable = editable_;
  d.card.graveMessage = graves_;
  d.map = mapDataLocal::make(d.card);
  d.map.dateModify = made_;

  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      char c = rows_[static_cast<size_t>(y)][static_cast<size_t>(x)];
      // A label shows where an event goes, not what lies under it, so its tile is the under
      // terrain. With under ~ and a row ~a~, all three tiles are the ~ terrain.
      char symbol = isLabel(c) ? under_ : c;
      auto t = terrain_.find(symbol);
      if (t == terrain_.end())
        return fail(mapLine_ + 1 + y, fmt::format("'{}' is no terrain symbol; name it under terrain", symbol)),
               std::nullopt;
      // The lookup is used unchecked because terrainLine admits only ids the catalogue knows; a
      // new entry in defaultTerrain must be one of them too.
      d.map.mapchip[static_cast<size_t>(x + y * width)] =
          static_cast<uint16_t>(catalogue_.getPartsByID(t->second)->originalID);
    }

  for (const auto& e : events_)
    if (!placeEvents(e, d)) return std::nullopt;
  // The other half of the label test in placeEvents: there a line's label must be in the map, here
  // a map label must have a line. Without it a forgotten event would leave bare terrain and no
  // message.
  for (const std::string& row : rows_)
    for (char c : row)
      if (isLabel(c) && std::none_of(events_.begin(), events_.end(),
                                     [&](const eventLine& e) { return e.words[0].text == std::string(1, c); }))
        return fail(mapLine_, fmt::format("label '{}' stands in the map but no event line names it", c)), std::nullopt;
  if (!linkEvents(d) || !checkStacking(d)) return std::nullopt;

  auto count = [&](int32_t id) {
    return std::count_if(d.map.eventData.begin(), d.map.eventData.end(),
                         [&](const localEvent& e) { return e.id == id; });
  };
  int whole = eventsLine_ ? eventsLine_ : 1;  // where mistakes of the whole list are told
  // 1100 and 1101 are start and goal in eventNames. Counting placed events, not lines, catches a
  // start label that stands in two cells.
  if (count(1100) != 1) return fail(whole, "a dungeon has exactly one start"), std::nullopt;
  if (count(1101) < 1) return fail(whole, "a dungeon needs a goal"), std::nullopt;
  if (d.map.eventData.size() > static_cast<size_t>(GM::MAXEVENT))
    return fail(whole, fmt::format("{} events; at most {}", d.map.eventData.size(), GM::MAXEVENT)), std::nullopt;
  return d;
}

bool reader::header(int line, const std::vector<word>& w) {
  const std::string& key = w[0].text;
  std::string rest;
  // Words after the key are joined by single spaces, so a longer gap in a name survives only
  // inside quotes.
  for (size_t i = 1; i < w.size(); ++i) rest += (i > 1 ? " " : "") + w[i].text;
  auto yesNo = [&](bool& out) {
    if (rest != "yes" && rest != "no") return fail(line, key + " is yes or no");
    out = rest == "yes";
    return true;
  };
  if (key == "name")
    name_ = rest;
  else if (key == "comment")
    comment_ = rest;
  else if (key == "editable")
    return yesNo(editable_);
  else if (key == "graves")
    return yesNo(graves_);
  else if (key == "price" || key == "made") {
    auto v = number(rest);
    if (!v || *v < 0 || (key == "price" && *v > INT32_MAX)) return fail(line, key + " is a whole number, 0 or more");
    (key == "price" ? price_ : made_) = *v;
  } else if (key == "prefix") {
    if (rest.size() != 5 ||
        !std::all_of(rest.begin(), rest.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
      return fail(line, "a prefix is five letters");
    prefix_ = rest;
  } else if (key == "under") {
    if (rest.size() != 1 || isLabel(rest[0])) return fail(line, "under names one terrain symbol");
    under_ = rest[0];
  } else {
    return fail(line, fmt::format("unknown line \"{}\"", key));
  }
  // This is what refuses an empty name or comment; the other keys have turned an empty value away
  // in their own checks.
  if (rest.empty()) return fail(line, key + " needs a value");
  return true;
}

// Blanks between cells are dropped, so "# . . #" and "#..#" are the same row of four.
bool reader::mapRow(int line, std::string_view raw) {
  std::string row;
  for (char c : raw)
    if (c != ' ' && c != '\t') row += c;
  if (row.size() > static_cast<size_t>(maxSide))
    return fail(line, fmt::format("the row is {} cells wide; at most {}", row.size(), maxSide));
  if (!rows_.empty() && row.size() != rows_[0].size())
    return fail(line, fmt::format("the row is {} cells wide, the first {}", row.size(), rows_[0].size()));
  rows_.push_back(row);
  return true;
}

bool reader::terrainLine(int line, const std::vector<word>& w) {
  auto part = w.size() >= 2 ? number(w[1].text) : std::nullopt;
  if (w.size() < 2 || w[0].text.size() != 1 || isLabel(w[0].text[0]) || !part)
    return fail(line, "a terrain line is a symbol and a terrain part number");
  const parts* p = catalogue_.getPartsByID(static_cast<int32_t>(*part));
  if (!p || p->mode != partMode::terrain) return fail(line, fmt::format("{} is no terrain part", *part));
  // A later line replaces an earlier meaning, the default symbols included. Tiles are filled after
  // the whole text is read, so the last line for a symbol rules the entire map.
  terrain_[w[0].text[0]] = p->id;
  return true;
}

std::vector<std::pair<int32_t, int32_t>> reader::cellsOf(char label) const {
  std::vector<std::pair<int32_t, int32_t>> cells;
  for (size_t y = 0; y < rows_.size(); ++y)
    for (size_t x = 0; x < rows_[y].size(); ++x)
      if (rows_[y][x] == label) cells.emplace_back(static_cast<int32_t>(x), static_cast<int32_t>(y));
  return cells;
}

// Picks the cells of one event line, finds its part, gathers the options in base and then adds a
// copy of base for each cell. Options that the part's record does not allow, such as content or a
// target, are refused.
bool reader::placeEvents(const eventLine& e, dungeonDrawing& d) {
  const auto& w = e.words;
  size_t i = 0;
  std::vector<std::pair<int32_t, int32_t>> cells;
  if (w[0].text == "at") {
    auto c = w.size() > 1 ? cell(w[1].text) : std::nullopt;
    if (!c || c->first >= d.map.xsize || c->second >= d.map.ysize)
      return fail(e.line, "at takes a cell x,y inside the map");
    cells.push_back(*c);
    i = 2;
  } else {
    if (w[0].text.size() != 1 || !isLabel(w[0].text[0]))
      return fail(e.line, "an event line starts with a label of the map or with at x,y");
    cells = cellsOf(w[0].text[0]);
    if (cells.empty()) return fail(e.line, fmt::format("label '{}' is not in the map", w[0].text));
    i = 1;
  }
  if (i >= w.size()) return fail(e.line, "the event line names no part");
  const std::string& partName = w[i].text;
  int32_t id = drawingPartId(w[i].text);
  if (auto n = number(w[i].text)) id = static_cast<int32_t>(*n);
  const parts* p = catalogue_.getPartsByID(id);
  if (!p || p->mode == partMode::terrain) return fail(e.line, fmt::format("\"{}\" is no event part", w[i].text));
  ++i;

  localEvent base = localEvent::make(p->id, 0, 0, 0, 0, 0, p->dualput, p->originalID, p->link, p->linkhole, p->raftput);
  std::string link;
  // Steps i onto the value, and the loop's own ++i then steps past it. A word with nothing after
  // it fails here.
  auto value = [&](const char* what) -> const word* {
    if (i + 1 >= w.size()) return fail(e.line, fmt::format("{} needs a value", what)), nullptr;
    return &w[++i];
  };
  for (; i < w.size(); ++i) {
    const std::string& k = w[i].text;
    if (k == "facing") {
      const word* v = value("facing");
      if (!v) return false;
      auto f = std::find_if(std::begin(facings), std::end(facings), [&](auto& f) { return f.first == v->text; });
      if (f == std::end(facings)) return fail(e.line, "facing is down, left, up, right or random");
      base.rotation = f->second;
    } else if (k == "colour" || k == "color" || k == "content") {
      const word* v = value(k.c_str());
      if (!v) return false;
      auto n = number(v->text);
      if (!n || *n < 0 || *n > INT32_MAX) return fail(e.line, k + " is a whole number, 0 or more");
      if (k == "content") {
        if (!p->content) return fail(e.line, fmt::format("a {} has no content", partName));
        base.content = static_cast<int32_t>(*n);
      } else {
        // A positive p->color is the number of colours: 4 allows 0 to 3. At 0 or below, only
        // colour 0 is taken.
        if (*n >= std::max(1, p->color))
          return fail(e.line, fmt::format("colours of this part are 0 to {}", std::max(1, p->color) - 1));
        base.color = static_cast<int32_t>(*n);
      }
    } else if (k == "on") {
      if (!p->initpos) return fail(e.line, "this part has no on state");
      base.initposition = true;
    } else if (k == "target") {
      const word* v = value("target");
      if (!v) return false;
      auto c = cell(v->text);
      if (!c || c->first >= d.map.xsize || c->second >= d.map.ysize) {
        // A single character is read as a label. A cell outside this map is longer than that,
        // finds no label and ends in the same error.
        auto labelled = v->text.size() == 1 ? cellsOf(v->text[0]) : decltype(cellsOf('a')){};
        if (labelled.size() != 1) return fail(e.line, "target is a cell x,y or a label of one cell");
        c = labelled[0];
      }
      if (!p->target) return fail(e.line, "this part has no target");
      base.targetx = c->first, base.targety = c->second;
    } else if (k == "->") {
      const word* v = value("->");
      if (!v) return false;
      if (!p->link) return fail(e.line, "this part links to nothing");
      link = v->text;
    } else if (k == "says" || k == "english" || k == "second") {
      const word* v = value(k.c_str());
      if (!v) return false;
      if (!p->message) return fail(e.line, "this part shows no text");
      (k == "says" ? base.message : k == "english" ? base.messageE : base.message2) = v->text;
    } else {
      return fail(e.line, fmt::format("unknown word \"{}\"", k));
    }
  }
  for (auto [x, y] : cells) {
    localEvent placed = base;
    // mapid numbers the cells row by row, as mapchip does: cell 3,2 of a map 10 wide is 3 + 2 * 10
    // = 23.
    placed.x = x, placed.y = y, placed.mapid = x + y * d.map.xsize;
    d.map.eventData.add(placed);
    placedBy_.push_back(e.line);
    linkTo_.push_back(link);
  }
  return true;
}

// Runs after the last event is placed, so a link may point to a part that a later line places.
bool reader::linkEvents(dungeonDrawing& d) {
  for (size_t i = 0; i < d.map.eventData.size(); ++i) {
    if (linkTo_[i].empty()) continue;
    std::optional<std::pair<int32_t, int32_t>> c = cell(linkTo_[i]);
    if (!c && linkTo_[i].size() == 1) {
      auto labelled = cellsOf(linkTo_[i][0]);
      if (labelled.size() != 1) return fail(placedBy_[i], "-> names a cell x,y or a label of one cell");
      c = labelled[0];
    }
    if (!c) return fail(placedBy_[i], "-> names a cell x,y or a label of one cell");
    localEvent* target = d.map.isEventExistLinkHole(c->first, c->second);
    if (!target) return fail(placedBy_[i], fmt::format("nothing at {},{} can be linked to", c->first, c->second));
    // Only the target's id and cell go into the link; the rest of the stub keeps its defaults.
    localEvent stub;
    stub.id = target->id;
    stub.mapid = target->mapid;
    d.map.eventData[i].linkTarget = stub;
  }
  return true;
}

bool reader::checkStacking(const dungeonDrawing& d) {
  const auto& events = d.map.eventData;
  // Compares each pair once, the later event against the earlier ones, so the message is told at
  // the later line and names the earlier.
  for (size_t i = 0; i < events.size(); ++i)
    for (size_t j = 0; j < i; ++j)
      if (events[i].x == events[j].x && events[i].y == events[j].y &&
          !mapDataLocal::mayShare(events[i].dualput, events[i].raftput, events[j].dualput, events[j].raftput))
        return fail(placedBy_[i], fmt::format("this part cannot share {},{} with the one of line {}", events[i].x,
                                              events[i].y, placedBy_[j]));
  return true;
}

}  // namespace

// Looks in eventNames first and then at the catalogue's resouce names, where the first match
// counts; 0 means no such name. The static catalogue is built once, at the first name the table
// does not hold.
int32_t drawingPartId(std::string_view name) {
  for (auto [n, id] : eventNames)
    if (n == name) return id;
  static const mapparts catalogue{partsEdition{}, {}};
  for (const parts& p : catalogue.partsList)
    if (p.color < 0 || p.originalID == action::decoration)
      if (p.resouce == name) return p.id;
  return 0;
}

std::optional<dungeonDrawing> readDrawing(std::string_view text, std::string_view fileName, std::string& error) {
  // fail writes only into an empty error, so a message left from before would hide the new one.
  error.clear();
  return reader(fileName, error).read(text);
}

// Writes card, map and compiled form in turn; the first failure stops the rest, and files written
// before it stay. The compiler works from the records in memory, not from the files.
std::optional<std::string> saveDrawing(dungeonDrawing& drawing, const std::string& userFolder, std::string& error) {
  // The times stay the drawing's, so that a drawing always packs to the same bytes.
  bool ok = writeRecordFile(drawing.card, pack(drawing.card), userFolder) &&
            writeRecordFile(drawing.map, pack(drawing.map), userFolder);
  if (!ok) {
    error = fmt::format("cannot write into {}", userFolder);
    return std::nullopt;
  }
  ZMKcompiler compiler(drawing.card);
  auto play = compiler.compile(drawing.map);
  if (!play || !writeRecordFile(*play, pack(*play), userFolder)) {
    error = fmt::format("cannot compile {} into {}", drawing.card.name, userFolder);
    return std::nullopt;
  }
  return drawing.card.getName();
}

}  // namespace zmk
