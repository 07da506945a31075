// The UI of a scene: lays out its canvases, draws them with the Painter and takes input
// events, which it hit-tests against what was drawn, in draw order: a later sibling lies over
// an earlier one, a higher canvas over a lower, and a hidden or covered element gets nothing.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/render/painter.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/fonts.h"
#include "engine/ui/pointer.h"
#include "engine/ui/rect_transform.h"

namespace engine::ui {

class Field;
class Graphic;

class Ui {
public:
  explicit Ui(Scene& scene);
  ~Ui();
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;
  // The Ui made for that scene, or null.
  static Ui* of(const Scene& scene);
  Scene& scene() const { return scene_; }

  // Lays out every canvas for a target of that many pixels and draws them in order.
  void draw(Painter& painter);
  void layout(glm::vec2 screenPixels);
  // A hash of what a draw at that size would show: equal values mean the picture has not
  // changed, and need not be drawn again.
  uint64_t signature(glm::vec2 screenPixels);
  // Long presses and carets; real seconds.
  void update(float realSeconds);

  // Input, positions in the pixels of the painter's target (draw with a canvas scale of 1, as
  // the UI scales itself). Each returns whether the UI took the event: a touch
  // that hit an element, and any key or text while a field has the focus.
  bool handle(const TouchEvent& e);
  bool handle(const MouseEvent& e);
  bool handle(const KeyEvent& e);
  bool handle(const TextEvent& e);
  bool handle(const PadEvent&) { return false; }  // pads work menus through actions
  bool handle(const InputEvent& e);

  // The topmost element at a screen point that takes the pointer, or null.
  Object* hit(glm::vec2 screen);
  // A screen point at which the element, or something inside it, is the topmost hit; nothing
  // when it is hidden, covered, clipped away or not drawn.
  std::optional<glm::vec2> tapPoint(Object& element);
  // Screen pixels of a point in a canvas's units.
  glm::vec2 toScreen(const Canvas& canvas, glm::vec2 canvasPoint) const;
  Canvas* canvasOf(const Object& o) const;
  glm::vec2 screenSize() const { return screen_; }

  // Focus: while a field has it, keys and text go to it alone.
  Field* focused() const;
  void focus(Field* field);
  void blur();
  bool typing() const { return focused() != nullptr; }
  bool shiftHeld() const { return shift_; }
  bool ctrlHeld() const { return ctrl_; }
  double realTime() const { return realTime_; }

  // Pictures by path, through loadPicture; kept until nothing refers to one at a release of
  // unused resources. Null when it fails.
  TexturePtr picture(const std::string& path);

  Language language = Language::English;
  float dragThreshold = 10.f;  // pixels a press moves before it is a drag
  float longPressSeconds = 0.5f;
  std::function<TexturePtr(const std::string&)> loadPicture;
  // The game's text table, for texts that name a key.
  std::function<std::string(const std::string&)> lookupText;
  // The system clipboard; SDL's by default.
  std::function<std::string()> readClipboard;
  std::function<void(const std::string&)> writeClipboard;
  // Starts (true) or stops the system's text input and IME over a rectangle of the screen.
  std::function<void(bool, Rect)> textInput;
  // Text input through the game's input, which then keeps letter keys from working actions
  // while a field has the focus.
  void useInput(Input& input);

private:
  struct HitEntry {
    Handle<Object> object;
    int canvas = 0;
    Frame frame;
    Box rect;
    Box clip;
    bool interactable = true;
  };
  struct Pointer {
    int id = 0;
    int canvas = 0;
    glm::vec2 screen{0.f}, pressScreen{0.f};
    double lastTime = 0.;
    Handle<Component> press, click, drag, longPress;
    std::vector<Handle<Component>> draggers;  // in the chain that take drags, nearest first
    std::vector<Handle<Component>> hovered;
    bool dragging = false, moved = false, longTaken = false;
    float held = 0.f;
  };
  struct Walk;

  // Lays out every canvas, rebuilds the hit list and, as asked, prepares, paints or hashes.
  void walkCanvases(Painter* painter, bool preparing, uint64_t* hash);
  void walk(Object& o, const Frame& parentFrame, const Box& parentRect, Walk& w);
  const HitEntry* hitEntry(glm::vec2 screen);
  glm::vec2 toCanvas(int canvas, glm::vec2 screen) const;
  PointerEvent event(const Pointer& p, glm::vec2 screen, Object* target) const;
  std::vector<Object*> chain(Object* hit) const;
  Component* handlerFor(const std::vector<Object*>& chain, unsigned kind) const;
  std::vector<Handle<Component>> handlersFor(const std::vector<Object*>& chain, unsigned kind) const;
  void updateHover(Pointer& p, const std::vector<Object*>& chain, const PointerEvent& e);
  void press(const TouchEvent& e);
  void move(Pointer& p, glm::vec2 screen);
  void release(Pointer& p, glm::vec2 screen, bool canceled);

  Scene& scene_;
  glm::vec2 screen_{540.f, 960.f};
  std::vector<Handle<Canvas>> canvases_;
  std::vector<HitEntry> hits_;
  std::vector<Pointer> pointers_;
  Handle<Component> focused_;
  SharedCache<std::string, Texture> pictures_;
  double realTime_ = 0.;
  bool shift_ = false, ctrl_ = false;
};

}  // namespace engine::ui
