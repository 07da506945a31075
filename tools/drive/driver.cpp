/*
 * Plays a script against the game: each line's command is looked up in a shared table, and the
 * first handler to return a failure ends the run. The handlers below register themselves through
 * static objects before main runs. Input goes into SDL's event queue or a virtual pad, so commands
 * that send it also let frames pass for the game to take it in. Waits and gestures pass game time
 * through frames(), so script timing counts frames, not real time.
 */
#include "driver.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/net/http.h"
#include "engine/render/painter.h"
#include "engine/system/probes.h"
#include "overflow.h"

namespace drive {
namespace {

constexpr float frameSeconds = 1.f / 60.f;
constexpr float defaultAwaitSeconds = 10.f;
constexpr float defaultDragSeconds = 0.3f;
// Real time, unlike the game seconds above.
constexpr auto maxRequestWait = std::chrono::seconds(20);

// The whole word must be a finite number: "0.5" is read, while "0.5s", "nan" and an empty word
// give nothing.
std::optional<float> number(const std::string& word) {
  char* end = nullptr;
  float v = std::strtof(word.c_str(), &end);
  if (end == word.c_str() || *end != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

Outcome usage(const std::string& form) { return Failure{form, "other arguments"}; }

void pushMouseButton(glm::vec2 p, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = static_cast<int>(std::lround(p.x));
  e.button.y = static_cast<int>(std::lround(p.y));
  SDL_PushEvent(&e);
}

}  // namespace

std::map<std::string, Driver::Command>& Driver::commands() {
  // A static inside the function is built on first use, so commands registered from other source
  // files find the table ready whatever order those files are initialised in.
  static std::map<std::string, Command> table;
  return table;
}

// While a request is out, frames pass with no game time, so that a reply arrives at the same
// game time however long the server takes; a request that hangs is given up on after a while
// of real time and the clock goes on.
std::vector<std::function<void()>>& Driver::afterFrame() {
  static std::vector<std::function<void()>> hooks;
  return hooks;
}

void Driver::frames(int count) {
  for (int i = 0; i < count; ++i) {
    auto waitingSince = std::chrono::steady_clock::now();
    while (app_->http().pending() > 0 && std::chrono::steady_clock::now() - waitingSince < maxRequestWait) {
      app_->frame(0.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The count runs on between calls, so the rhythm of pictures holds across commands: with
    // drawEvery 4, frames 0, 4 and 8 are drawn and those between only step.
    if (options_.drawEvery <= 1 || framesRun_ % static_cast<uint64_t>(options_.drawEvery) == 0)
      app_->frame(frameSeconds);
    else
      app_->step(frameSeconds);
    ++framesRun_;
    // Hooks run once per counted frame; the zero-time frames of a wait do not call them.
    for (auto& hook : afterFrame()) hook();
  }
}

// Rounds to the nearest frame but lets at least one pass: 0.3 s is 18 frames, 0 s is 1.
void Driver::seconds(float s) { frames(std::max(1, static_cast<int>(std::lround(s / frameSeconds)))); }

void Driver::touchDown(glm::vec2 p) { pushMouseButton(p, true); }
void Driver::touchUp(glm::vec2 p) { pushMouseButton(p, false); }
void Driver::touchMove(glm::vec2 p) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = static_cast<int>(std::lround(p.x));
  e.motion.y = static_cast<int>(std::lround(p.y));
  SDL_PushEvent(&e);
}

void Driver::keyEvent(const std::string& name, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
  e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
  SDL_PushEvent(&e);
}

bool Driver::padButton(const std::string& name, bool down) {
  SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(name.c_str());
  if (button == SDL_CONTROLLER_BUTTON_INVALID) return false;
  // The pad is attached on the first valid button name and kept until setApp clears the pointer,
  // so that first press takes two frames more than later ones.
  if (!pad_) {
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0 || !(pad_ = SDL_JoystickOpen(index))) return false;
    frames(2);  // let the game see the pad arrive
  }
  SDL_JoystickSetVirtualButton(pad_, button, down ? 1 : 0);
  return true;
}

Outcome Driver::await(const std::string& probe, const std::string& value, float seconds) {
  // A limit of 0.5 s allows 30 frames and 31 readings, since the probe is read before the first
  // frame and again after the last. A limit of 0 reads once and passes no time. A probe that does
  // not exist yet is a mismatch, not an error, and may still appear in time.
  int left = static_cast<int>(std::lround(seconds / frameSeconds));
  for (;;) {
    auto seen = engine::probes::read(probe);
    if (seen && *seen == value) return std::nullopt;
    if (left-- <= 0) return Failure{probe + "=" + value, seen ? probe + "=" + *seen : probe + " does not exist"};
    frames(1);
  }
}

bool Driver::run(const Script& script) {
  for (const Line& line : script.lines) {
    auto it = commands().find(line.command);
    Outcome outcome =
        it == commands().end() ? Failure{"a command", "\"" + line.command + "\""} : it->second(*this, line);
    if (outcome) {
      std::fprintf(stderr, "line %d: %s %s\n  expected: %s\n  seen: %s\n", line.number, line.command.c_str(),
                   line.rest.c_str(), outcome->expected.c_str(), outcome->seen.c_str());
      return false;
    }
  }
  return true;
}

namespace {

AddCommand waitCommand("wait", [](Driver& d, const Line& l) -> Outcome {
  auto s = l.words.size() == 1 ? number(l.words[0]) : std::nullopt;
  if (!s || *s < 0) return usage("wait SECONDS");
  d.seconds(*s);
  return std::nullopt;
});

AddCommand printCommand("print", [](Driver& d, const Line& l) -> Outcome {
  if (l.words.size() != 1) return usage("print PROBE");
  auto v = engine::probes::read(l.words[0]);
  // A missing probe prints an empty value and does not fail the line.
  std::printf("%s=%s\n", l.words[0].c_str(), v ? v->c_str() : "");
  std::fflush(stdout);
  return std::nullopt;
});

// VALUE is the rest of the line after the probe.
std::string valueAfterProbe(const Line& l) {
  // Cut from the raw line, not joined from the words, so spaces inside the value survive. The
  // caller must have checked that there is a first word.
  std::string rest = l.rest.substr(l.words[0].size());
  size_t a = rest.find_first_not_of(' ');
  return a == std::string::npos ? "" : rest.substr(a);
}

AddCommand expectCommand("expect", [](Driver& d, const Line& l) -> Outcome {
  if (l.words.empty()) return usage("expect PROBE VALUE");
  return d.await(l.words[0], valueAfterProbe(l), 0.f);
});

AddCommand awaitCommand("await", [](Driver& d, const Line& l) -> Outcome {
  if (l.words.size() < 2) return usage("await PROBE VALUE [SECONDS]");
  float limit = defaultAwaitSeconds;
  std::string value = valueAfterProbe(l);
  // From three words on, a last word that is a number is the limit: "await p 10 5" waits 5 s for
  // "10", while "await p 10" waits the default time for "10". A value of several words ending in a
  // number needs a limit after it, as in "await p Room 7 10".
  if (l.words.size() >= 3)
    if (auto s = number(l.words.back())) {
      limit = *s;
      value = value.substr(0, value.rfind(' '));
    }
  return d.await(l.words[0], value, limit);
});

// A sixth number holds the finger still that long before it moves (a long press).
AddCommand dragCommand("drag", [](Driver& d, const Line& l) -> Outcome {
  const std::string form = "drag X Y X Y [SECONDS [HOLD]]";
  if (l.words.size() < 4 || l.words.size() > 6) return usage(form);
  std::array<float, 6> v{0, 0, 0, 0, defaultDragSeconds, 0};
  for (size_t i = 0; i < l.words.size(); ++i) {
    auto n = number(l.words[i]);
    if (!n || (i >= 4 && *n < 0)) return usage(form);
    v[i] = *n;
  }
  glm::vec2 from{v[0], v[1]}, to{v[2], v[3]};
  int steps = std::max(1, static_cast<int>(std::lround(v[4] / frameSeconds)));
  d.touchDown(from);
  d.frames(1);
  if (v[5] > 0) d.seconds(v[5]);
  // Starts at 1 because the finger is already down at the first point; the last step lands on the
  // target.
  for (int i = 1; i <= steps; ++i) {
    d.touchMove(glm::mix(from, to, static_cast<float>(i) / steps));
    d.frames(1);
  }
  d.touchUp(to);
  d.frames(1);
  return std::nullopt;
});

Outcome pressFor(Driver& d, const Line& l, const std::string& form, const std::function<bool(bool)>& press) {
  float hold = frameSeconds;
  if (l.words.size() == 2) {
    auto s = number(l.words[1]);
    if (!s || *s < 0) return usage(form);
    hold = *s;
  }
  // A refused name ends the line before any hold time passes, and no release is sent.
  if (!press(true)) return Failure{form, "unknown name \"" + l.words[0] + "\""};
  d.seconds(hold);
  press(false);
  d.frames(1);
  return std::nullopt;
}

AddCommand keyCommand("key", [](Driver& d, const Line& l) -> Outcome {
  if (l.words.empty() || l.words.size() > 2) return usage("key NAME [SECONDS]");
  // Checked here because keyEvent reports nothing back and the press below always returns true.
  if (SDL_GetKeyFromName(l.words[0].c_str()) == SDLK_UNKNOWN) return Failure{"an SDL key name", l.words[0]};
  return pressFor(d, l, "key NAME [SECONDS]", [&](bool down) {
    d.keyEvent(l.words[0], down);
    return true;
  });
});

AddCommand padCommand("pad", [](Driver& d, const Line& l) -> Outcome {
  if (l.words.empty() || l.words.size() > 2) return usage("pad NAME [SECONDS]");
  return pressFor(d, l, "pad NAME [SECONDS]", [&](bool down) { return d.padButton(l.words[0], down); });
});

AddCommand typeCommand("type", [](Driver& d, const Line& l) -> Outcome {
  // Whole characters, at most SDL's text-event size each.
  const std::string& text = l.rest;
  for (size_t i = 0; i < text.size();) {
    size_t n = 1;
    auto c = static_cast<unsigned char>(text[i]);
    // The lead byte of a UTF-8 character gives its length: 0xc3 starts one of 2 bytes, 0xe3 one of
    // 3. A stray continuation byte is sent alone.
    if (c >= 0xf0)
      n = 4;
    else if (c >= 0xe0)
      n = 3;
    else if (c >= 0xc0)
      n = 2;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", text.substr(i, n).c_str());
    SDL_PushEvent(&e);
    d.frames(1);
    i += n;
  }
  return std::nullopt;
});

AddCommand shotCommand("shot", [](Driver& d, const Line& l) -> Outcome {
  if (l.words.size() != 1) return usage("shot FILE");
  engine::Image image = d.app().capture();
  // A capture of zero width counts as no picture, and a file that cannot be written fails the line
  // too.
  if (image.width == 0 || !engine::savePng(l.words[0], image)) return Failure{"a picture written", "no picture"};
  OverflowRecord::shared().record(d.app(), "shot " + l.words[0]);
  return std::nullopt;
});

}  // namespace
}  // namespace drive
