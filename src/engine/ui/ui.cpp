/*
 * Turns a scene's outermost canvases into pixels and routes touches, wheel, keys and text to their
 * components. One recursive walk does layout, hit list, glyph preparation, painting and hashing;
 * the Walk it carries says which of these outputs are wanted. Layout must come first, because the
 * walk reads the canvas list, scales and sizes set there. Hit tests repeat both, so they see the
 * tree as it is now and replace the hit list. Pointer handlers are chosen when a touch begins and
 * held by handles through move, update and release, while keys and text go to the focused field.
 */
#include "engine/ui/ui.h"

#include <SDL.h>

#include "engine/ui/atlas.h"
#include "engine/ui/field.h"
#include "engine/ui/graphics.h"

namespace engine::ui {
namespace {

// Filled by the constructor and emptied by the destructor, so the raw pointers last no longer than
// the Ui that added them. Being a function static, it exists before the first Ui registers.
std::vector<std::pair<const Scene*, Ui*>>& registry() {
  static std::vector<std::pair<const Scene*, Ui*>> all;
  return all;
}

bool isShift(const std::string& k) { return k == "Left Shift" || k == "Right Shift"; }
bool isCtrl(const std::string& k) { return k == "Left Ctrl" || k == "Right Ctrl"; }

}  // namespace

// What a walk carries down the tree.
struct Ui::Walk {
  // Index into canvases_, copied into hit entries so that a screen point can be converted with
  // that canvas's scale.
  int canvas = 0;
  float canvasScale = 1.f;
  glm::vec2 canvasSize{0.f};
  // In canvas units, y up; it can only shrink on the way down the tree.
  Box clip;
  // Product of the group alphas from the root to here: 0.5 inside 0.5 gives 0.25.
  float alpha = 1.f;
  // When false the element still enters the hit list and covers what lies below, but gets no
  // pointer events. When hittable is false it is left out of the list, and the point falls
  // through.
  bool interactable = true;
  bool hittable = true;
  bool root = true;
  bool preparing = false;
  Painter* painter = nullptr;
  uint64_t* hash = nullptr;
};

Ui::Ui(Scene& scene) : scene_(scene) {
  registry().emplace_back(&scene, this);
  readClipboard = [] {
    std::string out;
    // SDL hands over ownership of this buffer, so it is copied and then released with SDL_free.
    if (char* text = SDL_GetClipboardText()) {
      out = text;
      SDL_free(text);
    }
    return out;
  };
  writeClipboard = [](const std::string& text) { SDL_SetClipboardText(text.c_str()); };
  textInput = [](bool on, Rect r) {
    if (on) {
      SDL_Rect rect{int(r.x), int(r.y), int(r.w), int(r.h)};
      SDL_SetTextInputRect(&rect);
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  };
  loadPicture = [](const std::string& path) -> TexturePtr {
    auto image = loadPng(path);
    return image ? uploadTexture(*image) : nullptr;
  };
}

// Replaces the SDL text hook set by the constructor. The lambda keeps a plain pointer, so the
// Input must outlive every later use of textInput, including the call made by blur.
void Ui::useInput(Input& input) {
  Input* in = &input;
  textInput = [in](bool on, Rect r) {
    if (on)
      in->startTyping({r.x, r.y, r.w, r.h});
    else
      in->stopTyping();
  };
}

Ui::~Ui() {
  auto& all = registry();
  std::erase_if(all, [this](auto& e) { return e.second == this; });
}

Ui* Ui::of(const Scene& scene) {
  for (auto& [s, ui] : registry())
    if (s == &scene) return ui;
  return nullptr;
}

TexturePtr Ui::picture(const std::string& path) {
  // An empty path means no picture and never reaches the loader. Otherwise the loader runs only
  // when the cache has no entry for the path.
  if (path.empty()) return nullptr;
  if (const TexturePtr* kept = pictures_.find(path)) return *kept;
  return pictures_.put(path, loadPicture ? loadPicture(path) : nullptr);
}

// ---- Layout, drawing and the hit list ----

void Ui::layout(glm::vec2 screen) {
  // Remembered because hitEntry lays out again without being given a size.
  screen_ = screen;
  canvases_.clear();
  hits_.clear();
  std::vector<Canvas*> found;
  for (Object* root : scene_.roots())
    for (Canvas* c : root->getAllInChildren<Canvas>()) {
      // A canvas below another one is walked as part of the outer tree; listing it here as well
      // would draw and hit it twice.
      bool nested = false;
      for (Object* up = c->object().parent(); up && !nested; up = up->parent()) nested = up->get<Canvas>() != nullptr;
      if (!nested && c->enabled()) found.push_back(c);
    }
  // Stable, so canvases with equal sortOrder keep the order in which the tree yields them.
  std::stable_sort(found.begin(), found.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* c : found) {
    c->scale_ = c->scaleFor(screen);
    // Canvas units: a 1080 by 1920 screen at scale 2 gives a canvas of 540 by 960.
    c->size_ = screen / c->scale_;
    canvases_.emplace_back(c);
  }
}

void Ui::walkCanvases(Painter* painter, bool preparing, uint64_t* hash) {
  // Cleared for each walk, since draw walks twice and would otherwise list its elements twice.
  hits_.clear();
  for (size_t i = 0; i < canvases_.size(); ++i) {
    Canvas* c = canvases_[i].get();
    // The handle is empty if the canvas has been destroyed since layout. Skipping keeps the index
    // i in step with canvases_, which the hit entries rely on.
    if (!c) continue;
    Walk w;
    w.canvas = static_cast<int>(i);
    w.canvasScale = c->scale_;
    w.canvasSize = c->size_;
    w.clip = Box{{0.f, 0.f}, c->size_};
    w.preparing = preparing;
    w.painter = painter;
    w.hash = hash;
    walk(c->object(), Frame{}, w.clip, w);
  }
}

void Ui::draw(Painter& painter) {
  GlyphAtlas::shared().beginFrame();
  layout(painter.size());
  // First every text's glyphs into the atlas, then the painting with one atlas picture.
  walkCanvases(nullptr, true, nullptr);
  walkCanvases(&painter, false, nullptr);
}

uint64_t Ui::signature(glm::vec2 screen) {
  layout(screen);
  uint64_t h = 14695981039346656037ull;
  // With no painter and no preparing, the walk only hashes, visiting the graphics in the order a
  // draw would paint them.
  walkCanvases(nullptr, false, &h);
  return h;
}

namespace {

Rect toPixels(const Box& b, float scale, float canvasHeight) {
  // Canvas y points up and pixel y down, so the box's top edge, max.y, becomes the rectangle's y.
  // With canvas height 960 and scale 2, a box from (10, 900) to (110, 950) becomes x 20, y 20, 200
  // wide, 100 high.
  return Rect{b.min.x * scale, (canvasHeight - b.max.y) * scale, b.size().x * scale, b.size().y * scale};
}

// The element's rectangle in its parent's space, and the map of its space to the canvas.
std::pair<Box, Frame> place(Object& o, RectTransform* rt, const Frame& parentFrame, const Box& parentRect) {
  // An object without a RectTransform is transparent to layout: its children resolve against the
  // parent's rectangle and frame.
  if (!rt) return {parentRect, parentFrame};
  Box rect = resolveRect(parentRect, rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition(), rt->size);
  glm::vec2 s = glm::vec2(o.local().scale) * rt->visualScale;
  glm::vec2 pivotPoint = rect.min + rect.size() * rt->pivot;
  // The offset keeps the pivot fixed while scaling. For a pivot at 100 and scale 0.5 the offset is
  // 50, and 100 * 0.5 + 50 is 100 again.
  return {rect, parentFrame.then(Frame{s, pivotPoint * (glm::vec2(1.f) - s)})};
}

void arrangeChildren(Object& o, RectTransform& rt) {
  for (auto& c : o.components())
    if (auto* group = dynamic_cast<LayoutGroup*>(c.get()); group && c->alive() && c->enabled()) {
      // Inactive children are left out, so they take up no room in the group.
      std::vector<RectTransform*> children;
      for (Object* child : o.children())
        if (child->activeSelf())
          if (auto* crt = child->get<RectTransform>()) children.push_back(crt);
      group->arrange(rt, children);
    }
}

}  // namespace

void Ui::walk(Object& o, const Frame& parentFrame, const Box& parentRect, Walk& w) {
  // Skips the whole subtree, whose transforms keep the rectangles of an earlier walk.
  if (!o.activeSelf()) return;
  RectTransform* rt = o.get<RectTransform>();
  auto [rect, frame] =
      w.root ? std::pair{Box{{0.f, 0.f}, w.canvasSize}, Frame{}} : place(o, rt, parentFrame, parentRect);
  if (rt) {
    // Stored for code outside the walk, such as tapPoint, which asks for the element's canvas
    // rectangle after refreshing the layout.
    rt->rect_ = rect;
    rt->frame_ = frame;
  }
  // Changes for this element and its descendants go into the copy; w stays as it was, so siblings
  // are not affected.
  Walk inner = w;
  inner.root = false;
  float groupAlpha = 1.f;
  if (Group* g = o.get<Group>(); g && g->enabled()) {
    groupAlpha = std::clamp(g->alpha(), 0.f, 1.f);
    inner.alpha *= groupAlpha;
    inner.interactable = inner.interactable && g->interactable;
    inner.hittable = inner.hittable && g->blocksPointer;
  }
  Box canvasBox = frame.map(rect);
  Rect pixels = toPixels(canvasBox, w.canvasScale, w.canvasSize.y);
  PaintContext context{pixels, w.canvasScale * frame.scale.y, realTime_, this};
  std::vector<Graphic*> graphics;
  bool takesPointer = false;
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->alive() && g->enabled()) {
      graphics.push_back(g);
      takesPointer = takesPointer || g->takesPointer;
    }

  // Hit where it is drawn, in draw order, unless nothing of it shows inside its clip.
  bool visible = std::abs(frame.scale.x) > 1e-4f && std::abs(frame.scale.y) > 1e-4f;
  // Uses the clip from above, not this element's own mask, which is applied only to the children
  // further down.
  Box shown = canvasBox.intersect(w.clip);
  if (takesPointer && inner.hittable && visible && shown.size().x > 0.f && shown.size().y > 0.f)
    hits_.push_back(HitEntry{Handle<Object>(&o), w.canvas, frame, rect, w.clip, inner.interactable});

  // A subtree that cannot be seen is still laid out and still hit, but not drawn.
  if (!visible || inner.alpha <= 0.f) {
    // Dropping the outputs in the copy silences all descendants too. Changes inside an invisible
    // subtree therefore leave the signature alone, while its disappearance alters it because its
    // values are no longer hashed.
    inner.painter = nullptr;
    inner.preparing = false;
    inner.hash = nullptr;
  }
  if (inner.preparing)
    for (Graphic* g : graphics) g->prepare(context);
  if (inner.hash && !graphics.empty()) {
    // Position and alpha are hashed here on behalf of the graphics. An element without graphics
    // adds neither, but its movement shows in the rectangles of descendants that have some.
    hashValue(*inner.hash, pixels);
    hashValue(*inner.hash, inner.alpha);
    for (Graphic* g : graphics) g->hash(*inner.hash, context);
  }
  // Only this element's own factor is pushed, because the pushes of outer groups are still open.
  // The flag ensures a matching pop at the end.
  bool alphaPushed = inner.painter && groupAlpha < 1.f;
  if (alphaPushed) inner.painter->pushAlpha(groupAlpha);
  if (inner.painter)
    for (Graphic* g : graphics) g->paint(*inner.painter, context);

  // Must come before the children are walked, since their rectangles are resolved from the
  // positions the group sets.
  if (rt) arrangeChildren(o, *rt);
  // A field clips its text as a mask does.
  Component* clip = o.get<Mask>();
  if (!clip) clip = o.get<Field>();
  bool clipped = clip && clip->enabled();
  if (clipped) {
    // Intersecting means a nested mask can narrow the visible area but never widen it.
    inner.clip = inner.clip.intersect(canvasBox);
    if (inner.hash) hashValue(*inner.hash, inner.clip);
    if (inner.painter) inner.painter->pushClip(toPixels(inner.clip, w.canvasScale, w.canvasSize.y));
  }
  // A copy: painting and arranging leave the tree alone, but a walk should not depend on it.
  std::vector<Object*> children = o.children();
  for (Object* child : children)
    if (child->alive()) walk(*child, frame, rect, inner);
  // Popped before paintOver, so what a graphic paints over its children is not cut by its own
  // mask, though it still has the group's alpha.
  if (clipped && inner.painter) inner.painter->popClip();
  if (inner.painter)
    for (Graphic* g : graphics) g->paintOver(*inner.painter, context);
  if (alphaPushed) inner.painter->popAlpha();
}

glm::vec2 Ui::toCanvas(int canvas, glm::vec2 screen) const {
  // An index out of range or a destroyed canvas gives the screen point back unchanged.
  Canvas* c = canvas >= 0 && canvas < int(canvases_.size()) ? canvases_[canvas].get() : nullptr;
  if (!c) return screen;
  // Inverse of toScreen. With scale 2 and canvas height 960, screen (100, 300) becomes (50, 810),
  // and toScreen turns that back into (100, 300).
  return {screen.x / c->scale_, c->size_.y - screen.y / c->scale_};
}

glm::vec2 Ui::toScreen(const Canvas& c, glm::vec2 p) const { return {p.x * c.scale_, (c.size_.y - p.y) * c.scale_}; }

Canvas* Ui::canvasOf(const Object& o) const {
  Canvas* found = nullptr;
  for (const Object* up = &o; up; up = up->parent())
    if (Canvas* c = up->get<Canvas>()) found = c;
  return found;
}

const Ui::HitEntry* Ui::hitEntry(glm::vec2 screen) {
  // The hit list is what the last walk drew; walk again so that moves since are seen.
  layout(screen_);
  walkCanvases(nullptr, false, nullptr);
  // Backwards, because the last entry was drawn on top. The pointer returned leads into hits_ and
  // is valid only until the next walk, so copy the entry before anything that may hit-test again.
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
    glm::vec2 p = toCanvas(it->canvas, screen);
    if (!it->clip.contains(p) || !it->object) continue;
    // The clip is in canvas space, but the rectangle is from before the frame's scaling, so the
    // point is mapped back through the frame first.
    if (it->rect.contains(it->frame.unmap(p))) return &*it;
  }
  return nullptr;
}

