/*
 * Runs the play hub: list buttons, a search field, recommended tags and a step area with counters,
 * medal and gold. Typed searches, tags and a link target meet in serachStart, which records the
 * term and opens the list panel beside this one. showStart lays out and fills the panel, and
 * showDone then either opens the link's search or starts the walk. buttonLock, set by startWalk
 * and showLock and cleared by hideLock and showStart, holds back the buttons and the back keys.
 * Collected gold is saved at once, while pendingGold_ keeps the part that the counter doesn't show
 * yet.
 */
#include "browse/playListPanel.h"

#include "engine/input/input.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/ui/field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/localdb.h"
#include "data/ngword.h"
#include "data/savedata.h"
#include "app/common/goldviewer.h"
#include "app/common/input.h"
#include "app/common/messageView.h"
#include "app/common/services.h"
#include "app/common/sound.h"
#include "app/common/sound_numbers.h"
#include "browse/browse_parts.h"
#include "browse/browse_rules.h"
#include "browse/map2dview.h"
#include "browse/playDungeonList.h"
#include "browse/playWinSearchHistory.h"
#include "browse/playWinTag.h"
#include "browse/title.h"

namespace zmk {
namespace {

using namespace browseUi;

constexpr int counterDigits = 6;
constexpr float headerHeight = 150.f, stepAreaHeight = 430.f;
constexpr float landscapeStepShare = 0.4f;
constexpr float lockGrow = 0.4f, lockSmall = 0.2f;
// Chips fly for 0.8 to 1.0 seconds, so with this delay the counter rises just when the first chip
// can land. A change to one of these times needs a look at the other.
constexpr float goldDelay = 0.8f;
constexpr float chipScale = 1.4f, chipSecondsMin = 0.8f, chipSecondsMax = 1.0f;
constexpr const char* searchField = "btngroup/scroll/input/InputField";
constexpr const char* hubTutorialKey = "playtut1";
constexpr size_t maxTags = 8, tagColumns = 3;
// Tag buttons: three to a row, 230 apart in portrait; in landscape 190 by 50 and 200 apart.
constexpr float tagStep = 230.f, tagStepLandscape = 200.f, tagRow = 64.f, tagLeft = 120.f, tagTop = 10.f;
constexpr glm::vec2 tagSizeLandscape{190.f, 50.f};

// The labels of the list buttons; button 3's comes from the scene.
constexpr int buttonLabels[10] = {msg::listNew,    msg::listPopular,  msg::listRandom,      0,
                                  msg::listPlayed, msg::listOfficial, msg::listRecommended, msg::listToughest,
                                  msg::listRising, msg::favourites};

// The first panel or window below `root` that claims input screen `number`.
engine::Object* screenNumbered(engine::Object& root, int number) {
  // Depth first, with the object itself tested before its children, so of two nested matches the
  // outer one is returned. Null when nothing below root carries the number.
  if (auto* panel = root.get<_UIbase>(); panel && panel->sceneID == number) return &root;
  if (auto* window = root.get<_WINbase>(); window && window->sceneID == number) return &root;
  for (engine::Object* c : root.children())
    if (engine::Object* found = screenNumbered(*c, number)) return found;
  return nullptr;
}

std::string buttonPath(int n) { return "btngroup/scroll/Panel/btn" + std::to_string(n); }

}  // namespace

void playListPanel::awake() {
  sceneID = screen::playHub;
  engine::Object& o = object();
  if (engine::Object* side = o.parent()) {
    // The list and the favourites panel are siblings of this one, found under the shared parent.
    // Either may be absent, which is why list() and the users of favorit test for null.
    dungeonList = side->child("playDungeonList");
    favorit = side->child("favoritPanel");
  }
  playPanel = &o;
  // n is captured by value because the click runs long after the loop has ended. The ten buttons
  // match the ten entries of buttonLabels and the range check in clickListButton.
  for (int n = 0; n < 10; ++n) bindClick(o, buttonPath(n), [this, n] { clickListButton(n); });
  bindClick(o, "header/back", [this] {
    if (!buttonLock) hideStart();
  });
  bindClick(o, "btngroup/scroll/input/search", [this] { clickSearch(); });
  bindClick(o, "btngroup/scroll/Panel/equip", [this] { clickEquip(); });
  bindClick(o, "btngroup/scroll/input/history", [this] {
    if (buttonLock) return;
    if (auto* w = part("winSearchHistory") ? part("winSearchHistory")->get<playWinSearchHistory>() : nullptr)
      w->showStart();
  });
  bindClick(o, "btngroup/scroll/Panel/tags", [this] {
    if (buttonLock) return;
    if (auto* w = part("winTag") ? part("winTag")->get<playWinTag>() : nullptr) w->showStart(tagMode::search);
  });
  if (auto* field = o.find(searchField) ? o.find(searchField)->get<engine::ui::Field>() : nullptr)
    field->onChanged = [this](const std::string&) { changeInput(); };
  // The scroll view sits on btngroup and moves its child "scroll". showStart places that child
  // back at 0, 0, so the buttons are at the top at each opening.
  if (engine::Object* box = part("btngroup"))
    if (auto* scroll = box->get<engine::ui::ScrollView>())
      if (engine::Object* content = part("btngroup/scroll"))
        scroll->content = content->get<engine::ui::RectTransform>();
}

playDungeonList* playListPanel::list() const {
  return dungeonList.get() ? dungeonList->get<playDungeonList>() : nullptr;
}

// Opening and closing.

void playListPanel::showStart(const std::string& target, bool deeplink) {
  if (GM::CHINESE) setActive(object(), buttonPath(1) + "/new", false);
  // Kept until the slide-in has ended, when showDone reads it. An empty target means a plain
  // opening.
  linkTarget = target;
  buttonLock = false;
  setMyInfo();
  if (engine::Object* side = object().parent()) side->setActive(true);
  // Forgetting the last size forces layOut to run in full even when the screen hasn't changed
  // since the previous opening.
  laidOutFor_ = {};
  layOut();
  place(object(), "btngroup/scroll", {0.f, 0.f});
  show(!deeplink);
  if (auto* l = list()) l->setParent(&object());
  if (auto* f = favorit.get() ? favorit->get<_UIbase>() : nullptr) f->setParent(&object());
  setLabels();
  makePickupTag();
  setMedal();
  setMyInfo();
  if (auto* track = object().getInChildren<map2dview>(true)) track->show();
  if (auto* sound = component<soundService>(scene(), "gameController")) sound->playBGM(bgm::hub);
}

void playListPanel::setLabels() {
  // Button 3 has the label number 0 and is skipped, so the text it has in the scene stays.
  for (int n = 0; n < 10; ++n)
    if (buttonLabels[n]) setText(object(), buttonPath(n) + "/tx", GM::text(buttonLabels[n]));
  setText(object(), "header/title", GM::text(msg::titlePlay));
  setText(object(), std::string(searchField) + "/placeholder", GM::text(msg::searchPrompt));
}

void playListPanel::showDone() {
  services::toScene(screen::playHub);
  sceneID = screen::playHub;
  if (auto* speech = component<messageView>(scene(), "messageView"))
    speech->viewTutrial(hubTutorialKey, GM::splitMessage(msg::hubTutorial));
  if (auto* title = component<topPanel>(scene(), "topPanel")) title->hideThis();
  // With a link target the search opens at once and no walk starts here; childHideStart starts it
  // instead.
  if (!linkTarget.empty()) {
    serachStart(linkTarget);
    return;
  }
  startWalk();
}

void playListPanel::startWalk() {
  // The lock goes on before moveCheck, so no list can be opened and no back key works while there
  // is step power to walk off. It stays on until hideLock or the next showStart.
  if (MyData.stepPower > 0) buttonLock = true;
  if (auto* track = object().getInChildren<map2dview>(true)) track->moveCheck();
}

// Dropped while another slide runs (a list opening over the hub), as the hub's own slide-out
// would be: the title must not come back under a panel that stays.
void playListPanel::hideStart() {
  if (GM::transitLock) return;
  if (auto* title = component<topPanel>(scene(), "topPanel")) title->showThis();
  if (!buttonLock) hide();
  services::toScene(screen::animating);
  if (auto* title = component<topPanel>(scene(), "topPanel")) title->show();
}

void playListPanel::hideDone() {
  if (auto* title = component<topPanel>(scene(), "topPanel")) title->topPanelStart();
  if (auto* track = object().getInChildren<map2dview>(true)) track->hide();
}

void playListPanel::childShowEnd() {
  if (auto* track = object().getInChildren<map2dview>(true)) track->hide();
}

void playListPanel::childHideStart() {
  // The counters are read again before the walk, since the clear count, the steps and the gold may
  // have changed under the child panel.
  setMyInfo();
  startWalk();
}

void playListPanel::update() {
  // Stands before the lock test so that a turned or resized screen is laid out again during a walk
  // too.
  layOut();
  if (buttonLock) return;
  // Back keys count only while this panel owns the input and no slide, window, dialogue or black
  // screen is in the way. Otherwise one key press could close both a window and the hub behind it.
  bool free = sceneID == services::scene() && !GM::transitLock && !GM::winbaseON && !dialogueShown(scene()) &&
              !GM::blackScreenON;
  if (free) {
    bool back = services::keyReleased("Escape") || services::keyReleased("Z") || services::keyReleased("Right Shift") ||
                services::keyReleased("Left Shift") || services::actionReleased("DASH") ||
                (services::input && services::input->pressed("CANCEL")) || services::keyReleased("Mouse Right");
    auto* field = part(searchField) ? part(searchField)->get<engine::ui::Field>() : nullptr;
    // Z and the shift keys are back keys as well as typing keys, so a focused search field keeps
    // them from closing the hub.
    if (back && !(field && field->hasFocus())) {
      if (auto* track = object().getInChildren<map2dview>(true)) track->checkAndStopCoroutin();
      hideStart();
      return;
    }
  }
  checkSwipe();
}

// Portrait: the buttons under the header and the step area across the foot. Landscape: the
// step area down the left side and the buttons to its right.
void playListPanel::layOut() {
  glm::vec2 size{GM::ScreenWidth, GM::ScreenHeight};
  // Called each frame from update, so an unchanged size leaves at once. A width of zero is not
  // remembered, and the layout is tried again on the next call.
  if (size == laidOutFor_ || size.x <= 0.f) return;
  laidOutFor_ = size;
  bool landscape = size.x > size.y;
  glm::vec2 buttons, steps;
  glm::vec2 buttonsAt{0.f, -headerHeight};
  // Example for 1280 by 720: left is 512, the step area 512 by 570, and the buttons 768 by 570 at
  // x 512, 150 below the top.
  if (landscape) {
    float left = std::floor(size.x * landscapeStepShare);
    steps = {left, size.y - headerHeight};
    buttons = {size.x - left, size.y - headerHeight};
    buttonsAt.x = left;
    place(object(), "2dBack/goldAt", {-24.f, -116.f});
  } else {
    // Example for 720 by 1280: the step area is 720 by 430 and the buttons get the remaining
    // height, 1280 - 150 - 430 = 700.
    steps = {size.x, stepAreaHeight};
    buttons = {size.x, size.y - headerHeight - stepAreaHeight};
    place(object(), "2dBack/goldAt", {-24.f, -24.f});
  }
  setSize(object(), "2dBack", steps);
  setSize(object(), "btngroup", buttons);
  place(object(), "btngroup", buttonsAt);
  // The lock takes exactly the rectangle of the buttons it covers, so both must be changed
  // together.
  setSize(object(), "btnLock", buttons);
  place(object(), "btnLock", buttonsAt);
  if (auto* track = object().getInChildren<map2dview>(true)) track->fit(steps);
}

// Buttons.

void playListPanel::clickListButton(int n) {
  if (buttonLock || n < 0 || n > 9) return;
  // Favourites have a panel of their own. The other numbers are indexes into listKind::names, so
  // the order of the buttons and of that table must agree.
  if (n == listKind::favourites) {
    if (favorit.get()) favorit->send("showStart");
    return;
  }
  if (auto* l = list()) l->showStart(listKind::names[n], "", false);
}

// The equipment screen is found by its screen number, wherever it stands on the menus.
void playListPanel::clickEquip() {
  if (buttonLock) return;
  engine::Object* canvas = object().parent() ? object().parent()->parent() : nullptr;
  if (engine::Object* screen = canvas ? screenNumbered(*canvas, screen::equipment) : nullptr) screen->send("showStart");
}

void playListPanel::clickSearch() {
  if (buttonLock) return;
  engine::Object* f = part(searchField);
  auto* field = f ? f->get<engine::ui::Field>() : nullptr;
  std::string text = field ? field->text() : std::string();
  if (text.empty()) {
    say(scene(), GM::text(msg::searchPrompt));
    return;
  }
  // A true result means that the text may be searched. A refused text gets a message and reaches
  // neither the history nor the list.
  if (!ngword(text).result) {
    say(scene(), GM::text(msg::forbiddenWord));
    return;
  }
  serachStart(text);
}

void playListPanel::serachStart(const std::string& value) {
  // The one way into a search for typed text, tags and links, so each of them ends up in the
  // search history.
  addHistory(value);
  if (auto* l = list()) l->showStart("search", value, false);
}

void playListPanel::addHistory(const std::string& value) { addSearchHistory(MyData.serachHistory, value); }

void playListPanel::changeInput() {
  engine::Object* f = part(searchField);
  auto* field = f ? f->get<engine::ui::Field>() : nullptr;
  if (!field) return;
  std::string plain = GM::RemoveNewLine(field->text());
  // Written back only when a line break was taken out. Should setting the text raise onChanged
  // again, the second pass finds nothing to change and stops.
  if (plain != field->text()) field->setText(plain);
}

void playListPanel::searchInputFocus() {
  engine::Object* f = part(searchField);
  auto* field = f ? f->get<engine::ui::Field>() : nullptr;
  if (!field) return;
  // Works as a toggle: the first call puts the cursor in the field, a call with the field focused
  // leaves it and hands control back to the input cursor.
  if (!field->hasFocus()) {
    field->activate();
    return;
  }
  if (auto* ui = engine::ui::Ui::of(scene())) ui->focus(nullptr);
  if (auto* input = component<inputController>(scene(), "inputController")) input->moveCursor();
}

// Recommended tags. Each button searches the tag it shows, also after a newer list came.

void playListPanel::makePickupTag() {
  bool any = !tagList.empty();
  setActive(object(), "btngroup/scroll/tag", any);
  // The buttons are built once. An empty list doesn't set tagmade, so a call after the tags have
  // arrived still builds them.
  if (tagmade || !any) return;
  engine::Object* grid = part("btngroup/scroll/tag/grid");
  bool landscape = GM::ScreenWidth > GM::ScreenHeight;
  for (size_t n = 0; grid && n < tagList.size() && n < maxTags; ++n)
    if (engine::Object* button = scene().instantiate("UIparts/tag", grid)) {
      button->setName("tag" + std::to_string(n));
      button->local().scale = engine::Vec3(1.f);
      // Tag 4 goes to column 1, row 1: in portrait x is 120 + 230 = 350 and y is -10 - 64 = -74.
      int c = static_cast<int>(n % tagColumns), r = static_cast<int>(n / tagColumns);
      // Landscape rows are narrower; they stand as centred in the grid as the portrait ones.
      float left = tagLeft;
      if (landscape) {
        // Half of what the row loses in width is added on the left. For a button 220 wide: 30 * 2
        // + 220 - 190 = 90, so left becomes 120 + 45 = 165. The size must be read here, before
        // setSize changes it.
        float shorter = (tagStep - tagStepLandscape) * (tagColumns - 1) + sizeOf(*button, "").x - tagSizeLandscape.x;
        left += shorter / 2.f;
        setSize(*button, "", tagSizeLandscape);
      }
      place(*button, "", {left + (landscape ? tagStepLandscape : tagStep) * c, -tagTop - tagRow * r});
      // The click handler holds its own copy of the text, so replacing tagList later can't change
      // what this button searches.
      std::string tag = tagList[n];
      setText(*button, "tx", tag);
      bindClick(*button, "", [this, tag] { clickTag(tag); });
    }
  tagmade = true;
}

// The server gives tags without their mark; the button shows it, and searches the tag.
void playListPanel::clickTag(const std::string& tag) { serachStart("#" + tag); }

// Counters, medal and lock.

void playListPanel::setMyInfo() {
  connectDB played;
  setText(object(), "2dBack/clear/info", GM::zeroText(played.countClear(), counterDigits));
  played.close();
  setStep();
  // Nothing is held back from the counter any more. An addGoldLater still waiting then subtracts
  // from zero, which its lower bound of 0 absorbs.
  pendingGold_ = 0;
  if (auto* gold =
          object().find("2dBack/goldAt/gold") ? object().find("2dBack/goldAt/gold")->get<goldviewer>() : nullptr)
    gold->setMyGold();
}

void playListPanel::setStep() {
  setText(object(), "2dBack/step/info", GM::zeroText(static_cast<int>(MyData.step), counterDigits));
}

void playListPanel::setMedal() {
  int level = static_cast<int>(MyData.counter[counterSlot::stepMedal]);
  engine::Object* medal = part("2dBack/medal");
  if (!medal) return;
  // Medal pictures are children named from "0", so level 3 shows child "2". Level 0, or one above
  // maxMedal, hides the medal.
  medal->setActive(level >= 1 && level <= browseRule::maxMedal);
  for (int i = 0; i < browseRule::maxMedal; ++i) setActive(*medal, std::to_string(i), i == level - 1);
}

// A gold pack's gold is in the save record from the moment it is collected, so that leaving
// the hub can neither lose it nor pay it twice; the counter shows it arriving 0.8 s later.
void playListPanel::getGoldText(int gold, glm::vec2 from) {
  if (gold <= 0) return;
  MyData.getGold(gold);
  pendingGold_ += gold;
  engine::Object* back = part("2dBack");
  auto* counter = part("2dBack/goldAt/gold") ? part("2dBack/goldAt/gold")->get<goldviewer>() : nullptr;
  // With 100 gold, packs of 30 and 50 in quick succession make the record 180 and pendingGold_ 80,
  // so the counter stays at 100. It shows 130 after the first delay and 180 after the second.
  if (counter) counter->setGold(static_cast<int>(MyData.gold) - pendingGold_);
  if (back) flyChips(*back, goldPackChips(gold), from);
  start(addGoldLater(gold));
}

// Each chip leaves the pack along its own curve and lands on the gold counter.
void playListPanel::flyChips(engine::Object& back, int chips, glm::vec2 from) {
  auto* area = back.get<engine::ui::RectTransform>();
  engine::Object* goal = part("2dBack/goldAt");
  auto* goalRect = goal ? goal->get<engine::ui::RectTransform>() : nullptr;
  glm::vec2 size = area ? area->rectSize() : glm::vec2(0.f);
  // A negative x stands for "no starting point given"; the chips then leave from the middle of the
  // step area.
  if (from.x < 0.f) from = size * 0.5f;
  glm::vec2 to = size * 0.5f;
  // The goal is turned from canvas coordinates into the step area's own, because the chips are its
  // children.
  if (area && goalRect) to = goalRect->canvasRect().center() - area->canvasRect().min;
  engine::Random& random = scene().random();
  for (int i = 0; i < chips; ++i)
    if (engine::Object* chip = scene().instantiate("effects2D/goldChip", &back)) {
      chip->local().scale = engine::Vec3(chipScale);
      chip->addTag("event");
      place(*chip, "", from);
      glm::vec2 middle{random.range(from.x - 160.f, from.x + 160.f), random.range(from.y + 60.f, from.y + 200.f)};
      float seconds = random.range(chipSecondsMin, chipSecondsMax);
      scene()
          .tweens()
          .spline(*chip,
                  {engine::Vec3(from, 0.f), engine::Vec3(from, 0.f), engine::Vec3(middle, 0.f), engine::Vec3(to, 0.f),
                   engine::Vec3(to, 0.f)},
                  seconds, true)
          .ease(engine::Ease::inQuad);
      // The chip lives exactly as long as its flight, so it vanishes on reaching the counter.
      chip->destroy(seconds);
    }
}

engine::Routine playListPanel::addGoldLater(int gold) {
  co_await engine::seconds(goldDelay);
  pendingGold_ = std::max(0, pendingGold_ - gold);
  // The counter is looked up again after the wait, and the gold is read now, so a change to the
  // record in the meantime is shown too.
  if (auto* counter = part("2dBack/goldAt/gold") ? part("2dBack/goldAt/gold")->get<goldviewer>() : nullptr) {
    counter->setGold(static_cast<int>(MyData.gold) - pendingGold_);
    counter->riseLabel(gold);
  }
}

void playListPanel::showLock() {
  // Set before the lock object is looked for, so the buttons are held even if there is no picture
  // to show.
  buttonLock = true;
  engine::Object* lock = part("btnLock");
  if (!lock) return;
  lock->setActive(true);
  if (GM::CHINESE) setText(*lock, "btnLock/Text", "...");
  if (engine::Object* body = lock->child("btnLock")) {
    body->local().scale = engine::Vec3(lockSmall);
    scene().tweens().scale(*body, engine::Vec3(1.f), lockGrow).realTime();
  }
}

void playListPanel::hideLock() {
  buttonLock = false;
  engine::Object* lock = part("btnLock");
  engine::Object* body = lock ? lock->child("btnLock") : nullptr;
  if (body) {
    // The shrinking takes 0.4 seconds, and the lock object may be gone by its end. The handle then
    // gives null, where a plain pointer would dangle.
    engine::Handle<engine::Object> hold(lock);
    scene().tweens().scale(*body, engine::Vec3(lockSmall), lockGrow).realTime().onComplete([hold] {
      if (engine::Object* l = hold.get()) l->setActive(false);
    });
  } else if (lock) {
    lock->setActive(false);
  }
  checkMedal();
}

void playListPanel::checkMedal() {
  int level = medalLevelFor(MyData.step);
  auto& stored = MyData.counter[counterSlot::stepMedal];
  // The stored level only rises, so each medal is announced once. A jump over several levels
  // announces just the highest one.
  if (level == 0 || stored >= static_cast<uint64_t>(level)) return;
  stored = static_cast<uint64_t>(level);
  MyData.save(true);
  std::string text = GM::text(msg::medalWon);
  // Replaces the first occurrence of a mark; a text without that mark stays as it is, so a
  // translation may leave one out.
  auto put = [&text](std::string_view mark, const std::string& value) {
    if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  };
  put("*", std::to_string(browseRule::medalThresholds[level - 1]));
  // The medal names follow medalWon in the message numbers: level 1 is medalWon + 1. Thresholds
  // count from 0, hence level - 1 above.
  put("@", GM::text(msg::medalWon + level));
  put("#", std::to_string(medalDiscount(level)));
  say(scene(), text);
  // Comes after the new level is stored, because setMedal reads it from the save record.
  setMedal();
}

bool playListPanel::receive(std::string_view name, const engine::MessageArg& arg) {
  static const engine::Messages<playListPanel> table{
      {"clickListButton", &playListPanel::clickListButton},
      {"clickSearch", &playListPanel::clickSearch},
      {"clickEquip", &playListPanel::clickEquip},
      {"searchInputFocus", &playListPanel::searchInputFocus},
      {"makePickupTag", &playListPanel::makePickupTag},
      {"showStart", static_cast<void (playListPanel::*)()>(&playListPanel::showStart)},
  };
  // Names missing from the table go on to the base panel, and the result tells whether either of
  // them handled the message.
  return table.call(*this, name, arg) || _UIbase::receive(name, arg);
}

}  // namespace zmk
