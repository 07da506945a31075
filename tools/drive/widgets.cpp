// Probes of the engine's own widgets, for test scenes that stand without the game.
#include "engine/ui/widgets.h"

#include "engine/input/input.h"
#include "engine/system/app.h"
#include "engine/system/probes.h"
#include "engine/ui/field.h"
#include "engine/ui/graphics.h"
#include "driver.h"
#include "game.h"

namespace drive {

void addEngineProbes(engine::App& app) {
  engine::App* a = &app;
  engine::probes::add("objects", [a](std::string_view) -> std::optional<std::string> {
    return std::to_string(a->scene().objectCount());
  });
  engine::probes::add("toggle.", [a](std::string_view path) -> std::optional<std::string> {
    std::string problem;
    engine::Object* o = element(a->scene(), path, problem);
    auto* t = o ? o->get<engine::ui::Toggle>() : nullptr;
    if (!t) return std::nullopt;
    return t->isOn() ? "1" : "0";
  });
  engine::probes::add("slider.", [a](std::string_view path) -> std::optional<std::string> {
    std::string problem;
    engine::Object* o = element(a->scene(), path, problem);
    auto* s = o ? o->get<engine::ui::Slider>() : nullptr;
    if (!s) return std::nullopt;
    return fmt::format("{:g}", s->value());
  });
  // What an element says: a field's text, else its text or its first child text, on one
  // line (its line breaks as blanks), as a script line can hold it.
  auto said = [a](std::string_view path) -> std::optional<std::string> {
    std::string problem;
    engine::Object* o = element(a->scene(), path, problem);
    if (!o) return std::nullopt;
    std::string text;
    if (auto* f = o->get<engine::ui::Field>())
      text = f->text();
    else if (auto* t = o->get<engine::ui::Text>())
      text = t->text;
    else if (auto* c = o->getInChildren<engine::ui::Text>())
      text = c->text;
    else
      return std::nullopt;
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
  };
  engine::probes::add("text.", said);
  // The words of what an element says that begin with "#", without it, one blank between:
  // a script line cannot hold a "#" after a blank.
  engine::probes::add("tags.", [said](std::string_view path) -> std::optional<std::string> {
    auto text = said(path);
    if (!text) return std::nullopt;
    std::string tags;
    for (size_t at = 0; at < text->size();) {
      size_t end = std::min(text->find(' ', at), text->size());
      if (end > at + 1 && (*text)[at] == '#') tags += (tags.empty() ? "" : " ") + text->substr(at + 1, end - at - 1);
      at = end + 1;
    }
    return tags;
  });
  // The last key or pad button that went down, as the game's input saw it.
  auto last = std::make_shared<std::string>();
  engine::probes::add("pressed", [last](std::string_view) -> std::optional<std::string> { return *last; });
  Driver::afterFrame().push_back([a, last] {
    if (auto e = a->input().firstPressed()) *last = e->text();
  });
}

}  // namespace drive