Object* Ui::hit(glm::vec2 screen) {
  const HitEntry* e = hitEntry(screen);
  return e ? e->object.get() : nullptr;
}

std::optional<glm::vec2> Ui::tapPoint(Object& element) {
  if (!element.activeInHierarchy()) return std::nullopt;
  hitEntry({-1.f, -1.f});  // refreshes the layout
  auto* rt = element.get<RectTransform>();
  Canvas* canvas = canvasOf(element);
  if (!rt || !canvas) return std::nullopt;
  // A hit on a descendant counts too, such as a label on top of its button.
  auto inside = [&](Object* o) {
    for (; o; o = o->parent())
      if (o == &element) return true;
    return false;
  };
  Box box = rt->canvasRect();
  // The centre first, then a grid of points, for an element partly covered.
  static constexpr float steps[] = {0.5f, 0.25f, 0.75f, 0.1f, 0.9f};
  for (float fy : steps)
    for (float fx : steps) {
      glm::vec2 p = box.min + box.size() * glm::vec2(fx, fy);
      glm::vec2 s = toScreen(*canvas, p);
      const HitEntry* e = hitEntry(s);
      if (e && e->interactable && inside(e->object.get())) return s;
    }
  return std::nullopt;
}

// ---- Pointer dispatch ----

std::vector<Object*> Ui::chain(Object* hit) const {
  // Nearest first, from the hit object up to the root; a null hit gives an empty chain, for which
  // no handler is found.
  std::vector<Object*> out;
  for (Object* o = hit; o; o = o->parent()) out.push_back(o);
  return out;
}

