// The program's frame: window and GL ES 3.0 context, event pump, services, and the loop.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/painter.h"
#include "engine/scene/scene.h"

namespace engine {

class Renderer;
class Input;
class Audio;
class Http;

struct AppOptions {
  std::string title = "ZMK";
  int width = 540, height = 960;    // content size in points; the window keeps its shape
  bool offscreen = false;           // no visible window; draws into a framebuffer object
  bool virtualClock = false;        // frame() advances time only by what it is given
  std::string content = "content";  // the content folder (palette, models)
};

class App {
public:
  // Opens the window and context. On failure (no display, no OpenGL ES 3.0) returns null
  // and sets error to one line for the player.
  static std::unique_ptr<App> open(const AppOptions& options, std::string& error);
  virtual ~App() = default;

  virtual Scene& scene() = 0;
  virtual Renderer& renderer() = 0;
  virtual Input& input() = 0;
  virtual Audio& audio() = 0;
  virtual Http& http() = 0;

  // One frame: pump events, advance the scene by seconds, draw if anything changed.
  // False once the window was closed or quit() was called.
  virtual bool frame(float seconds) = 0;
  // The same without drawing, as on a slow machine that runs more logic frames per picture.
  virtual bool step(float seconds) = 0;
  // Several frames of that length and then one picture, if anything changed: what run()
  // does on a machine that has fallen behind.
  virtual bool frames(int count, float seconds) = 0;
  // Frames in real time at 60 a second until quit.
  virtual void run() = 0;
  virtual void quit() = 0;

  // Redraw on the next frame even if nothing seems to move.
  virtual void markDirty() = 0;
  // Pictures drawn since the start; a still screen adds none.
  virtual uint64_t picturesDrawn() const = 0;
  // The last drawn picture, drawing one first if none is current.
  virtual Image capture() = 0;
  virtual glm::ivec2 drawableSize() const = 0;

  // Losing focus (false) and gaining it (true); closing the window.
  std::function<void(bool)> onFocus;
  std::function<void()> onQuit;
};

}  // namespace engine
