// Test play, the capture window and the thumbnail. A test play saves and compiles the open
// dungeon and hands it to the play as the editor's preview; the play comes back through
// returnFromPreview, and a cleared run makes the dungeon publishable. The capture takes the
// edit scene as the frame of the thumbnail camera shows it, to share or to keep as the
// dungeon's 256 × 256 thumbnail, whose fingerprint the card keeps.
#include <fmt/format.h>

#include "engine/motion/tween.h"
#include "engine/render/renderer.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "engine/ui/graphics.h"
#include "app/global/gm.h"
#include "app/global/msg.h"
#include "data/compiler.h"
#include "app/common/blackScreen.h"
#include "app/common/loadingPanel.h"
#include "app/common/share.h"
#include "app/common/sound_numbers.h"
#include "play/control/gameController.h"
#include "editor/editMapController.h"
#include "editor/partPictures.h"

namespace zmk {
namespace {

constexpr const char* thumbFile = "thumb.png";
constexpr const char* shareFile = "share.png";
constexpr int thumbSide = 256;
constexpr glm::ivec2 captureSize{1024, 1024};
constexpr float captureLandscape = 0.48f, capturePortrait = 0.41f, portraitLift = 0.2f;
constexpr float flashSeconds = 0.3f, flashFrom = 0.1f;
constexpr float musicFade = 0.3f, coverFade = 0.4f;
// The fingerprint: four runs of bytes from fixed places of the file, interleaved.
constexpr size_t keyRun = 8;

template <class T>
T* sceneObject(engine::Scene& scene, std::string_view name) {
  engine::Object* o = scene.find(name);
  return o ? o->get<T>() : nullptr;
}

}  // namespace

std::string editMapController::thumbnailPath() const { return folder() + thumbFile; }
std::string editMapController::sharePath() const { return folder() + shareFile; }

// ---- Test play.

void editMapController::clickPlay() {
  playSE(se::toggle);
  ask(msg::testPlayQuestion, [this] {
    auto* loading = sceneObject<loadingPanel>(scene(), "loadingPanel");
    engine::Handle<engine::Object> self = &object();
    auto covered = [this, self, loading] {
      if (!self) return;
      changeHideMode(false);
      if (!save()) {
        if (loading) loading->hide();
        return;
      }
      if (!ZMKcompiler(card).compileAndSave()) {
        tellFailure(msg::saveFailed);
        if (loading) loading->hide();
        return;
      }
      auto* play = sceneObject<gameController>(scene(), "gameController");
      if (!play) {
        tellFailure(msg::saveFailed);
        if (loading) loading->hide();
        return;
      }
      object().setActive(false);
      play->fadeOutBGM(musicFade);
      deleteAll();
      playCaller back;
      back.returnFromPreview = [this, self](bool cleared) {
        if (self) returnFromPreview(cleared);
      };
      play->startDungeon(card, std::nullopt, true, false, false, std::move(back));
      sendEditTime();
      GM::nowMode = 0;
    };
    if (loading)
      loading->show(covered);
    else
      covered();
  });
}

void editMapController::returnFromPreview(bool cleared) {
  engine::releaseUnusedResources(scene());
  object().setActive(true);
  GM::nowMode = 1;
  // A result that cannot be written is told, and the card counts as changed, so that leaving
  // asks to save it.
  bool unsaved = false;
  if (!card.permit) {
    card.permit = cleared;
    unsaved = !saveCard();
  }
  auto* play = sceneObject<gameController>(scene(), "gameController");
  bool opened = loadAndInit(false);
  if (unsaved) tellFailure(msg::saveFailed);
  if (play) play->playEditBGM();
  if (!opened) {
    // The map can no longer be read: that has been told, and the maker goes back to the
    // dungeon's window on the list, as when it cannot be opened from there.
    hideStart();
    if (auto* cover = sceneObject<blackScreen>(scene(), "blackScreen")) cover->hide(coverFade);
    return;
  }
  lastModify = unsaved;
  if (engine::Object* t = mapCameraTarget.get()) t->local().position = mapCameraTemp;
  cameraZoomPercent = cameraZoomTemp;
  zoomChange();
  if (auto* cover = sceneObject<blackScreen>(scene(), "blackScreen")) cover->hide(coverFade);
}

// ---- The capture window.

engine::Camera* editMapController::captureCamera() {
  if (engine::Camera* c = capCamera.get()) return c;
  engine::Object* target = mapCameraTarget.get();
  if (!target) return nullptr;
  engine::Object& eye = scene().create("capCamera", target);
  auto& camera = eye.add<engine::Camera>();
  camera.targetSize = captureSize;
  camera.setEnabled(false);
  capCamera = &camera;
  return &camera;
}

void editMapController::clickCapture() {
  engine::Camera* camera = captureCamera();
  engine::Camera* view = mapCamera.get();
  if (!camera || !view || !partPictures::renderer) return;
  captureWindow = true;
  engine::Object& eye = camera->object();
  eye.local().rotation = view->object().local().rotation;
  eye.local().position = view->object().local().position;
  bool landscape = GM::Landscape == 1;
  if (!landscape) eye.local().position.y += portraitLift;
  camera->layerMask = view->layerMask;
  camera->clearColour = view->clearColour;
  camera->nearClip = view->nearClip, camera->farClip = view->farClip;
  camera->orthographicSize = view->orthographicSize * (landscape ? captureLandscape : capturePortrait);

  // Neither the grid nor the raft markers belong in a picture.
  engine::Object* grids = layer("grids");
  if (grids) grids->setActive(false);
  std::vector<engine::Object*> markers;
  if (map)
    for (const localEvent& e : map->eventData)
      if (e.id == partId::raftRotation)  // the raft-rotation marker, never in a picture
        if (engine::Object* o = eventObject(e); o && o->activeSelf()) o->setActive(false), markers.push_back(o);

  playSE(se::capture);
  if (engine::Object* f = flash.get()) {
    f->setActive(true);
    auto* g = f->get<engine::ui::Graphic>();
    if (g) g->setColor({1.f, 1.f, 1.f, 0.f});
    engine::Handle<engine::Object> self = &object();
    scene()
        .tweens()
        .value(*f, 0.f, 1.f, flashSeconds,
               [g](float v) {
                 if (g && v >= flashFrom) g->setColor({1.f, 1.f, 1.f, 1.1f - v});
               })
        .realTime()
        .onComplete([this, self] {
          if (self) flashEnd();
        });
  }

  engine::Image shot = partPictures::renderer->capture(scene(), *camera, false);
  targetSize = {shot.width, shot.height};
  targetTexture.clear();
  targetTexture.reserve(static_cast<size_t>(shot.width) * shot.height * 3);
  for (size_t i = 0; i + 3 < shot.rgba.size(); i += 4)
    targetTexture.insert(targetTexture.end(), shot.rgba.begin() + static_cast<std::ptrdiff_t>(i),
                         shot.rgba.begin() + static_cast<std::ptrdiff_t>(i + 3));

  show("share", true);
  if (engine::Object* thumb = at("share/base/thumb"))
    if (auto* image = thumb->get<engine::ui::Image>()) image->texture = engine::uploadTexture(shot);
  setText("share/base/btnThumb/Text", GM::text(msg::editorSetThumbnail));

  if (grids) grids->setActive(gridVisible);
  for (engine::Object* o : markers) o->setActive(true);
}

// The captured picture as RGBA again, for writing.
static engine::Image capturedPicture(const std::vector<uint8_t>& rgb, glm::ivec2 size) {
  engine::Image image{size.x, size.y, {}};
  image.rgba.reserve(rgb.size() / 3 * 4);
  for (size_t i = 0; i + 2 < rgb.size(); i += 3)
    image.rgba.insert(image.rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
  return image;
}

void editMapController::clickShare() {
  if (targetTexture.empty()) return;
  engine::files::makeDirectories(folder());
  if (!engine::savePng(sharePath(), capturedPicture(targetTexture, targetSize))) {
    tellFailure(msg::saveFailed);
    return;
  }
  share::openMapURL(sharePath());
}

// The thumbnail is written at once, and its fingerprint with it: into the stored card, of
// which nothing else changes, and into the card in memory, so that leaving without saving
// keeps a picture and a fingerprint that match. The stored card and the picture are
// replaced as one. Any failure is reported and leaves the old picture, both cards and
// lastModify as they were; a stored card that cannot be read counts as one.
void editMapController::clickThumb() {
  if (targetTexture.empty()) return;
  engine::Image small = engine::resizeNearest(capturedPicture(targetTexture, targetSize), thumbSide, thumbSide);
  std::vector<uint8_t> png = engine::encodePng(small);
  std::optional<dungeonCard> stored = loadRecord<dungeonCard>(card, GM::getPath());
  if (png.empty() || !stored || !engine::files::makeDirectories(folder())) return tellFailure(msg::saveFailed);
  std::string key = makeThumbKey(png);
  stored->thumbKey = key;
  auto storedPath = stored->filePath(GM::getPath());
  auto storedBytes = stampedFileBytes(*stored);
  if (!storedPath || !storedBytes || !engine::files::replaceAll({{*storedPath, *storedBytes}, {thumbnailPath(), png}}))
    return tellFailure(msg::saveFailed);
  card.thumbKey = key;
  lastModify = true;
  clickShareClose();
  // The thumbnail camera stays the tool, so say that the picture was taken and how to go on.
  setHelpText(msg::thumbnailSet);
}

std::string editMapController::makeThumbKey(const std::vector<uint8_t>& fileBytes) {
  size_t n = fileBytes.size();
  if (n < 4 * keyRun) return {};
  // From the start, a third in, two thirds in, and the end.
  const size_t starts[4] = {0, n / 3, 2 * n / 3, n - keyRun};
  std::string key;
  for (size_t i = 0; i < keyRun; ++i)
    for (size_t run : starts) {
      if (!key.empty()) key += '-';
      key += fmt::format("{:02X}", fileBytes[run + i]);
    }
  return key;
}

void editMapController::clickShareClose() {
  captureWindow = false;
  targetTexture.clear();
  targetSize = {0, 0};
  show("share", false);
  if (engine::Object* thumb = at("share/base/thumb"))
    if (auto* image = thumb->get<engine::ui::Image>()) image->texture = nullptr;
  if (engine::files::exists(sharePath())) engine::files::remove(sharePath());
}

void editMapController::flashEnd() { show("flash", false); }

}  // namespace zmk