Component* Ui::handlerFor(const std::vector<Object*>& chain, unsigned kind) const {
  // The nearest object wins, and on one object the earlier component. Any shared bit of kind is
  // enough: asked for down or up, a component that takes only one of them matches.
  for (Object* o : chain)
    for (auto& c : o->components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get());
          h && c->alive() && c->enabled() && (h->pointerKinds() & kind))
        return c.get();
  return nullptr;
}

std::vector<Handle<Component>> Ui::handlersFor(const std::vector<Object*>& chain, unsigned kind) const {
  // Keeps all matches instead of the first, so that move can offer the drag to an outer handler
  // when an inner one declines.
  std::vector<Handle<Component>> out;
  for (Object* o : chain)
    for (auto& c : o->components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get());
          h && c->alive() && c->enabled() && (h->pointerKinds() & kind))
        out.emplace_back(c.get());
  return out;
}

PointerEvent Ui::event(const Pointer& p, glm::vec2 screen, Object* target) const {
  PointerEvent e;
  e.id = p.id;
  e.position = toCanvas(p.canvas, screen);
  // Measured from the pointer's last stored position, so callers must update p.screen only after
  // building the event. As canvas y points up, 20 pixels towards the top of the screen at scale 2
  // is a delta of +10.
  e.delta = e.position - toCanvas(p.canvas, p.screen);
  e.pressPosition = toCanvas(p.canvas, p.pressScreen);
  e.screen = screen;
  e.seconds = static_cast<float>(realTime_ - p.lastTime);
  e.target = Handle<Object>(target);
  return e;
}

