/*
 * Drives a whole game without a visible window, frame by frame, to photograph dungeons in its
 * editor. open() prepares the game on a temporary data folder, starts it and puts the editor
 * screen in the title's place. take() can then be called for one card after another on that same
 * running game, with frames() giving it the time to load and settle. The destructor shuts the game
 * down and deletes the folder.
 */
#include "thumbnails.h"

#include <cstdio>
#include <unistd.h>

#include "engine/scene/scene.h"
#include "engine/system/app.h"
#include "engine/system/files.h"
#include "app/global/gm.h"
#include "data/record.h"
#include "data/savedata.h"
#include "editor/editMapController.h"
#include "app/launch/launch.h"

namespace pack {
namespace {

constexpr float frameSeconds = 1.f / 60.f;
constexpr int settleFrames = 90;     // the launch, the title's island and the first shaders
// At 1/60 s a frame this allows 20 s of game time.
constexpr int maxLoadFrames = 1200;  // a full map builds in far fewer
constexpr int restFrames = 20;       // monsters and lamps take their first poses

}  // namespace

struct thumbnailStudio::parts {
  std::string data;
  std::unique_ptr<zmk::game> game;
  std::unique_ptr<engine::App> app;
  zmk::main* root = nullptr;
  zmk::editMapController* editor = nullptr;

  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      app->markDirty();
      app->frame(frameSeconds);
    }
  }
};

std::unique_ptr<thumbnailStudio> thumbnailStudio::open(const std::optional<std::string>& configFile,
                                                       std::string& error) {
  // The last argument 0 keeps a driver already set in the environment. Both have to be set before
  // SDL starts.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::unique_ptr<thumbnailStudio> studio(new thumbnailStudio);
  auto p = std::make_unique<parts>();
  // The process id keeps parallel runs apart; a folder left by an earlier process with the same id
  // is cleared first.
  p->data = "/tmp/zmk-pack-pictures-" + std::to_string(getpid());
  engine::files::removeTree(p->data);
  p->game = zmk::game::prepare(ZMK_SOURCE_DIR "/config/default.json", configFile, p->data, error);
  if (!p->game) return nullptr;
  engine::AppOptions options;
  options.width = 540, options.height = 960;
  options.offscreen = true, options.virtualClock = true;
  options.content = ZMK_SOURCE_DIR "/content";
  p->app = engine::App::open(options, error);
  if (!p->app) return nullptr;
  zmk::launchOptions launch;
  launch.content = options.content;
  launch.builtIn = ZMK_BINARY_DIR "/data";
  launch.landscape = 0;
  launch.server = "http://127.0.0.1:1";  // nobody: every request fails at once
  p->root = &p->game->start(*p->app, launch);
  p->frames(settleFrames);

  engine::Object* screen = p->root->editMap.get();
  p->editor = screen ? screen->get<zmk::editMapController>() : nullptr;
  if (!p->editor) {
    error = "the game has no editor";
    return nullptr;
  }
  // The maker's side, as the dungeon list leaves it when it opens the editor.
  zmk::MyData.myBox.assign(static_cast<size_t>(zmk::savedata::getBoxMax()), "");
  // Box 0 is reported as the current one, the same slot that take() fills with the card's name.
  p->editor->makeListPanelRef.nowBoxNumber = [] { return 0; };
  if (engine::Object* title = p->root->topPanel.get()) title->setActive(false);
  if (engine::Object* island = p->app->scene().find("titleDiorama")) island->setActive(false);
  if (engine::Object* canvas = p->root->frontCanvas.get())
    if (engine::Object* make = canvas->find("make")) make->setActive(true);
  screen->setActive(true);
  studio->parts_ = std::move(p);
  return studio;
}

thumbnailStudio::~thumbnailStudio() {
  if (!parts_) return;
  std::string data = parts_->data;
  // The game goes first because it was started on the app; the members' own destruction order
  // would end the app before it.
  parts_->game.reset();
  parts_->app.reset();
  engine::files::removeTree(data);
}

std::string thumbnailStudio::userFolder() const { return zmk::GM::getPath(); }

bool thumbnailStudio::take(const zmk::dungeonCard& card) {
  parts& p = *parts_;
  zmk::editMapController& ed = *p.editor;
  zmk::MyData.myBox[0] = card.getName();
  if (!ed.loadAndInit(card)) return false;
  zmk::GM::windowLock = false;
  // Loading runs across frames, so it is polled; if it is still running after 1200 of them, the
  // dungeon counts as failed.
  for (int i = 0; i < maxLoadFrames && ed.loadRoutine.running(); ++i) p.frames(1);
  if (ed.loadRoutine.running()) return false;
  p.frames(restFrames);
  std::string thumb = userFolder() + card.getName() + "/thumb.png";
  // An older picture is removed first, so that finding the file at the end proves this capture
  // wrote it.
  engine::files::remove(thumb);
  ed.clickCapture();
  ed.clickThumb();
  p.frames(1);
  return engine::files::exists(thumb);
}

}  // namespace pack
