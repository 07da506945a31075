// monkey SEED SECONDS and home [SECONDS]: random input over the whole game, and the way back
// to the title that a player takes afterwards.
//
// monkey throws taps (anywhere, or on a shown control), drags, keys, pad buttons and typed
// text at whatever screen is up, drawn from its own generator, for SECONDS of game time. A
// game that was asked to quit is started again on the same data folder, as a player would.
//
// home leaves the screen that is up as a player does: the back key, the speech window's
// key, the dialog's answer, the quit button of a paused or ended play, the close button of
// the maker list's slot picking (where the back keys are ignored), the quit button of the
// view shown after the data was sent away. It fails when the
// title is not reached within SECONDS of game time (60 by default): a screen that cannot be
// left.
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <set>

#include <fmt/format.h>

#include "engine/render/painter.h"
#include "engine/ui/ui.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "app/common/dialog.h"
#include "app/common/input.h"
#include "play/control/gameController.h"
#include "play/control/player.h"
#include "play/field/dungeonController.h"
#include "app/launch/main.h"
#include "driver.h"
#include "game.h"

namespace drive {
namespace {

constexpr float defaultHomeSeconds = 60.f;
constexpr int homeStepFrames = 30;
constexpr int editorShown = -1;  // in the record of the screens a burst reached

const char* const keys[] = {"Escape", "Return", "Space", "Up",        "Down", "Left", "Right", "Tab",
                            "Z",      "X",      "C",     "BackSpace", "P",    "A",    "1",     "Delete"};
const char* const padButtons[] = {"a",    "b",      "x",      "y",       "start",        "back",
                                  "dpup", "dpdown", "dpleft", "dpright", "leftshoulder", "rightshoulder"};
const char* const texts[] = {"a", "Zz9", "ダンジョン", "#tag", "@1", "*12", "テスト名前", "\\/..%00", "😀"};

// With ZMK_MONKEY_TRACE=1 each input is written to the standard error, to follow a finding.
bool tracing() {
  static const bool on = [] {
    const char* v = std::getenv("ZMK_MONKEY_TRACE");
    return v && std::string_view(v) == "1";
  }();
  return on;
}

zmk::main* gameRoot(Driver& d) {
  engine::Object* o = d.app().scene().find("main");
  return o ? o->get<zmk::main>() : nullptr;
}

// The last lines of the trace are kept even when it is not written, and a failed home writes
// them, so a finding of a long run says what led to it.
constexpr size_t keptTraceLines = 400;
std::deque<std::string>& keptTrace() {
  static std::deque<std::string> lines;
  return lines;
}

void traceLine(std::string line) {
  if (tracing()) std::fprintf(stderr, "%s\n", line.c_str());
  auto& kept = keptTrace();
  kept.push_back(std::move(line));
  if (kept.size() > keptTraceLines) kept.pop_front();
}

void trace(Driver& d, const std::string& what) {
  zmk::main* m = gameRoot(d);
  traceLine(fmt::format("monkey {} (screen {}{}{}): {}", d.framesRun(), m && m->IC ? m->IC->scene : -1,
                        zmk::GM::blackScreenON ? ", covered" : "", zmk::GM::transitLock ? ", sliding" : "", what));
}

// What the trace reports when it changes: the screen, the cover, a held transition, stopped
// game time, and whether the play's canvas, its controls or its capture view are shown.
std::string stateOf(Driver& d) {
  zmk::main* m = gameRoot(d);
  auto shown = [&](const char* path) {
    engine::Object* o = d.app().scene().find(path);
    return o && o->activeInHierarchy();
  };
  engine::Object* gc = d.app().scene().find("gameController");
  auto* play = gc ? gc->get<zmk::gameController>() : nullptr;
  std::string game;
  if (play) {
    // Everything the pause key asks before it pauses.
    zmk::playerController* p = play->playerScript();
    game =
        fmt::format(" (playing {} paused {} dialogue {} view {} settings {} cleared {} hp {} rising {} moves held {})",
                    play->nowPlaying ? 1 : 0, play->pause ? 1 : 0, play->dialogueON ? 1 : 0, zmk::GM::viewMode ? 1 : 0,
                    zmk::GM::configON ? 1 : 0, play->field() && play->field()->dungeonClear ? 1 : 0,
                    play->playerStatus.hp, p && p->ressurectLock ? 1 : 0, play->movesHeld() ? 1 : 0);
  }
  return fmt::format("screen {} title {} covered {} sliding {} frozen {} play {}{} controls {} capture {}",
                     m && m->IC ? m->IC->scene : -1, m && m->nowTitle ? 1 : 0, zmk::GM::blackScreenON ? 1 : 0,
                     zmk::GM::transitLock ? 1 : 0, d.app().scene().time().timeScale == 0.f ? 1 : 0,
                     shown("gameCanvas") ? 1 : 0, game, shown("gameCanvas/HUD") ? 1 : 0,
                     shown("gameCanvas/capturePanel") ? 1 : 0);
}

void traceState(Driver& d) {
  static std::string last;
  std::string now = stateOf(d);
  if (now == last) return;
  last = now;
  traceLine(fmt::format("monkey {} state: {}", d.framesRun(), now));
}

// The title, free to be used: no cover, slide, speech window or settings over it.
bool atTitle(Driver& d) {
  zmk::main* m = gameRoot(d);
  engine::Object* top = m ? m->topPanel.get() : nullptr;
  return m && top && top->activeInHierarchy() && m->nowTitle && m->IC && m->IC->scene == zmk::screen::title &&
         !zmk::GM::blackScreenON && !zmk::GM::transitLock && !zmk::GM::windowLock && !zmk::GM::configON && m->startGame;
}

// A game that quit (the player answered the quit question) is started again.
bool restartIfQuit(Driver& d) {
  zmk::main* m = gameRoot(d);
  if (!m || !m->quitting || !d.restart) return false;
  engine::App* app = d.restart();
  if (!app) return false;
  d.setApp(*app);
  return true;
}

void collectShown(engine::Object& o, std::vector<engine::Object*>& found) {
  if (!o.activeInHierarchy()) return;
  if (auto* p = o.get<engine::ui::Pressable>(); p && p->interactable) found.push_back(&o);
  for (engine::Object* c : o.children()) collectShown(*c, found);
}

// A point on a shown control that a tap would reach, drawn from the controls; a few tries,
// since hit-testing every control would cost more than the tap.
std::optional<glm::vec2> controlPoint(Driver& d, std::mt19937_64& r) {
  auto* ui = engine::ui::Ui::of(d.app().scene());
  if (!ui) return std::nullopt;
  std::vector<engine::Object*> found;
  for (engine::Object* root : d.app().scene().roots()) collectShown(*root, found);
  for (int tries = 0; tries < 8 && !found.empty(); ++tries)
    if (auto at = ui->tapPoint(*found[r() % found.size()])) return at;
  return std::nullopt;
}

void tapAt(Driver& d, glm::vec2 p, int holdFrames) {
  d.touchDown(p);
  d.frames(holdFrames);
  d.touchUp(p);
  d.frames(1);
}

template <class T, size_t N>
const T& oneOf(std::mt19937_64& r, const T (&list)[N]) {
  return list[r() % N];
}

// One input drawn from the generator.
void oneInput(Driver& d, std::mt19937_64& r) {
  glm::vec2 size{static_cast<float>(d.options().width), static_cast<float>(d.options().height)};
  auto anywhere = [&] {
    return glm::vec2{static_cast<float>(r() % static_cast<uint64_t>(size.x)),
                     static_cast<float>(r() % static_cast<uint64_t>(size.y))};
  };
  traceState(d);
  int kind = static_cast<int>(r() % 100);
  if (kind < 35) {
    glm::vec2 p = controlPoint(d, r).value_or(anywhere());
    trace(d, fmt::format("tap {} {}", p.x, p.y));
    tapAt(d, p, 1 + static_cast<int>(r() % 3));
  } else if (kind < 50) {
    glm::vec2 p = anywhere();
    int hold = r() % 8 == 0 ? 40 : 1;  // now and then a long press
    trace(d, fmt::format("press {} {} {}", p.x, p.y, hold));
    tapAt(d, p, hold);
  } else if (kind < 60) {
    glm::vec2 from = anywhere(), to = anywhere();
    int steps = 2 + static_cast<int>(r() % 30);
    trace(d, fmt::format("drag {} {} {} {}", from.x, from.y, to.x, to.y));
    d.touchDown(from);
    d.frames(1);
    for (int i = 1; i <= steps; ++i) {
      d.touchMove(glm::mix(from, to, static_cast<float>(i) / static_cast<float>(steps)));
      d.frames(1);
    }
    d.touchUp(to);
    d.frames(1);
  } else if (kind < 82) {
    const char* key = oneOf(r, keys);
    trace(d, std::string("key ") + key);
    d.keyEvent(key, true);
    d.frames(1 + static_cast<int>(r() % 20));
    d.keyEvent(key, false);
    d.frames(1);
  } else if (kind < 95) {
    const char* button = oneOf(r, padButtons);
    trace(d, std::string("pad ") + button);
    if (d.padButton(button, true)) {
      d.frames(1 + static_cast<int>(r() % 20));
      d.padButton(button, false);
    }
    d.frames(1);
  } else {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", oneOf(r, texts));
    trace(d, std::string("type ") + e.text.text);
    SDL_PushEvent(&e);
    d.frames(1);
  }
  d.frames(static_cast<int>(r() % 40));
}

std::optional<float> number(const std::string& word) {
  char* end = nullptr;
  float v = std::strtof(word.c_str(), &end);
  if (end == word.c_str() || *end != '\0' || !std::isfinite(v) || v < 0) return std::nullopt;
  return v;
}

AddCommand monkeyCommand("monkey", [](Driver& d, const Line& l) -> Outcome {
  const char* form = "monkey SEED SECONDS";
  if (l.words.size() != 2) return Failure{form, l.rest};
  char* end = nullptr;
  uint64_t seed = std::strtoull(l.words[0].c_str(), &end, 10);
  auto seconds = number(l.words[1]);
  if (*end != '\0' || !seconds) return Failure{form, l.rest};
  std::mt19937_64 r(seed);
  const auto frames = static_cast<uint64_t>(*seconds * 60.f);
  std::set<int> screens;
  int restarts = 0;
  for (uint64_t start = d.framesRun(); d.framesRun() - start < frames;) {
    if (restartIfQuit(d)) {
      ++restarts;
      continue;
    }
    zmk::main* m = gameRoot(d);
    if (!m) return Failure{"the game", "no game"};
    if (m->IC) screens.insert(m->IC->scene);
    if (engine::Object* e = d.app().scene().find("editMap"); e && e->activeInHierarchy()) screens.insert(editorShown);
    oneInput(d, r);
  }
  restarts += restartIfQuit(d);
  // What the burst reached, for the record of a long run.
  std::string seen;
  for (int s : screens) seen += s == editorShown ? std::string(" editor") : " " + std::to_string(s);
  std::printf("monkey %llu: screens%s; restarts %d\n", static_cast<unsigned long long>(seed), seen.c_str(), restarts);
  std::fflush(stdout);
  return std::nullopt;
});

// Taps the named button of the open dialog, if it is shown and free to be tapped.
bool answerDialog(Driver& d, const char* button) {
  engine::Object* o = d.app().scene().find("dialog");
  if (!o || !o->activeInHierarchy() || !o->get<zmk::dialog>()) return false;
  engine::Object* b = o->find(std::string("waku/") + button);
  auto* ui = engine::ui::Ui::of(d.app().scene());
  auto p = b && ui ? ui->tapPoint(*b) : std::nullopt;
  if (!p) return false;
  tapAt(d, *p, 1);
  return true;
}

// Taps a shown quit button: the pause menu's, the game over's or the clear's.
bool tapQuitButton(Driver& d) {
  auto* ui = engine::ui::Ui::of(d.app().scene());
  if (!ui) return false;
  std::vector<engine::Object*> found;
  for (engine::Object* root : d.app().scene().roots()) collect(*root, "QuitButton", found);
  for (engine::Object* o : found)
    if (auto p = o->activeInHierarchy() ? ui->tapPoint(*o) : std::nullopt) {
      tapAt(d, *p, 1);
      return true;
    }
  return false;
}

// Taps the button at BUTTON inside the shown object at VIEW, if it can be tapped.
bool tapShownButton(Driver& d, const char* view, const char* button) {
  engine::Object* v = d.app().scene().find(view);
  engine::Object* b = v && v->activeInHierarchy() ? v->find(button) : nullptr;
  auto* ui = engine::ui::Ui::of(d.app().scene());
  auto p = b && ui ? ui->tapPoint(*b) : std::nullopt;
  if (!p) return false;
  tapAt(d, *p, 1);
  return true;
}

// The play's capture view freezes the play and takes no back key: its close button is the
// only way out.
bool closeCaptureView(Driver& d) { return tapShownButton(d, "gameCanvas/capturePanel", "closeButton"); }

// While the maker's list picks a slot the back keys leave the picking as it is; the close
// button of the bar it shows is the way out.
bool closeSlotPicking(Driver& d) {
  return tapShownButton(d, "frontCanvas/make/makeListPanel/selectHeader", "closeAt/close");
}

// The tag picker, the play hub's or the maker's, keeps the screen it opened over, so no back
// key reaches it: its close button is the way out.
bool closeTagPicker(Driver& d) {
  return tapShownButton(d, "frontCanvas/play/playListPanel/winTag", "close") ||
         tapShownButton(d, "frontCanvas/make/makeListPanel/winTag", "close");
}

// After this device's data was sent the cover stays, the back keys do nothing and only sharing
// and quitting remain: taps the view's Quit.
bool quitTransferView(Driver& d) { return tapShownButton(d, "frontCanvas/transferView", "infobox/quit"); }

AddCommand homeCommand("home", [](Driver& d, const Line& l) -> Outcome {
  if (l.words.size() > 1) return Failure{"home [SECONDS]", l.rest};
  auto seconds = l.words.empty() ? std::optional<float>(defaultHomeSeconds) : number(l.words[0]);
  if (!seconds) return Failure{"home [SECONDS]", l.rest};
  // Whatever the burst left held down is let go first.
  d.touchUp({0.f, 0.f});
  d.frames(1);
  const auto frames = static_cast<uint64_t>(*seconds * 60.f);
  int presses = 0;
  bool sentQuitAsked = false;  // the sent data's view asked whether to quit
  for (uint64_t start = d.framesRun(); d.framesRun() - start < frames;) {
    if (restartIfQuit(d)) continue;
    zmk::main* m = gameRoot(d);
    if (!m) return Failure{"the game", "no game"};
    if (atTitle(d)) return std::nullopt;
    ++presses;
    traceState(d);
    trace(d, "home at screen " + std::to_string(m->IC ? m->IC->scene : -1));
    if (zmk::GM::windowLock) {
      trace(d, "home: Return for the speech window");
      d.keyEvent("Return", true);
      d.frames(1);
      d.keyEvent("Return", false);
    } else if (m->nowTitle && !sentQuitAsked && answerDialog(d, "CANCEL")) {
      // The title's only question is whether to quit: the way home is to stay.
    } else if (sentQuitAsked && answerDialog(d, "OK")) {
      // After the data was sent away the way home is to quit; the game starts again.
      trace(d, "home: quitting after the data was sent");
      sentQuitAsked = false;
    } else if (answerDialog(d, "OK") || answerDialog(d, "CANCEL")) {
      trace(d, "home: a dialog answered");
    } else if (closeCaptureView(d)) {
      trace(d, "home: the capture view closed");
    } else if (m->IC &&
               (m->IC->scene == zmk::screen::pause || m->IC->scene == zmk::screen::gameOver ||
                m->IC->scene == zmk::screen::clear) &&
               tapQuitButton(d)) {
      trace(d, "home: the quit button");
    } else if (m->IC && m->IC->scene == zmk::screen::makerList && closeSlotPicking(d)) {
      trace(d, "home: the slot picking closed");
    } else if (closeTagPicker(d)) {
      trace(d, "home: the tag picker closed");
    } else if (m->IC && m->IC->scene == zmk::screen::transferSent && quitTransferView(d)) {
      trace(d, "home: the sent data's quit button");
      sentQuitAsked = true;
    } else if (presses % 4 == 0) {
      trace(d, "home: pad b");
      d.padButton("b", true);
      d.frames(1);
      d.padButton("b", false);
    } else {
      trace(d, "home: Escape");
      d.keyEvent("Escape", true);
      d.frames(1);
      d.keyEvent("Escape", false);
    }
    d.frames(homeStepFrames);
  }
  zmk::main* m = gameRoot(d);
  std::string seen = !m || !m->IC ? "no game" : "screen " + std::to_string(m->IC->scene);
  if (zmk::GM::blackScreenON) seen += ", the cover up";
  if (zmk::GM::transitLock) seen += ", a transition held";
  if (zmk::GM::windowLock) seen += ", the speech window up";
  if (d.app().scene().time().timeScale == 0.f) seen += ", game time standing still";
  seen += "; " + stateOf(d);
  if (!tracing()) {
    std::fprintf(stderr, "the last %zu lines of the trace:\n", keptTrace().size());
    for (const std::string& line : keptTrace()) std::fprintf(stderr, "%s\n", line.c_str());
  }
  // What could be tapped, and the picture, for whoever looks into it.
  if (auto* ui = engine::ui::Ui::of(d.app().scene())) {
    std::vector<engine::Object*> found;
    for (engine::Object* root : d.app().scene().roots()) collectShown(*root, found);
    seen += "; shown controls:";
    for (engine::Object* o : found)
      if (ui->tapPoint(*o)) seen += " " + pathOf(*o);
  }
  if (!d.options().data.empty()) {
    engine::Image image = d.app().capture();
    if (image.width > 0) engine::savePng(d.options().data + "/home-failed.png", image);
  }
  return Failure{"the title within " + l.rest + " seconds", seen + " after " + std::to_string(presses) + " presses"};
});

}  // namespace
}  // namespace drive