namespace {
// Null for an empty handle, so a handler destroyed between two events is simply skipped.
PointerHandler* as(const Handle<Component>& h) { return h ? dynamic_cast<PointerHandler*>(h.get()) : nullptr; }
}  // namespace

void Ui::updateHover(Pointer& p, const std::vector<Object*>& chain, const PointerEvent& e) {
  std::vector<Handle<Component>> now;
  for (Object* o : chain)
    for (auto& c : o->components())
      if (auto* h = dynamic_cast<PointerHandler*>(c.get());
          h && c->alive() && c->enabled() && (h->pointerKinds() & (pointerEnter | pointerExit)))
        now.emplace_back(c.get());
  // The whole chain counts as hovered. Going from a button to the panel around it sends an exit to
  // the button alone, since the panel is in both lists. Exits are sent before enters.
  for (auto& old : p.hovered)
    if (std::find(now.begin(), now.end(), old) == now.end())
      if (PointerHandler* h = as(old)) h->onPointerExit(e);
  for (auto& h : now)
    if (std::find(p.hovered.begin(), p.hovered.end(), h) == p.hovered.end())
      if (PointerHandler* ph = as(h)) ph->onPointerEnter(e);
  p.hovered = std::move(now);
}

void Ui::press(const TouchEvent& t) {
  // A touch that began again without ending first (a lost event) ends as cancelled.
  if (auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == t.id; });
      it != pointers_.end()) {
    // Copied and erased first, so handlers called by release no longer find the old touch among
    // the pointers.
    Pointer old = *it;
    pointers_.erase(it);
    release(old, old.screen, true);
  }
  // Copied: a handler may hit-test again, which rebuilds the list.
  std::optional<HitEntry> e;
  if (const HitEntry* found = hitEntry(t.position)) e = *found;
  // A non-interactable element gives no target, yet the pointer is stored below, so the touch is
  // taken without any handler being called.
  Object* target = e && e->interactable ? e->object.get() : nullptr;
  std::vector<Object*> path = chain(target);
  // Pressing anywhere outside the focused field, empty space included, ends the focus; pressing
  // the field or something inside it keeps it.
  if (Field* f = focused(); f && std::find(path.begin(), path.end(), &f->object()) == path.end()) blur();
  if (!e) return;
  Pointer p;
  p.id = t.id;
  p.canvas = e->canvas;
  p.screen = p.pressScreen = t.position;
  p.lastTime = realTime_;
  if (target) {
    // The roles are settled now and may fall to different components: a button can own the click
    // while a list further up the chain takes the drag.
    p.press = Handle<Component>(handlerFor(path, pointerDown | pointerUp));
    p.click = Handle<Component>(handlerFor(path, pointerClick));
    p.draggers = handlersFor(path, pointerBeginDrag | pointerDrag | pointerEndDrag);
    p.longPress = Handle<Component>(handlerFor(path, pointerLongPress));
  }
  pointers_.push_back(p);
  Pointer& stored = pointers_.back();
  PointerEvent ev = event(stored, t.position, target);
  updateHover(stored, path, ev);
  if (PointerHandler* h = as(stored.press)) h->onPointerDown(ev);
}

