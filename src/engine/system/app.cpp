#include "engine/system/app.h"

#include <chrono>
#include <cstdio>
#include <future>
#include <malloc.h>

#include <SDL.h>

#include "engine/audio/audio.h"
#include "engine/input/input.h"
#include "engine/motion/tween.h"
#include "engine/net/http.h"
#include "engine/render/renderer.h"
#include "engine/system/desktop.h"
#include "engine/system/files.h"
#include "engine/system/icon.h"
#include "engine/system/window.h"
#include "engine/ui/atlas.h"
#include "engine/ui/fonts.h"
#include "engine/ui/ui.h"

namespace engine {
namespace {

constexpr float frameSeconds = Time::frameSeconds;
constexpr int maxCatchUpFrames = 4;  // a slow machine runs this many logic frames per picture at most
constexpr int windowIconSize = 128;

// The window's icon as drawn from its description, or what kept it from being drawn.
struct DrawnIcon {
  std::optional<Image> picture;
  std::string problem;
};

DrawnIcon drawIcon(const std::string& file) {
  DrawnIcon drawn;
  std::optional<std::string> text = files::readText(file);
  std::vector<std::string> problems;
  if (text) drawn.picture = icon::draw(*text, windowIconSize, problems);
  if (!drawn.picture) drawn.problem = file + ": " + (problems.empty() ? "cannot be read" : problems.front());
  return drawn;
}

class DesktopApp final : public App {
public:
  bool start(const AppOptions& options, std::string& error);
  ~DesktopApp() override;

  Scene& scene() override { return *scene_; }
  Renderer& renderer() override { return *renderer_; }
  Input& input() override { return *input_; }
  Audio& audio() override { return *audio_; }
  Http& http() override { return *http_; }

  bool frame(float seconds) override;
  bool frames(int count, float seconds) override;
  void run() override;
  void quit() override { quitting_ = true; }
  void markDirty() override { dirty_ = true; }
  uint64_t picturesDrawn() const override { return pictures_; }
  Image capture() override;
  glm::ivec2 drawableSize() const override { return window_->contentPixels(); }

private:
  bool step(float seconds) override;
  bool stillness();
  void showIcon();
  void draw();

