// The panel of the selected event: its picture, name and description and one button for each
// thing its part lets the maker set (delete, target, link, content, texts, start state and
// colour), the colour window, and the editing of an event's texts.
#include <algorithm>
#include <cmath>

#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "app/common/dialog.h"
#include "app/common/sound_numbers.h"
#include "editor/editMapController.h"
#include "editor/partPictures.h"
#include "editor/partsColorWin.h"

namespace zmk {
namespace {

constexpr int textLimit = 150;
// The picture of each content code: arrows, bombs, a wand, an item box, a key.
constexpr int contentPictures[editMapController::contentCodes] = {
    0, partId::arrowItem, partId::bombItem, partId::wandItem, partId::itemBox, partId::key};
// Buttons run leftwards from the first slot: slots 0, 1 and 2 lie at x = -191, -296 and -401.
constexpr float optionStride = -105.f, optionFirst = -191.f, optionRow = 80.f;
constexpr int chosenColour = 6;  // of GM::CARDCOLOR
constexpr int coloursARow = 5;
constexpr float colourRow = 160.f, colourGridWidth = 800.f, windowFrame = 190.f;

// What hidebottomPanel switches off as a group. The modify and fill buttons are left out because
// they follow their own rules there.
constexpr const char* options[] = {
    "bottompanel/delete", "bottompanel/link",   "bottompanel/titleTx", "bottompanel/descTx",   "bottompanel/content",
    "bottompanel/init",   "bottompanel/target", "bottompanel/message", "bottompanel/messageE", "bottompanel/message2"};

}  // namespace

// ---- The panel.

void editMapController::viewBottomPanelEventSelect() {
  // Builds the panel from what the event's part allows. Allowed options take the next free slot
  // and the others are hidden without using one, so there are no gaps: a part with link and
  // content but no target gets link in slot 0 and content in slot 1. The order of the offer calls
  // is therefore the order on screen.
  const localEvent* e = selected();
  if (!e) return hidebottomPanel();
  // From now on the colour button acts on the event, not on the palette's part.
  bottomViewMode = false;
  const parts* p = partOf(*e);
  if (!p) return hidebottomPanel();
  show("bottompanel/modify", true);
  show("bottompanel/titleTx", true);
  show("bottompanel/descTx", true);
  show("bottompanel/fill", false);
  showBottomTool("delete", !isStartOrGoal(p->originalID));
  show("bottompanel/message2/link", false);
  show("bottompanel/message/link", false);
  int slot = 0;
  auto offer = [&](const char* name, bool on) {
    if (on)
      slot = setOptionPosition(name, slot);
    else
      showBottomTool(name, false);
  };
  offer("target", p->target);
  offer("link", p->link);
  if (p->link) {
    show("bottompanel/link/Image2", p->energy);
    show("bottompanel/link/Image", !p->energy);
  }
  offer("content", p->content);
  if (p->content) changeContentImage();
  bool npc = e->id == partId::npc;
  offer("message2", npc);
  // An npc shows its link mark on one button only: on the second text when that is filled,
  // otherwise on the first.
  if (npc && !e->message2.value_or("").empty()) show("bottompanel/message2/link", true);
  offer("message", p->message);
  if (npc && e->message2.value_or("").empty()) show("bottompanel/message/link", true);
  offer("init", p->initpos);
  if (p->initpos) changeButton(e->initposition);
  show("bottompanel/messageE", false);
  // With a single colour there is nothing to change to.
  show("bottompanel/modify/change", p->color > 1);
  setText("bottompanel/titleTx", p->getTitle());
  setText("bottompanel/descTx", p->getDescription());
  partPictures::show(at("bottompanel/modify/image"), scene(), p->id, e->color);
}

void editMapController::hidebottomPanel() {
  hideSelectLayer();
  for (const char* path : options) show(path, false);
  show("bottompanel/modify", false);
  // Filling is offered only for terrain and only with the two tools that fillDone serves.
  show("bottompanel/fill",
       editMode == editorMode::terrain && (selectedTool == editTool::pen || selectedTool == editTool::eraser));
  hideRotationArrow();
}

void editMapController::showBottomTool(const std::string& tool, bool sw) { show("bottompanel/" + tool, sw); }

// Returns the next free slot for the caller to pass on. When GM::Landscape is 1 the button is
// shown where it already stands.
int editMapController::setOptionPosition(const std::string& s, int count) {
  showBottomTool(s, true);
  if (GM::Landscape != 1)
    if (engine::Object* o = at("bottompanel/" + s))
      o->local().position = {count * optionStride + optionFirst, optionRow, 0.f};
  return count + 1;
}

void editMapController::changeContentImage() {
  const localEvent* e = selected();
  if (!e) return;
  // A code outside the table is treated as 0, which keeps the array index in range. Code 0 shows a
  // text in place of a picture.
  int code = e->content >= 0 && e->content < contentCodes ? e->content : 0;
  engine::Object* image = at("bottompanel/content/image");
  if (code == 0) {
    if (image) image->setActive(false);
    setText("bottompanel/content/Text", GM::text(msg::contentsNone));
    return;
  }
  if (image) image->setActive(true);
  partPictures::show(image, scene(), contentPictures[code], 0);
  setText("bottompanel/content/Text", "");
}

void editMapController::clickContent() {
  playSE(se::toggle);
  localEvent* e = selected();
  if (!e) return;
  markEdited();
  // Saved before the content changes, so the step holds the old code.
  saveEventToolUndoDone(*e, e->x, e->y);
  // The last code is followed by 0, which is no content.
  e->content = (e->content + 1) % contentCodes;
  changeContentImage();
}

// The button has two pictures, named 1 and 0, and exactly one is shown.
void editMapController::changeButton(bool onoff) {
  show("bottompanel/init/1", onoff);
  show("bottompanel/init/0", !onoff);
}

void editMapController::clickInitPos(bool onoff) {
  playSE(se::toggle);
  localEvent* e = selected();
  if (!e) return;
  markEdited();
  saveEventToolUndoDone(*e, e->x, e->y);
  e->initposition = onoff;
  changeButton(onoff);
  // The box is placed again and the link lines redrawn, since the start state has just changed.
  setInitPosition(e->x * cellSize, e->y * -cellSize);
  checkDrawLine();
}

// The start-state button: the other state.
void editMapController::clickInitPosNext() {
  if (const localEvent* e = selected()) clickInitPos(!e->initposition);
}

// ---- Colours.

void editMapController::changeColor() {
  // With bottomViewMode set, this steps the palette part's colour, which putEvents gives to the
  // next event placed: with 3 colours, 2 is followed by 0. Otherwise it opens the colour window
  // for the selected event, and the new colour arrives later through changeColorDone.
  markEdited();
  if (bottomViewMode) {
    if (!currentParts || currentParts->color < 2) return;
    parts* p = currentParts;
    p->nowColor = (p->nowColor + 1) % p->color;
    partPictures::show(at("bottompanel/modify/image"), scene(), p->id, p->nowColor);
    partPictures::show(at("toppanel/paletGroup/list/GridGroup/tp" + std::to_string(p->id) + "/image"), scene(), p->id,
                       p->nowColor);
    if (p->id == partId::keySwitch) keySound(p->nowColor);
    return;
  }
  const localEvent* e = selected();
  if (!e) return;
  const parts* p = partOf(*e);
  // The window is looked up on first use, as a sibling of this object, and then kept.
  if (!partsColorWindow)
    if (engine::Object* up = object().parent())
      if (engine::Object* win = up->child("winParts")) partsColorWindow = win->get<partsColorWin>();
  if (p && p->color > 1 && partsColorWindow) partsColorWindow->showStart(*e, *p);
}

// Called when the colour window has closed. The window starts from the event's own colour, so
// closing it without a choice ends here with no change.
void editMapController::changeColorDone(int nowColor) {
  localEvent* e = selected();
  if (!e || nowColor == e->color) return;
  e->color = nowColor;
  viewBottomPanelEventSelect();
  rePlaceEventObject();
  // The event is looked up afresh after its scene object has been replaced, and the outline is set
  // again for the new object.
  if (const localEvent* again = selected()) {
    setOutLine(*again);
    if (again->id == partId::keySwitch) keySound(again->color);
  }
}

// ---- Texts.

void editMapController::clickMessage() { editText(false); }
void editMapController::clickMessage2() { editText(true); }

// The text dialog for an event's first or second text. Whatever it answers, the map counts
// as changed; a cancelled dialog hands back the old text.
void editMapController::editText(bool second) {
  playSE(se::toggle);
  const localEvent* e = selected();
  engine::Object* o = scene().find("dialog");
  auto* d = o ? o->get<dialog>() : nullptr;
  if (!e || !d) return;
  // The answer comes later, so the dialog keeps a reference to the event, not a pointer, which
  // could be stale by then.
  eventRef which = nowSelectedEvent;
  std::string old = (second ? e->message2 : e->message).value_or("");
  engine::Handle<engine::Object> self = &object();
  d->viewInput(
      [this, self, which, second](const std::string& text) {
        // The handle tells whether the editor still exists; this must not be used before the test.
        // An event erased in the meantime is caught by find.
        if (!self) return;
        localEvent* ev = find(which);
        if (!ev) return;
        markEdited();
        (second ? ev->message2 : ev->message) = text;
        // Another event may be selected by now, and its panel must not be redrawn for this one.
        if (nowSelectedEvent == which) {
          viewBottomPanelEventSelect();
          checkDrawLine();
        }
      },
      "", old, textLimit, e->id == partId::shortMessageSign);
}

// ---- The colour window.

// Dropped while a slide is under way, which would drop the window's own opening and leave
// the lock on with no window to lift it.
void partsColorWin::showStart(const localEvent& event, const parts& part) {
  if (GM::transitLock) return;
  // Lifted in hideDone, so a window that opens must also run through its closing.
  GM::windowLock = true;
  if (engine::Object* up = object().parent())
    if (engine::Object* editor = up->child("editMap")) edhitController = editor->get<editMapController>();
  currentParts = part;
  nowSelectedEvent = event;
  // Must be set before makeList, which highlights the button of this colour.
  nowColor = event.color;
  makeList();
  show();
}

// Adds a button for each colour and sizes the window to fit. It does not remove earlier buttons;
// clearList does that on closing. With 12 colours there are 3 rows, a list 480 high and a window
// of 670. With 17 the grid grows to 4 rows, 640 high, while the list stays at 480 and scrolls.
void partsColorWin::makeList() {
  engine::Object* grid = object().find("infobox/filebox/GridGroup");
  if (!grid) return;
  for (int c = 0; c < currentParts.color; ++c) {
    engine::Object* b = scene().instantiate("maker/partsBtnForWin", grid);
    if (!b) continue;
    b->local().position = engine::Vec3(0.f);
    b->local().scale = engine::Vec3(1.f);
    // selectColor finds the chosen button by this name.
    b->setName("parts" + std::to_string(c));
    if (auto* button = b->get<partsColorBtn>()) button->initialize(c);
    partPictures::show(b->child("image"), scene(), currentParts.id, c);
  }
  // Comes after the loop, because it colours the buttons that exist at the time.
  selectColor();
  grid->local().position = engine::Vec3(0.f);
  float rows = std::ceil(currentParts.color / float(coloursARow));
  if (auto* r = grid->get<engine::ui::RectTransform>()) r->size = {colourGridWidth, rows * colourRow};
  // The window is as tall as its rows, up to the three that fit; more scroll.
  float shown = std::min(rows, 3.f) * colourRow;
  if (engine::Object* box = object().find("infobox/filebox"))
    if (auto* r = box->get<engine::ui::RectTransform>()) r->size.y = shown;
  if (engine::Object* info = object().find("infobox"))
    if (auto* r = info->get<engine::ui::RectTransform>()) r->size.y = shown + windowFrame;
}

void partsColorWin::clearList() {
  if (engine::Object* grid = object().find("infobox/filebox/GridGroup"))
    for (engine::Object* c : grid->children()) c->destroy();
  // Runs after the buttons have been told to go, so that what only they used can be released.
  engine::releaseUnusedResources(scene());
}

// Repaints all the buttons, so the earlier choice turns white again without being remembered.
void partsColorWin::selectColor() {
  engine::Object* grid = object().find("infobox/filebox/GridGroup");
  if (!grid) return;
  for (engine::Object* b : grid->children())
    if (auto* g = b->get<engine::ui::Graphic>())
      g->setColor(b->name() == "parts" + std::to_string(nowColor) ? GM::CARDCOLOR[chosenColour] : engine::Color(1.f));
}

// Only notes the choice and starts closing; the event takes the colour in hideDone.
void partsColorWin::clickParts(int id) {
  nowColor = id;
  selectColor();
  hide();
}

// The lock is lifted and the buttons removed before the editor applies the colour. This happens on
// every close, and changeColorDone ignores an unchanged colour.
void partsColorWin::hideDone() {
  _WINbase::hideDone();
  GM::windowLock = false;
  clearList();
  if (edhitController) edhitController->changeColorDone(nowColor);
}

// A clickParts message without an int is still consumed, but chooses nothing. Names not handled
// here go to the base window.
bool partsColorWin::receive(std::string_view name, const engine::MessageArg& arg) {
  if (name == "clickParts") {
    if (auto* id = std::get_if<int>(&arg)) clickParts(*id);
    return true;
  }
  if (name == "hideStart") {
    hideStart();
    return true;
  }
  return _WINbase::receive(name, arg);
}

// The id is both the button's index and the colour it stands for. The click handler checks its
// handle first, so it does nothing once the button's object is gone.
void partsColorBtn::initialize(int id) {
  myid = id;
  engine::Handle<engine::Object> self = &object();
  if (auto* b = object().get<engine::ui::Button>())
    b->onClick = [this, self] {
      if (self) clickParts();
    };
}

// Four levels up: button, grid, box, info box, window.
void partsColorBtn::clickParts() {
  engine::Object* window = &object();
  for (int i = 0; i < 4 && window; ++i) window = window->parent();
  // The message reaches partsColorWin::receive. If the button has fewer than four ancestors,
  // nothing is sent.
  if (window) window->send("clickParts", myid);
}

}  // namespace zmk