void Ui::move(Pointer& p, glm::vec2 screen) {
  Object* target = nullptr;
  if (const HitEntry* e = hitEntry(screen); e && e->interactable) target = e->object.get();
  PointerEvent ev = event(p, screen, target);
  updateHover(p, chain(target), ev);
  // Distance from the press point in screen pixels, not from the last move: with the default of
  // 10, an offset of (6, 8) is just enough. As moved is set once, the draggers are asked only once
  // per touch.
  if (!p.moved && glm::length(screen - p.pressScreen) >= dragThreshold) {
    // Past the threshold the press is a drag, or nothing: a long press can no longer come.
    p.moved = true;
    p.longPress.reset();
    // Widened to the whole travel since the press, so acceptsDrag and onBeginDrag see the full
    // movement rather than its last step.
    ev.delta = ev.position - ev.pressPosition;
    for (auto& d : p.draggers)
      if (PointerHandler* h = as(d); h && h->acceptsDrag(ev)) {
        p.drag = d;
        break;
      }
  }
  // The move that crosses the threshold sends onBeginDrag alone; onDrag starts with the next move.
  if (!p.dragging && p.drag) {
    p.dragging = true;
    // The drag takes the pointer: a press elsewhere in the chain ends without a click.
    if (p.press && !(p.press == p.drag)) {
      if (PointerHandler* h = as(p.press)) h->onPointerUp(ev);
      // Reset so that release does not send a second onPointerUp.
      p.press.reset();
    }
    if (!(p.click == p.drag)) p.click.reset();
    if (PointerHandler* h = as(p.drag)) h->onBeginDrag(ev);
  } else if (p.dragging) {
    if (PointerHandler* h = as(p.drag)) h->onDrag(ev);
  }
  p.screen = screen;
  p.lastTime = realTime_;
}

