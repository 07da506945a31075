// The play's screenshot: one picture file, the thumbnails of the pause, game-over and clear
// panels, the camera button's capture view, and sharing the picture.
#include <cstdio>

#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "app/common/input.h"
#include "app/common/share.h"
#include "app/common/sound_numbers.h"
#include "play/control/gameController.h"
#include "play/control/player.h"
#include "play/control/screenParts.h"

namespace zmk {

namespace {

// waitScreenShot counts these tries in frames, while captureFlash counts them in steps of 1/60
// second of real time, about one second in all. Both go on without a picture when the tries run
// out.
constexpr int thumbTries = 60;
constexpr float thumbSide = 180.f;
constexpr float captureSide = 450.f, captureBorder = 460.f;
constexpr float flashSeconds = 0.3f;
constexpr const char* thumbPath = "shareButton/thumbMask/thumbnail";

// Accepts a null root and returns null for a missing object or image, so callers need only one
// test.
engine::ui::Image* imageAt(engine::Object* root, std::string_view path) {
  engine::Object* o = root ? root->find(path) : nullptr;
  return o ? o->get<engine::ui::Image>() : nullptr;
}

void setSize(engine::Object* root, std::string_view path, glm::vec2 size) {
  engine::Object* o = root ? root->find(path) : nullptr;
  if (auto* r = o ? o->get<engine::ui::RectTransform>() : nullptr) r->size = size;
}

// Null when the file is missing or cannot be read; the callers then leave the thumbnail as it is.
engine::TexturePtr screenShotTexture() {
  auto image = engine::loadPng(GM::screenShotPath);
  return image ? engine::uploadTexture(*image) : nullptr;
}

}  // namespace

void gameController::setScreenShot() {
  // The old file has to go first. The waiting routines take the mere existence of the file as the
  // sign that the new picture is ready, and would otherwise show the previous one.
  engine::files::remove(GM::screenShotPath);
  start(captureNow());
}

// The picture is what the screen shows once this frame is drawn.
engine::Routine gameController::captureNow() {
  co_await engine::nextFrame();
  // Without a capture service no file is written, and the waiting routines run out of tries.
  if (!services.captureScreen) co_return;
  engine::Image image = services.captureScreen();
  if (image.width > 0 && !engine::savePng(GM::screenShotPath, image))
    std::fprintf(stderr, "zmk: the screenshot could not be written\n");
}

void gameController::setScreenShotThumb(engine::Object* panelObject) {
  // Stops an earlier wait, so that two routines do not fill thumbnails at the same time.
  waitScreenShotAction.stop();
  // The panel is passed as a handle because it may be destroyed during the wait; the routine asks
  // for it again before using it.
  waitScreenShotAction = start(waitScreenShot(engine::Handle<engine::Object>(panelObject)));
}

engine::Routine gameController::waitScreenShot(engine::Handle<engine::Object> panelObject) {
  for (int i = 0; i < thumbTries && !engine::files::exists(GM::screenShotPath); ++i) co_await engine::nextFrame();
  co_await engine::nextFrame();
  engine::Object* p = panelObject.get();
  if (!p) co_return;
  if (auto* thumb = imageAt(p, thumbPath)) {
    if (auto texture = screenShotTexture()) {
      glm::vec2 size{thumbSide, thumbSide};
      // One side stays at 180 and the other follows the screen. In landscape a ScreenWidth of 1440
      // gives 1440 / 960 * 180 = 270 by 180.
      if (GM::Landscape == 1)
        size.x = GM::ScreenWidth / 960.f * thumbSide;
      else
        size.y = GM::ScreenHeight / 960.f * thumbSide;
      setSize(p, thumbPath, size);
      thumb->texture = texture;
      // White shows the picture in its own colours; clearScreenShotThumb had tinted the empty
      // thumbnail black.
      thumb->setColor(engine::Color(1.f));
    }
  }
  playUi::show(p, "shareButton", true);
}

void gameController::screenShotFiledelete() {
  engine::files::remove(GM::screenShotPath);
  // Ends a wait that is still running, which could otherwise only wait for a file that has just
  // been removed.
  waitScreenShotAction.stop();
}

void gameController::clearScreenShotThumb() {
  engine::Object* canvas = scene().find("gameCanvas");
  // The pause panel holds its share button directly, the other two hold it below backblack.
  for (const char* name : {"pausePanel", "gameOverPanel/backblack", "clearPanel/backblack"}) {
    if (auto* thumb = imageAt(canvas, std::string(name) + "/" + thumbPath)) {
      thumb->texture = nullptr;
      thumb->setColor(engine::Color(0.f, 0.f, 0.f, 1.f));
    }
  }
}

void gameController::captureClick() {
  playerController* p = playerScript();
  // No capture during a pause, after the clear, at zero health or while the player falls into a
  // pit. A missing field or player does not prevent it.
  if (pause || (field_ && field_->dungeonClear) || playerStatus.hp <= 0 || (p && p->pitfall)) return;
  engine::Object* view = playScreen("capturePanel");
  if (!view) return;
  pause = true;
  // The parts are hidden and the view gets alpha 0 before the next frame is drawn, because that
  // frame is the one captureNow reads.
  for (const char* part : {"shareButton", "closeButton", "thumbnail", "thumbBorder"}) playUi::show(view, part, false);
  playSE(se::capture);
  setScreenShot();
  pauseCount = 0;
  view->setActive(true);
  if (auto* group = view->get<engine::ui::Group>()) group->setAlpha(0.f);
  nowPlaying = false;
  // Makes captureClose work once per capture; a second click during the fade finds the flag off.
  captureOpen_ = true;
  start(captureFlash());
}

// The flash fades from white, the frozen play shows under the capture view, and the picture
// with its buttons fills it once the file is there.
engine::Routine gameController::captureFlash() {
  engine::Object* view = panel("capturePanel");
  engine::Object* flash = view ? view->find("flash") : nullptr;
  if (flash) flash->setActive(true);
  // From here on the game's time stands still, so the waits below use realSeconds and the fade is
  // marked realTime.
  scene().time().timeScale = 0.f;
  services::toScene(screen::animating);
  auto* flashImage = flash ? flash->get<engine::ui::Image>() : nullptr;
  if (flashImage) flashImage->setColor(engine::Color(1.f, 1.f, 1.f, 0.f));
  for (float t = 0.f; t < flashSeconds; t += 1.f / 60.f) {
    float v = t / flashSeconds;
    // The steps at v = 0 and 0.056 leave the flash transparent; the third, at 0.111, sets an alpha
    // of 0.989, which then falls to about 0.16 in the last steps before the flash is switched off.
    if (flashImage && v >= 0.1f) flashImage->setColor(engine::Color(1.f, 1.f, 1.f, 1.1f - v));
    co_await engine::realSeconds(1.f / 60.f);
  }
  if (flash) flash->setActive(false);
  if (view) scene().tweens().alpha(*view, 1.f, panelFadeSeconds).realTime();
  co_await engine::realSeconds(panelFadeSeconds);
  for (int i = 0; i < thumbTries && !engine::files::exists(GM::screenShotPath); ++i)
    co_await engine::realSeconds(1.f / 60.f);
  setScreenShotThumbCapture();
  services::toScene(screen::pause);
}

void gameController::setScreenShotThumbCapture() {
  engine::Object* view = panel("capturePanel");
  if (!view) return;
  if (auto texture = screenShotTexture()) {
    glm::vec2 thumb{captureSide, captureSide}, border{captureBorder, captureBorder};
    float shareY;
    if (GM::Landscape == 1) {
      thumb.x = GM::ScreenWidth / 960.f * captureSide;
      border.x = GM::ScreenWidth / 960.f * captureBorder;
      shareY = -240.f;
    } else {
      thumb.y = GM::ScreenHeight / 960.f * captureSide;
      border.y = GM::ScreenHeight / 960.f * captureBorder;
      // In portrait the share button follows the lower edge of the border, half its height below
      // the middle. A ScreenHeight of 1920 makes the border 920 high, so shareY is -460 and the
      // button lies at -530.
      shareY = -(GM::ScreenHeight / 960.f * captureBorder * 0.5f);
    }
    setSize(view, "thumbnail", thumb);
    setSize(view, "thumbBorder", border);
    if (engine::Object* share = view->find("shareButton"))
      if (auto* r = share->get<engine::ui::RectTransform>()) r->setAnchoredPosition({0.f, shareY - 70.f});
    if (auto* image = imageAt(view, "thumbnail")) {
      image->texture = texture;
      image->setColor(engine::Color(1.f));
    }
  }
  if (engine::Object* t = view->find("shareButton/Text"))
    if (auto* text = t->get<engine::ui::Text>()) text->text = GM::text(msg::captureShare);
  // Runs even when no picture could be loaded, so the close button appears in that case too and
  // the view can be left.
  for (const char* part : {"shareButton", "closeButton", "thumbnail", "thumbBorder"}) playUi::show(view, part, true);
  playUi::show(view, "flash", false);
}

void gameController::captureClose() {
  if (!captureOpen_) return;
  captureOpen_ = false;
  screenShotFiledelete();
  engine::Object* view = panel("capturePanel");
  if (!view) return;
  // Play resumes only after the fade, and not at all when the game-over screen is active by then.
  // The view is looked up again in the callback because it may have gone in the meantime.
  scene().tweens().alpha(*view, 0.f, panelFadeSeconds).realTime().onComplete([this] {
    engine::Object* gameOver = panel("gameOverPanel");
    if (!gameOver || !gameOver->activeSelf()) {
      pauseGame(false);
      services::toScene(screen::playing);
    }
    if (engine::Object* v = panel("capturePanel")) v->setActive(false);
  });
}

void gameController::clickShare() { share::openPlayURL(GM::screenShotPath, card.id); }

}  // namespace zmk
