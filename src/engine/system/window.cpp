#include "engine/system/window.h"

#include <cstdlib>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "engine/input/input.h"

namespace engine {
namespace {

// The content's shape at nine tenths of the display's usable area, so that a portrait game is
// a tall window and a landscape one a wide window on any display.
glm::ivec2 fitDisplay(int width, int height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {width, height};
  float scale = 0.9f * std::min(float(usable.w) / float(width), float(usable.h) / float(height));
  return {std::max(1, int(width * scale)), std::max(1, int(height * scale))};
}

std::string sdlError() {
  std::string e = SDL_GetError();
  return e.empty() ? "" : " (" + e + ")";
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
  std::unique_ptr<Window> w(new Window);
  w->options_ = options;
  if (options.width <= 0 || options.height <= 0 || options.width > 8192 || options.height > 8192) {
    error = fmt::format("The window size {}x{} is not usable.", options.width, options.height);
    return nullptr;
  }
  // Offscreen means the offscreen driver, unless the environment chose another.
  if (options.offscreen && !std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = "No display to open the game's window on" + sdlError() + ".";
    return nullptr;
  }
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // the game runs on without pads

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the content's framebuffer has its own
  glm::ivec2 size =
      options.offscreen ? glm::ivec2(options.width, options.height) : fitDisplay(options.width, options.height);
  uint32_t flags =
      SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
  w->window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
  if (!w->window_) {
    // A window without OpenGL tells whether it is the display or the graphics that failed.
    std::string why = sdlError();
    SDL_Window* plain = SDL_CreateWindow("", 0, 0, 16, 16, SDL_WINDOW_HIDDEN);
    error = (plain ? "OpenGL ES 3.0 is not available" : "The game's window could not be opened") + why + ".";
    if (plain) SDL_DestroyWindow(plain);
    return nullptr;
  }
  w->context_ = SDL_GL_CreateContext(w->window_);
  const char* version = w->context_ ? reinterpret_cast<const char*>(glGetString(GL_VERSION)) : nullptr;
  if (!version || !std::string_view(version).starts_with("OpenGL ES 3")) {
    error = "OpenGL ES 3.0 is not available" +
            (w->context_ ? std::string(" (") + (version ? version : "") + ")" : sdlError()) + ".";
    return nullptr;
  }
  SDL_GL_SetSwapInterval(options.offscreen ? 0 : 1);
  SDL_StopTextInput();  // on only while a text field has the focus
  if (!options.offscreen) SDL_SetWindowMinimumSize(w->window_, 160, 160);
  if (options.offscreen) {
    if (!w->makeFramebuffer({options.width, options.height})) {
      error = "OpenGL ES 3.0 refused the game's framebuffer.";
      return nullptr;
    }
    w->drawable_ = w->content_;
  } else {
    w->layout();
    if (!w->framebuffer_) {
      error = "OpenGL ES 3.0 refused the game's framebuffer.";
      return nullptr;
    }
  }
  return w;
}

void Window::setIcon(const Image& icon) {
  if (options_.offscreen || !window_ || icon.width <= 0 || icon.height <= 0) return;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width,
                                                            icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

Window::~Window() {
  if (context_) {
    if (lastPicture_) glDeleteSync(static_cast<GLsync>(lastPicture_));
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
    SDL_GL_DeleteContext(context_);
  }
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::makeFramebuffer(glm::ivec2 size) {
  if (size == content_ && framebuffer_) return true;
  if (!framebuffer_) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glViewport(0, 0, size.x, size.y);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  content_ = size;
  changed_ = true;
  if (!complete) {
    glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = 0;
  }
  return complete;
}

// The content's rectangle: the largest of its shape inside the drawable, centred.
void Window::layout() {
  int dw = 0, dh = 0, ww = 0, wh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  SDL_GetWindowSize(window_, &ww, &wh);
  dw = std::max(dw, 1), dh = std::max(dh, 1), ww = std::max(ww, 1), wh = std::max(wh, 1);
  float scale = std::min(float(dw) / options_.width, float(dh) / options_.height);
  glm::ivec2 size(std::max(1, int(std::lround(options_.width * scale))),
                  std::max(1, int(std::lround(options_.height * scale))));
  drawable_ = {dw, dh};
  offset_ = (drawable_ - size) / 2;
  makeFramebuffer(size);
  changed_ = true;
}

bool Window::pump(Input& input) {
  if (!options_.offscreen) {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    float pixelsPerPoint = float(drawable_.x) / float(std::max(ww, 1));
    input.setViewport(glm::vec2(offset_) / pixelsPerPoint, pixelsPerPoint, {float(ww), float(wh)});
  } else {
    input.setViewport({0.f, 0.f}, 1.f, glm::vec2(content_));
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      closing_ = true;
      if (onClose) onClose();
    } else if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(window_)) {
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          if (!options_.offscreen) layout();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
          changed_ = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          if (onFocus) onFocus(false);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          if (onFocus) onFocus(true);
          break;
        default:
          break;
      }
    }
    input.handle(e);
  }
  return !closing_;
}

void Window::present() {
  changed_ = false;
  if (options_.offscreen) return handOver();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, drawable_.x, drawable_.y);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.f, 0.f, 0.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
  // GL's rows run bottom up: the content's top edge sits offset_.y below the drawable's top.
  int bottom = drawable_.y - offset_.y - content_.y;
  glBlitFramebuffer(0, 0, content_.x, content_.y, offset_.x, bottom, offset_.x + content_.x, bottom + content_.y,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  SDL_GL_SwapWindow(window_);
}

// Nothing is shown, but the picture's work is handed to GL as a swap would hand it, or it
// piles up, with the buffers it holds, until GL runs out of room. And as a swap waits for the
// buffer it will draw into next, the picture waits until GL has finished the one before it:
// otherwise a software GL, when it falls behind, queues picture after picture, and each
// queued picture's working memory stays with GL for good (over a hundred MiB on a busy
// machine).
void Window::handOver() {
  GLsync before = static_cast<GLsync>(lastPicture_);
  lastPicture_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
  glFlush();
  if (!before) return;
  constexpr GLuint64 patience = 10'000'000'000;  // ns; a picture never takes this long
  glClientWaitSync(before, GL_SYNC_FLUSH_COMMANDS_BIT, patience);
  glDeleteSync(before);
}

Image Window::read() const {
  Image image{content_.x, content_.y, std::vector<uint8_t>(size_t(content_.x) * content_.y * 4)};
  GLint previous = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, content_.x, content_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
  const size_t row = size_t(content_.x) * 4;
  std::vector<uint8_t> swap(row);
  for (int y = 0; y < content_.y / 2; ++y) {
    uint8_t* a = &image.rgba[size_t(y) * row];
    uint8_t* b = &image.rgba[size_t(content_.y - 1 - y) * row];
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return image;
}

}  // namespace engine