void Ui::release(Pointer& p, glm::vec2 screen, bool canceled) {
  Object* target = nullptr;
  if (const HitEntry* e = hitEntry(screen); e && e->interactable) target = e->object.get();
  PointerEvent ev = event(p, screen, target);
  if (p.dragging)
    if (PointerHandler* h = as(p.drag)) h->onEndDrag(ev);
  if (PointerHandler* h = as(p.press)) h->onPointerUp(ev);
  // Checked after onPointerUp, which may destroy the click's component. A cancelled touch still
  // gets its drag end and pointer up, but no click.
  if (!canceled && !p.dragging && !p.longTaken && p.click) {
    auto path = chain(target);
    Component* c = p.click.get();
    // The finger must lift over the clicked object or a descendant. Sliding off gives no click;
    // sliding back before lifting does, if no drag began.
    if (std::find(path.begin(), path.end(), &c->object()) != path.end())
      if (PointerHandler* h = as(p.click)) h->onPointerClick(ev);
  }
  for (auto& hovered : p.hovered)
    if (PointerHandler* h = as(hovered)) h->onPointerExit(ev);
}

bool Ui::handle(const TouchEvent& t) {
  using Phase = TouchEvent::Phase;
  auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == t.id; });
  switch (t.phase) {
    case Phase::began:
      press(t);
      // Searched again because press stores nothing when the touch misses every element, and it
      // changes the vector, which makes the iterator found above unusable.
      return std::any_of(pointers_.begin(), pointers_.end(), [&](const Pointer& p) { return p.id == t.id; });
    case Phase::moved:
    case Phase::stationary:
      if (it == pointers_.end()) return false;
      if (t.phase == Phase::moved) move(*it, t.position);
      return true;
    case Phase::ended:
    case Phase::canceled: {
      if (it == pointers_.end()) return false;
      Pointer p = *it;
      pointers_.erase(it);
      release(p, t.position, t.phase == Phase::canceled);
      return true;
    }
  }
  return false;
}

