/*
 * Builds a screen for trying out the shared overlays. The start method prepares texts, word lists
 * and canvas size, hangs the header, gold counter and overlay screens below its own object, and
 * then puts a button in each slot. A click opens an overlay; the result it calls back with goes
 * through answer into the text at "answerCard/answer", which the probe named "answer" reads back.
 * The screen sizes in GM have to be set before start runs, because the canvas takes its resolution
 * from them.
 */
#include "overlayStage.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "engine/system/probes.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "data/ngword.h"
#include "data/savedata.h"
#include "app/common/blackScreen.h"
#include "app/common/dialog.h"
#include "app/common/goldviewer.h"
#include "app/common/helpView.h"
#include "app/common/loadingPanel.h"
#include "app/common/messageView.h"

namespace drive {
namespace {

using zmk::GM;

// Texts the stage needs when the text table has none of its own.
void ensureTexts() {
  // Text 23 stands for the whole table: if it is there, nothing is loaded or replaced.
  if (!GM::text(23).empty()) return;
  if (auto text = engine::files::readText(std::string(ZMK_SOURCE_DIR) + "/content/text/English.json")) {
    // With exceptions switched off, broken JSON gives a discarded value. That is no object, so the
    // loop is skipped and the built-in texts below take over.
    auto table = nlohmann::json::parse(*text, nullptr, false);
    if (table.is_object())
      for (auto& [key, value] : table.items()) {
        int id = std::atoi(key.c_str());
        if (id < 0 || !value.is_string()) continue;
        // The table is indexed by id, so it has to grow before a write past its end: id 336 in a
        // table of 100 entries makes it 337 long, with the gaps left as empty strings.
        if (GM::englishMessage.size() <= static_cast<size_t>(id)) GM::englishMessage.resize(id + 1);
        GM::englishMessage[id] = value.get<std::string>();
      }
  }
  // Reached when the file was missing, unreadable as JSON or without text 23. The built-in texts
  // then overwrite just these four ids.
  if (!GM::text(23).empty()) return;
  auto set = [](int id, std::string t) {
    if (GM::englishMessage.size() <= static_cast<size_t>(id)) GM::englishMessage.resize(id + 1);
    GM::englishMessage[id] = std::move(t);
  };
  set(23, "OK");
  set(24, "Cancel");
  set(336, "That text has a word we can't show. Please change it.");
  set(308, "Tap a cell next to you to step there. Reach the goal before time runs out!");
}

constexpr const char* pagesText =
    "Welcome, explorer!\nThis dungeon was built by another player.|*pg-~|Read each page, then tap OK to go "
    "on.|*pg-~|That was the last page. Good luck!|*pg-~|";
// Two texts and an empty third one, each ended by the same mark as in pagesText.
constexpr const char* signText = "Turn back!|*pg-~|The floor ahead hides a pit.|*pg-~||*pg-~|";

}  // namespace

template <class T>
T* overlayStage::find(std::string_view name) const {
  // Searches from this component's own object, so an overlay is found only once it has been
  // instantiated below it. Null if there is no such object.
  engine::Object* o = object().find(name);
  return o ? o->get<T>() : nullptr;
}

void overlayStage::answer(const std::string& text) {
  if (engine::Object* o = object().find("answerCard/answer"))
    if (auto* t = o->get<engine::ui::Text>()) t->text = text;
}

void overlayStage::button(const std::string& slot, const std::string& label, int look, std::function<void()> onClick) {
  // A slot named "pages" is looked up as "buttons/pages". If the scene lacks the slot, the button
  // is left out and the other buttons are still made.
  engine::Object* at = object().find("buttons/" + slot);
  if (!at) return;
  engine::Object* b = scene().instantiate(fmt::format("ui/button{}", look), at);
  if (!b) return;
  // One name for every look keeps the path the same: "buttons/pages/btn", whether the template was
  // button0 or button2.
  b->setName("btn");
  if (auto* rt = b->get<engine::ui::RectTransform>()) rt->stretch();
  if (engine::Object* t = b->find("Text"))
    if (auto* text = t->get<engine::ui::Text>()) text->text = label, text->size = 36.f;
  if (auto* button = b->get<engine::ui::Button>()) button->onClick = std::move(onClick);
}

engine::Routine overlayStage::connectFor(float seconds) {
  co_await engine::realSeconds(seconds);
  // Looked up after the wait, not before it, so no pointer is held while the routine is suspended.
  if (auto* cover = find<zmk::blackScreen>("blackScreen")) cover->hideConnecting();
  answer("connecting: done");
}

void overlayStage::start() {
  ensureTexts();
  std::string error;
  // If the lists cannot be loaded, the ones in use stay in place and the stage still opens.
  if (auto lists = zmk::ngwordLists::load(std::string(ZMK_SOURCE_DIR) + "/content/ngword", error))
    zmk::ngwordLists::use(lists);
  // A square screen counts as portrait here, so match becomes 0.
  bool landscape = GM::ScreenWidth > GM::ScreenHeight;
  if (auto* canvas = object().get<engine::ui::Canvas>()) {
    canvas->referenceResolution = {GM::ScreenWidth, GM::ScreenHeight};
    canvas->match = landscape ? 1.f : 0.f;
  }
  if (engine::Object* top = object().child("top")) {
    engine::Object* header = scene().instantiate("ui/header", top);
    if (header)
      if (engine::Object* t = header->find("title"))
        if (auto* text = t->get<engine::ui::Text>()) text->text = "Overlays";
  }
  if (engine::Object* slot = object().find("counter"))
    if (engine::Object* gold = scene().instantiate("ui/gold", slot)) {
      // The gold button finds the counter again as "counter/goldCounter", so this name must stay
      // in step with its handler.
      gold->setName("goldCounter");
      if (auto* g = gold->get<zmk::goldviewer>()) g->setMyGold();
    }
  // The click handlers look up the dialog, speech window and other overlays by name below this
  // object, so these screens have to be its descendants before a button is pressed.
  for (const char* screen : {"screens/common/toast", "screens/common/dialog", "screens/common/message",
                             "screens/common/loading", "screens/common/cover"})
    scene().instantiate(screen, &object());

  // Answers can arrive after the stage is gone. The handle then gives null and the text is
  // dropped, where a plain pointer would dangle.
  engine::Handle<overlayStage> self(this);
  auto say = [self](std::string text) {
    if (auto* s = self.get()) s->answer(text);
  };
  button("pages", "Pages", 0, [this, say] {
    find<zmk::dialog>("dialog")->view([say](bool ok) { say(ok ? "pages: ok" : "pages: cancel"); }, pagesText, "");
  });
  button("question", "Question", 1, [this, say] {
    find<zmk::dialog>("dialog")->view([say](bool ok) { say(ok ? "question: ok" : "question: cancel"); },
                                      "Leave this dungeon?\nYour progress will be lost.");
  });
  button("name", "Name", 2, [this, say] {
    find<zmk::dialog>("dialog")->viewInput([say](const std::string& t) { say("name: " + t); }, "", "Hero", 20, true);
  });
  button("sign", "Sign", 0, [this, say] {
    find<zmk::dialog>("dialog")->viewInput([say](const std::string& t) { say("sign: " + t); }, "", signText, 150,
                                           false);
  });
  button("speech", "Speech", 1, [this, say] {
    find<zmk::messageView>("messageView")
        ->viewNews([say](bool) { say("speech: read"); },
                   {"Hello! I am Bip, your guide.", "Tap me to see the whole page at once.",
                    "Words in <color=#ff006e>pink</color> appear in one step."});
  });
  button("toast", "Toast", 2, [this] { find<zmk::helpView>("helpView")->show("Copied to the clipboard."); });
  button("loading", "Loading", 0, [this, say] {
    auto* panel = find<zmk::loadingPanel>("loadingPanel");
    panel->show([panel] { panel->hide(); });
    // Called in the same click as show. Only this hide reports back; the one inside the callback
    // of show ends without an answer.
    panel->hide([say] { say("loading: done"); });
  });
  button("connecting", "Connect", 1, [this] {
    find<zmk::blackScreen>("blackScreen")->showConnecting([] {});
    // The base class has to be named: this class's own start() hides the inherited one that takes
    // a routine.
    engine::Component::start(connectFor(2.f));
  });
  button("gold", "+120 gold", 2, [this, say] {
    if (engine::Object* gold = object().find("counter/goldCounter"))
      if (auto* g = gold->get<zmk::goldviewer>()) g->addMyGold(120);
    // Read right after the gold is added, so the answer sets the stored amount beside whatever the
    // counter shows at that moment.
    engine::Object* info = object().find("counter/goldCounter/info");
    auto* shown = info ? info->get<engine::ui::Text>() : nullptr;
    say(fmt::format("gold: {} shows {}", zmk::MyData.gold, shown ? shown->text : ""));
  });

  engine::probes::add("answer", [self](std::string_view) -> std::optional<std::string> {
    auto* s = self.get();
    engine::Object* o = s ? s->object().find("answerCard/answer") : nullptr;
    auto* t = o ? o->get<engine::ui::Text>() : nullptr;
    // No value means that the stage or its text object is missing, which differs from an answer
    // that is still empty.
    if (!t) return std::nullopt;
    return t->text;
  });
}

// Pairs with the add in start, so the probe does not outlast the stage.
void overlayStage::onDestroy() { engine::probes::remove("answer"); }

// Scene content refers to the component by this string, so it must be registered before the
// libraries are loaded.
void registerStageKinds(engine::content::Kinds& kinds) { kinds.component<overlayStage>("overlayStage"); }

}  // namespace drive
