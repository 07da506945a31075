/*
 * Runs the controls: pointer events or calls change a control's state, its look follows, and its
 * callback and upward message report the change. A callback may destroy its control, so the
 * control keeps a handle to itself and tests it before sending the message. Toggle, Slider and
 * Dropdown store the new value before they notify, so a listener reads the new state. Dropdown
 * builds its open list from scene objects, with a Button for each option.
 */
#include "engine/ui/widgets.h"

#include "engine/scene/scene.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui.h"

namespace engine::ui {

bool sendUp(Object& from, std::string_view message, const MessageArg& arg) {
  if (message.empty()) return false;
  // Holds a handle: a receiver may destroy the objects it walks through.
  for (Handle<Object> o(&from); o;) {
    if (o->send(message, arg)) return true;
    o = Handle<Object>(o->parent());
  }
  return false;
}

// ---- Pressable ----

Graphic* Pressable::look() const { return object().get<Graphic>(); }

void Pressable::update() {
  auto* rt = object().get<RectTransform>();
  float goal = pressed() && interactable ? pressedScale : 1.f;
  if (rt) {
    // Quick in, a little slower out, in real time so paused screens still answer.
    float dt = scene().time().unscaledDelta;
    float rate = goal < rt->visualScale ? 40.f : 18.f;
    // Covers a share dt * rate of the distance left: at 60 frames per second a press covers 40/60,
    // about two thirds, in a frame. The limit of 1 keeps a long frame from overshooting.
    rt->visualScale += (goal - rt->visualScale) * std::min(1.f, dt * rate);
    // Each step only shrinks the gap, so the last 0.002 is closed at once.
    if (std::abs(goal - rt->visualScale) < 0.002f) rt->visualScale = goal;
  }
  if (Graphic* g = look()) g->tint = !interactable ? disabledTint : pressed() ? pressedTint : Color(1.f);
}

// Sets the resting look at once instead of easing to it, and forgets the press so that it does not
// show when the control is enabled again.
void Pressable::onDisable() {
  down_ = over_ = false;
  if (auto* rt = object().get<RectTransform>()) rt->visualScale = 1.f;
  if (Graphic* g = look()) g->tint = interactable ? Color(1.f) : disabledTint;
}

// ---- Button ----

void Button::click() {
  if (!interactable || !object().activeInHierarchy()) return;
  Handle<Button> self(this);
  if (onClick) onClick();
  if (self && !message.empty()) sendUp(object(), message, argument);
}

// ---- Toggle ----

void Toggle::show() {
  if (Object* check = object().child("check")) check->setActive(on_);
}

// Radio siblings go off first, so their notices come before this one's. The inner setOn(false)
// skips the sibling loop, so the recursion stops after one level.
void Toggle::setOn(bool on, bool notify) {
  if (on && radio && object().parent())
    for (Object* sibling : object().parent()->children())
      if (Toggle* t = sibling->get<Toggle>(); t && t != this && t->radio && t->on_) t->setOn(false, notify);
  bool was = on_;
  on_ = on;
  show();
  if (was == on || !notify) return;
  Handle<Toggle> self(this);
  if (onChanged) onChanged(on);
  if (self && !message.empty()) sendUp(object(), message, on);
}

void Toggle::onPointerClick(const PointerEvent&) {
  if (!interactable) return;
  // A radio toggle that is on stays on: one of the set always is.
  if (radio && on_) return;
  setOn(!on_);
}

// ---- Slider ----

void Slider::setValue(float v, bool notify) {
  // Clamping cannot put a NaN in range, so anything not finite becomes min.
  if (!std::isfinite(v)) v = min;
  // min may be the larger end, for a track that runs backwards: from 10 to 0, a quarter of the way
  // along is 7.5.
  float lo = std::min(min, max), hi = std::max(min, max);
  v = std::clamp(v, lo, hi);
  if (whole) v = std::round(v);
  if (v == value_) return;
  value_ = v;
  // Moves the fill and handle now, before listeners run.
  update();
  if (!notify) return;
  Handle<Slider> self(this);
  if (onChanged) onChanged(v);
  if (self && !message.empty()) sendUp(object(), message, v);
}

// Turns the pointer's place along the track into a value: with a track from -100 to 100 and the
// pointer at local x 50, t is 0.75, which is 7.5 on a range of 0 to 10. Beyond the ends t stays at
// 0 or 1.
void Slider::follow(const PointerEvent& e) {
  auto* rt = object().get<RectTransform>();
  if (!rt || rt->rectSize().x <= 0.f) return;
  glm::vec2 local = rt->frame().unmap(e.position);
  float t = std::clamp((local.x - rt->rect().min.x) / rt->rectSize().x, 0.f, 1.f);
  setValue(min + (max - min) * t);
}

void Slider::update() {
  // Equal ends would divide by zero, so such a slider stands at its start.
  float t = max != min ? std::clamp((value_ - min) / (max - min), 0.f, 1.f) : 0.f;
  if (Object* fill = object().child("fill"))
    if (auto* rt = fill->get<RectTransform>()) {
      rt->anchorMin = {0.f, 0.f};
      rt->anchorMax = {t, 1.f};
    }
  if (Object* handle = object().child("handle"))
    if (auto* rt = handle->get<RectTransform>()) {
      rt->anchorMin.x = rt->anchorMax.x = t;
    }
}

// ---- Dropdown ----

void Dropdown::showLabel() {
  Object* label = object().child("label");
  Text* text = label ? label->get<Text>() : nullptr;
  // options is public and may shrink after the choice was made; an index that no longer fits shows
  // an empty label.
  if (text) text->text = value_ >= 0 && value_ < int(options.size()) ? options[value_] : std::string();
}

// The index is brought into range, or to 0 when there are no options. Choosing the current value
// again redraws the label but notifies nobody.
void Dropdown::setValue(int index, bool notify) {
  if (options.empty())
    index = 0;
  else
    index = std::clamp(index, 0, int(options.size()) - 1);
  bool changed = index != value_;
  value_ = index;
  showLabel();
  if (!changed || !notify) return;
  Handle<Dropdown> self(this);
  if (onChanged) onChanged(index);
  if (self && !message.empty()) sendUp(object(), message, index);
}

void Dropdown::onDisable() {
  close();
  Pressable::onDisable();
}

void Dropdown::close() {
  if (Object* list = list_.get()) list->destroy();
  list_.reset();
}

void Dropdown::open() {
  close();
  Ui* ui = Ui::of(scene());
  Canvas* canvas = ui ? ui->canvasOf(object()) : nullptr;
  auto* rt = object().get<RectTransform>();
  if (!canvas || !rt || options.empty()) return;
  Box box = rt->canvasRect();
  float row = itemHeight > 0.f ? itemHeight : box.size().y;
  Object* labelObject = object().child("label");
  Text* labelText = labelObject ? labelObject->get<Text>() : nullptr;

  // A clear sheet over the whole canvas: a press outside the list closes it.
  Object& blocker = scene().create("dropdownBlocker", &canvas->object());
  blocker.add<RectTransform>().stretch();
  Image& sheet = blocker.add<Image>();
  sheet.setColor(Color(0.f));
  Handle<Dropdown> self(this);
  // The name test lets only a press on the sheet itself close the list, not one whose target is an
  // item or the panel.
  blocker.add<PointerEvents>().down = [self](const PointerEvent& e) {
    if (self && e.target && e.target->name() == "dropdownBlocker") self->close();
  };
  // list_ holds the sheet, the parent of everything built below, so close removes the sheet and
  // the list together.
  list_ = Handle<Object>(&blocker);

  int shown = std::clamp(int(options.size()), 1, std::max(1, visibleItems));
  float height = row * shown;
  Object& list = scene().create("list", &blocker);
  auto& lrt = list.add<RectTransform>();
  lrt.anchorMin = lrt.anchorMax = {0.f, 0.f};
  // Opens downwards when the full height fits above the canvas bottom at 0. A control whose lower
  // edge is at 200 with six rows of 50 would end at -100, so its list opens upwards from the upper
  // edge.
  bool below = box.min.y - height >= 0.f;
  lrt.pivot = below ? glm::vec2(0.f, 1.f) : glm::vec2(0.f, 0.f);
  lrt.setAnchoredPosition(below ? glm::vec2(box.min.x, box.min.y) : glm::vec2(box.min.x, box.max.y));
  lrt.size = {box.size().x, height};
  Image& panel = list.add<Image>();
  panel.setColor(Color(1.f));
  panel.radius = 10.f;
  panel.shadow = {0.f, 4.f};
  list.add<Mask>();
  list.add<ScrollView>();

  Object& content = scene().create("content", &list);
  auto& crt = content.add<RectTransform>();
  crt.anchorMin = {0.f, 1.f};
  crt.anchorMax = {1.f, 1.f};
  crt.pivot = {0.5f, 1.f};
  // The anchors span the list's width, so a width of 0 here means no difference from it.
  crt.size = {0.f, row * float(options.size())};
  for (size_t i = 0; i < options.size(); ++i) {
    Object& item = scene().create("item" + std::to_string(i), &content);
    auto& irt = item.add<RectTransform>();
    irt.anchorMin = {0.f, 1.f};
    irt.anchorMax = {1.f, 1.f};
    irt.pivot = {0.5f, 1.f};
    irt.size = {0.f, row};
    irt.setAnchoredPosition({0.f, -row * float(i)});
    Image& back = item.add<Image>();
    back.setColor(int(i) == value_ ? Color(1.f, 0.86f, 0.35f, 1.f) : Color(1.f));
    back.radius = 8.f;
    Button& b = item.add<Button>();
    b.pressedScale = 0.98f;
    int index = static_cast<int>(i);
    b.onClick = [self, index] {
      // setValue may run a callback that destroys the dropdown, so self is tested again before
      // close, which also destroys the item being clicked.
      if (!self) return;
      self->setValue(index);
      if (self) self->close();
    };
    Object& label = scene().create("label", &item);
    label.add<RectTransform>().stretch({16.f, 0.f}, {16.f, 0.f});
    Text& t = label.add<Text>();
    t.text = options[i];
    t.size = labelText ? labelText->size : row * 0.45f;
    t.setColor(labelText ? labelText->color() : Color(0.15f, 0.17f, 0.25f, 1.f));
    t.wrap = false;
    t.shrinkToFit = true;
  }
  // Brings the chosen row to the bottom of the view: for value 8 with 6 rows of 50 shown, the
  // offset is 150 and rows 3 to 8 are in sight.
  if (value_ >= shown) list.get<ScrollView>()->setScrollOffset(row * float(value_ - shown + 1));
}

}  // namespace engine::ui