  AppOptions options_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  std::unique_ptr<Input> input_;
  std::unique_ptr<Audio> audio_;
  std::unique_ptr<Http> http_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<ui::Ui> ui_;
  bool dirty_ = true;   // something asked for a picture
  bool drawn_ = false;  // the framebuffer holds the current picture
  bool quitting_ = false;
  uint64_t pictures_ = 0;
  uint64_t drawnUi_ = 0;  // the UI's signature when it was last drawn
  // Work done on threads of their own while the window opens: the icon, which takes a while
  // to draw from its description and goes on the window after the first picture, and the
  // fonts with the glyphs' picture, which the first picture's texts wait for if they must.
  std::future<DrawnIcon> icon_;
  std::future<void> fonts_;
};

// The icon goes on the window once it is drawn, after the first picture. A window without its
// icon still works: a missing or faulty icon file is only reported.
void DesktopApp::showIcon() {
  if (!icon_.valid() || icon_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  DrawnIcon drawn = icon_.get();
  if (drawn.picture)
    window_->setIcon(*drawn.picture);
  else
    std::fprintf(stderr, "%s\n", drawn.problem.c_str());
}

bool DesktopApp::start(const AppOptions& options, std::string& error) {
  options_ = options;
  if (!options.offscreen) icon_ = std::async(std::launch::async, drawIcon, options.content + "/icon/zmk.icon");
  fonts_ = std::async(std::launch::async, [] {
    ui::Fonts::shared();
    ui::GlyphAtlas::shared();
  });
  window_ = Window::open({options.title, options.width, options.height, options.offscreen}, error);
  if (!window_) return false;
  renderer_ = Renderer::create(options.content, error);
  if (!renderer_) return false;
  input_ = std::make_unique<Input>();
  audio_ = Audio::open();
  http_ = std::make_unique<Http>();
  scene_ = std::make_unique<Scene>();
  if (options.virtualClock) scene_->clock().set(scene_->clock().now());
  ui_ = std::make_unique<ui::Ui>(*scene_);
  ui_->readClipboard = [] { return desktop::clipboard(); };
  ui_->writeClipboard = [](const std::string& text) { desktop::setClipboard(text); };
  ui_->textInput = [this](bool on, Rect area) {
    if (on)
      input_->startTyping({area.x, area.y, area.w, area.h});
    else
      input_->stopTyping();
  };
  window_->onFocus = [this](bool on) {
    if (onFocus) onFocus(on);
  };
  window_->onClose = [this] {
    if (onQuit) onQuit();
  };
  return true;
}

DesktopApp::~DesktopApp() {
  // The scene's objects may hold clips, pictures and requests: they go before the services.
  ui_.reset();
  scene_.reset();
  http_.reset();
  audio_.reset();
  renderer_.reset();
}

// Input, then the UI's share of it, then the requests' replies and the scene's frame.
bool DesktopApp::step(float seconds) {
  input_->beginFrame();
  bool open = window_->pump(*input_);
  for (const InputEvent& event : input_->events()) ui_->handle(event);
  if (!input_->events().empty()) dirty_ = true;
  ui_->update(seconds);
  size_t pending = http_->pending();
  http_->poll();
  if (http_->pending() < pending) dirty_ = true;  // a reply arrived and may change the screen
  audio_->update();
  scene_->frame(seconds);
  return open && !quitting_;
}

// Nothing on the screen can have changed: no input, no tween, no typing caret, no request to
// draw and no change the renderer sees in the scene.
bool DesktopApp::stillness() {
  bool uiStill = ui_->signature(glm::vec2(window_->contentPixels())) == drawnUi_;
  return uiStill && !dirty_ && !window_->changed() && scene_->tweens().count() == 0 && !ui_->typing();
}

void DesktopApp::draw() {
  glm::ivec2 size = window_->contentPixels();
  Surface surface{window_->framebuffer(), size.x, size.y};
  ui_->layout(glm::vec2(size));
  drawnUi_ = ui_->signature(glm::vec2(size));
  renderer_->draw(renderer_->frame(), surface, [this](Painter& painter) { ui_->draw(painter); });
  window_->present();
  dirty_ = false;
  drawn_ = true;
  ++pictures_;
}

bool DesktopApp::frame(float seconds) { return frames(1, seconds); }

bool DesktopApp::frames(int count, float seconds) {
  bool open = true;
  for (int i = 0; i < count && open; ++i) open = step(seconds);
  if (!open) return false;
  bool sceneChanged = renderer_->prepare(*scene_, window_->contentPixels());
  if (sceneChanged || !stillness() || !drawn_) draw();
  if (pictures_ > 0) showIcon();
  return true;
}

void DesktopApp::run() {
  uint64_t last = SDL_GetPerformanceCounter();
  const double ticks = double(SDL_GetPerformanceFrequency());
  double owed = 0.;
  while (!quitting_) {
    uint64_t now = SDL_GetPerformanceCounter();
    owed = std::min(owed + double(now - last) / ticks, double(maxCatchUpFrames * frameSeconds));
    last = now;
    if (owed < frameSeconds) {
      SDL_Delay(uint32_t((frameSeconds - owed) * 1000.));
      continue;
    }
    int owedFrames = int(owed / frameSeconds);
    owed -= owedFrames * frameSeconds;
    if (!frames(owedFrames, frameSeconds)) break;
  }
}

Image DesktopApp::capture() {
  if (!drawn_ || !stillness()) {
    renderer_->prepare(*scene_, window_->contentPixels());
    draw();
  }
  return window_->read();
}

}  // namespace

// Buffers of a quarter megabyte and more come from the system and go back to it when freed,
// and the heap gives back what lies free at its top. Left to itself, the allocator raises that
// bound to the largest buffer freed so far, and the frames' passing buffers then keep the heap
// three times as large as what is in use. Drawing a picture allocates and frees megabytes
// on the game's thread: the heap keeps 8 MiB free at its top, or every picture would fault
// the same pages in anew and hand them back, which cost a busy editor frame a quarter of
// its time.
static void keepHeapSmall() {
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
  mallopt(M_TOP_PAD, 8 * 1024 * 1024);
}

std::unique_ptr<App> App::open(const AppOptions& options, std::string& error) {
  keepHeapSmall();
  auto app = std::make_unique<DesktopApp>();
  if (!app->start(options, error)) return nullptr;
  return app;
}

}  // namespace engine