bool Ui::handle(const MouseEvent& m) {
  if (m.kind != MouseEvent::Kind::wheel) return false;
  const HitEntry* e = hitEntry(m.position);
  if (!e) return false;
  // A non-interactable element still swallows the wheel, so nothing beneath it scrolls.
  if (!e->interactable) return true;
  // A temporary pointer that never enters pointers_. Its last position and time equal the current
  // ones, so the event has zero delta and zero seconds.
  Pointer p;
  p.id = -1;
  p.canvas = e->canvas;
  p.screen = p.pressScreen = m.position;
  p.lastTime = realTime_;
  PointerEvent ev = event(p, m.position, e->object.get());
  ev.wheel = m.wheel;
  if (Component* c = handlerFor(chain(e->object.get()), pointerScroll))
    if (auto* h = dynamic_cast<PointerHandler*>(c)) h->onScroll(ev);
  return true;
}

void Ui::update(float realSeconds) {
  realTime_ += realSeconds;
  for (Pointer& p : pointers_) {
    if (p.dragging || p.longTaken || !p.longPress) continue;
    // Counts only while a long-press handler is set, which move clears past the drag threshold.
    // With the default of 0.5, updates of 0.2 seconds reach 0.2, 0.4, 0.6, and the third one
    // fires.
    p.held += realSeconds;
    if (p.held >= longPressSeconds) {
      // Stops further long presses from this touch and suppresses its click on release.
      p.longTaken = true;
      PointerEvent ev = event(p, p.screen, nullptr);
      if (PointerHandler* h = as(p.longPress)) h->onLongPress(ev);
    }
  }
  if (Field* f = focused(); f && !f->object().activeInHierarchy()) blur();
}

// ---- Keys, text and focus ----

Field* Ui::focused() const { return focused_ ? dynamic_cast<Field*>(focused_.get()) : nullptr; }

void Ui::focus(Field* field) {
  // Focusing the same field again does nothing, so text input is not restarted. A null field just
  // ends the current focus.
  if (field == focused()) return;
  blur();
  if (!field) return;
  focused_ = Handle<Component>(field);
  field->focusChanged(true);
  if (textInput) textInput(true, field->screenRect());
}

void Ui::blur() {
  Field* f = focused();
  // Cleared before the field is told, so focused() no longer names it during focusChanged and a
  // nested blur returns at once.
  focused_.reset();
  if (!f) return;
  f->focusChanged(false);
  if (textInput) textInput(false, Rect{});
}

bool Ui::handle(const KeyEvent& k) {
  // Modifiers are tracked before the focus check, so shiftHeld and ctrlHeld also work when no
  // field has the focus.
  if (isShift(k.key)) shift_ = k.down;
  if (isCtrl(k.key)) ctrl_ = k.down;
  Field* f = focused();
  if (!f) return false;
  // Key releases are reported as taken but not passed on to the field.
  if (k.down) f->key(k.key);
  return true;
}

bool Ui::handle(const InputEvent& e) {
  return std::visit([this](const auto& event) { return handle(event); }, e);
}

bool Ui::handle(const TextEvent& t) {
  Field* f = focused();
  if (!f) return false;
  // A commit delivers finished text; anything else is handed over as text still being composed,
  // with its cursor.
  if (t.kind == TextEvent::Kind::commit)
    f->commit(t.text);
  else
    f->compose(t.text, t.cursor);
  return true;
}

}  // namespace engine::ui
