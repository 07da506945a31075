// The maker's list with a full box: 120 dungeons with their 256 x 256 thumbnails, built and
// then scrolled from top to bottom, at 540 x 960.
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "engine/content/library.h"
#include "engine/render/gl.h"
#include "engine/render/painter.h"
#include "engine/system/app.h"
#include "engine/system/files.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "app/global/gm.h"
#include "data/cipher.h"
#include "data/config.h"
#include "data/savedata.h"
#include "maker/makeListPanel.h"
#include "app/launch/kinds.h"
#include "bench.h"

namespace {

using namespace zmk;

constexpr int thumbSide = 256, buildFrames = 40, scrollFrames = 240;
constexpr float frameSeconds = 1.f / 60.f;

// A full local box on disk, each dungeon with a picture of its own.
bool fillBox(const std::string& data) {
  // Any failure gives up at once with false, and the caller prints one message for all of them.
  std::string error;
  auto settings = loadSettings(ZMK_SOURCE_DIR "/config/default.json", std::nullopt, error);
  auto keys = settings ? cipherKeysFrom(*settings, error) : std::nullopt;
  if (!keys || !Crypt::AES::configure(*keys)) return false;
  // The folder has the same name on every run, so whatever an earlier run left there is cleared
  // first.
  engine::files::removeTree(data);
  GM::setFolders(data);
  MyData = savedata::fresh();
  for (int i = 0; i < savedata::getBoxMax(); ++i) {
    dungeonCard card = dungeonCard::make("Dungeon " + std::to_string(i + 1), "", 10, 10);
    card.cardColor = i % 7;
    while (engine::files::exists(GM::getPath() + card.getName())) card.setPrefix();
    // The loop above has changed the prefix until the name matched nothing on disk, so a card does
    // not land on an earlier one. The picture and the box entry below use the name settled there.
    if (!card.save()) return false;
    engine::Image picture{thumbSide, thumbSide, std::vector<uint8_t>(size_t(thumbSide) * thumbSide * 4)};
    // p steps over whole pixels of four bytes, so p / 4 is the pixel's number. At p = 1028 that is
    // 257, column 1 of row 1, which gets red 1 + i and green 1. Red wraps past 255, and blue
    // reaches 238 for the last of 120 dungeons, so no two pictures are alike.
    for (size_t p = 0; p < picture.rgba.size(); p += 4)
      picture.rgba[p] = uint8_t(p / 4 % thumbSide + i), picture.rgba[p + 1] = uint8_t(p / 4 / thumbSide),
      picture.rgba[p + 2] = uint8_t(i * 2), picture.rgba[p + 3] = 255;
    if (!engine::savePng(GM::getPath() + card.getName() + "/thumb.png", picture)) return false;
    // Writing by index relies on the fresh save data having a place in myBox for each of the
    // getBoxMax() entries.
    MyData.myBox[i] = card.getName();
  }
  return true;
}

bench::Add list("list", [] {
  std::string data = (std::filesystem::temp_directory_path() / "zmk-bench-list").string();
  if (!fillBox(data)) {
    std::fprintf(stderr, "zmk-bench: the box could not be written\n");
    return false;
  }
  engine::AppOptions options;
  options.width = 540, options.height = 960;
  options.offscreen = true, options.virtualClock = true;
  options.content = std::string(ZMK_SOURCE_DIR) + "/content";
  std::string error;
  auto app = engine::App::open(options, error);
  if (!app) return false;
  engine::Scene& scene = app->scene();
  std::vector<engine::content::Problem> problems;
  scene.setTemplates(engine::content::Library::load(gameKinds(), options.content, problems));
  // The window's size in canvas units, set by hand because only the list is loaded here and not
  // the whole game: 540 pixels stand for 960 units, so 960 pixels stand for about 1706. The canvas
  // below gets the same width of 960.
  GM::ScreenWidth = 960.f, GM::ScreenHeight = 1706.f, GM::screenVertical = 960;
  engine::Object& canvas = scene.create("frontCanvas");
  canvas.add<engine::ui::RectTransform>();
  canvas.add<engine::ui::Canvas>().referenceResolution = {960.f, 960.f};
  engine::Object* make = scene.instantiate("screens/maker/make", &canvas);
  // Each step passes a null on, so a missing screen, panel or component ends in the one message
  // below.
  auto* panel = make ? make->find("makeListPanel") : nullptr;
  auto* maker = panel ? panel->get<makeListPanel>() : nullptr;
  if (!maker) {
    std::fprintf(stderr, "zmk-bench: the maker's list does not load\n");
    return false;
  }
  // Times every frame, with none left out for warming up, because the building frames are the
  // first ones. What before does, such as setting the scroll position, is not in the sample.
  auto timed = [&](int frames, const std::function<void(int)>& before) {
    std::vector<double> samples;
    for (int i = 0; i < frames; ++i) {
      if (before) before(i);
      app->markDirty();
      auto begin = std::chrono::steady_clock::now();
      app->frame(frameSeconds);
      glFinish();
      samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    }
    return samples;
  };
  // Runs ahead of the clock, so the build figure holds only the work of the frames that follow it.
  maker->showStart(false);
  auto building = timed(buildFrames, {});
  // The scroll range is the list's length less the part of the screen that shows it. It is read
  // after the building frames, and the last step, i = 239, stops at 239/240 of it.
  float range = maker->listBoxSize - (GM::ScreenHeight - cardGrid::chrome);
  auto scrolling = timed(scrollFrames, [&](int i) { maker->setScrollPosition(range * float(i) / scrollFrames); });
  // The longest frame, since a median would hide one slow frame among the 40.
  bench::report("list_build_frame_max_ms", *std::max_element(building.begin(), building.end()));
  bench::report("list_frame_ms", bench::median(scrolling));
  bench::report("list_frame_p99_ms", bench::percentile(scrolling, 0.99));
  engine::files::removeTree(data);
  return true;
});

}  // namespace
