/*
 * Collects a name, a comment and two side lengths, then hands them to the editor opener held in
 * makeListPanel::host. showStart refills the fields before the window appears. From then on lastX_
 * and lastY_ hold the last accepted sides, and the size buttons and changeEdit keep them in step
 * with the two fields. clickNew takes the words from the fields but the sides from these members.
 */
#include "maker/makeWinNew.h"

#include <charconv>

#include "engine/scene/scene.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/savedata.h"
#include "app/common/helpView.h"
#include "app/common/input.h"
#include "app/common/services.h"
#include "maker/makeListPanel.h"
#include "maker/screenParts.h"

namespace zmk {
namespace {

using namespace makerUi;

constexpr const char* nameField = "infobox/InputName";
constexpr const char* commentField = "infobox/InputComment";
constexpr const char* widthField = "infobox/InputX";
constexpr const char* heightField = "infobox/InputY";

}  // namespace

// Skips leading spaces, then reads digits up to the first other character. With a last value of
// 10, "12x" gives 12, " 3" is raised to 5, and "x12" or an empty text gives 10.
int makeWinNew::sideOf(const std::string& typed, int last) {
  size_t from = typed.find_first_not_of(' ');
  if (from == std::string::npos) return last;
  long long value = 0;
  const char* end = typed.data() + typed.size();
  auto [at, error] = std::from_chars(typed.data() + from, end, value);
  // from_chars leaves value untouched on overflow, so the sign decides which end of the range a
  // very long number lands on.
  if (error == std::errc::result_out_of_range)
    value = typed[from] == '-' ? smallestSide : savedata::getMapmax();
  else if (error != std::errc() || at == typed.data() + from)
    return last;
  // Clamped while still a long long, so the narrowing to int cannot wrap.
  return static_cast<int>(std::clamp<long long>(value, smallestSide, savedata::getMapmax()));
}

void makeWinNew::awake() {
  sceneID = screen::newDungeon;
  engine::Object& o = object();
  bindClick(o, "close", [this] { hideStart(); });
  bindClick(o, "infobox/btnMake", [this] { clickNew(); });
  for (int side : sizeButtons)
    bindClick(o, "infobox/sizes/s" + std::to_string(side), [this, side] { clickSize(side); });
  onFieldChange(o, nameField, [this] { changeInput(); });
  onFieldEnd(o, nameField, [this] { doneInputName(); });
  onFieldEnd(o, commentField, [this] { doneInputComment(); });
  onFieldEnd(o, widthField, [this] { changeEdit(widthField); });
  onFieldEnd(o, heightField, [this] { changeEdit(heightField); });
}

void makeWinNew::showStart() {
  engine::Object& o = object();
  setText(o, "infobox/InputName/placeholder", GM::text(msg::dungeonName));
  setText(o, "infobox/InputComment/placeholder", GM::text(msg::dungeonComment));
  setText(o, "infobox/btnMake/tx", GM::text(msg::create));
  setText(o, "infobox/title", GM::text(msg::newDungeonTitle));
  clearInput();
  show();
  services::toScene(screen::animating);
  setText(o, "infobox/titlesize", GM::text(msg::mapSizeUpTo) + std::to_string(savedata::getMapmax()));
  setText(o, "infobox/captionY", GM::text(msg::mapHeight));
  setText(o, "infobox/captionX", GM::text(msg::mapWidth));
}

// The remembered sides are reset with the fields; otherwise unreadable text would bring back a
// side from the previous dungeon.
void makeWinNew::clearInput() {
  setFieldText(object(), nameField, "");
  setFieldText(object(), commentField, "");
  setFieldText(object(), widthField, std::to_string(startSide));
  setFieldText(object(), heightField, std::to_string(startSide));
  lastX_ = lastY_ = startSide;
}

void makeWinNew::showDone() {
  _WINbase::showDone();
  services::toScene(screen::newDungeon);
  toast(scene(), GM::text(msg::newDungeonHint));
}

// A size above the player's limit does nothing: with getMapmax at 15, the 20 button leaves both
// fields alone.
void makeWinNew::clickSize(int id) {
  if (id > savedata::getMapmax()) return;
  setFieldText(object(), widthField, std::to_string(id));
  setFieldText(object(), heightField, std::to_string(id));
  lastX_ = lastY_ = id;
}

// Writes the accepted side back, so the field shows the number that will be used and not what was
// typed.
void makeWinNew::changeEdit(std::string_view input) {
  bool width = input == widthField;
  int& last = width ? lastX_ : lastY_;
  last = sideOf(fieldText(object(), input), last);
  setFieldText(object(), input, std::to_string(last));
}

void makeWinNew::changeInput() { dropLineBreaks(object(), nameField); }

void makeWinNew::doneInputName() { fieldPasses(object(), scene(), nameField); }

void makeWinNew::doneInputComment() { fieldPasses(object(), scene(), commentField); }

void makeWinNew::clickNew() {
  std::string name = fieldText(object(), nameField);
  std::string comment = fieldText(object(), commentField);
  if (!wordsPass(name, comment)) return sayText(scene(), msg::forbiddenWord);
  // Both fields are read once more, so a side whose end-of-edit handler has not run still counts.
  changeEdit(widthField);
  changeEdit(heightField);
  // Filled in after the word check, which therefore sees only what the player typed.
  if (name.empty()) name = GM::text(msg::defaultDungeonName);
  int x = lastX_, y = lastY_;
  auto& open = makeListPanel::host.newFile;
  // Tested before the connecting icon goes up, since taking it down is left to the editor.
  if (!open) return;
  // The editor removes the connecting icon once it has made and saved the dungeon.
  connecting(scene(), [name, comment, x, y] {
    if (auto& editor = makeListPanel::host.newFile) editor(name, comment, x, y);
  });
}

void makeWinNew::hideDone() {
  _WINbase::hideDone();
  backToList(object());
}

}  // namespace zmk
