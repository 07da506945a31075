// The window and its OpenGL ES 3.0 context, and the framebuffer the content is drawn into.
// The content keeps its shape: it is letterboxed into the window at the window's own pixel
// density. Offscreen, there is no visible window and the framebuffer keeps its first size.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/painter.h"

struct SDL_Window;

namespace engine {

class Input;

struct WindowOptions {
  std::string title = "ZMK";
  int width = 540, height = 960;  // content size in points
  bool offscreen = false;
};

class Window {
public:
  // Null with one line for the player when there is no display or no OpenGL ES 3.0.
  static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Takes every waiting event: the window's own are handled here, and all of them go to
  // input. False once the window was asked to close.
  bool pump(Input& input);
  bool open() const { return !closing_; }

  // Where the content is drawn: a framebuffer with depth and stencil, contentPixels() large.
  uint32_t framebuffer() const { return framebuffer_; }
  glm::ivec2 contentPixels() const { return content_; }
  // Content pixels per content point: 1 offscreen, more on a large or dense display.
  float contentScale() const { return float(content_.x) / float(options_.width); }
  // True after the content was resized or the window uncovered: draw again before presenting.
  bool changed() const { return changed_; }

  // Shows the framebuffer in the window, centred between black bars.
  void present();
  // The content's pixels, top row first.
  Image read() const;

  // Losing (false) and regaining (true) the focus; the close button.
  std::function<void(bool)> onFocus;
  std::function<void()> onClose;

  // The picture the desktop shows for the window; nothing happens offscreen.
  void setIcon(const Image& icon);

  SDL_Window* sdlWindow() const { return window_; }

private:
  Window() = default;
  bool makeFramebuffer(glm::ivec2 size);
  void handOver();
  void layout();

  WindowOptions options_;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  uint32_t framebuffer_ = 0, colour_ = 0, depth_ = 0;
  void* lastPicture_ = nullptr;  // offscreen: the fence of the picture last handed to GL
  glm::ivec2 content_{0}, offset_{0}, drawable_{0};
  bool changed_ = true;
  bool closing_ = false;
};

}  // namespace engine
