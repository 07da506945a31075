// The renderer reading a real scene, and the drawing elements of the content notation.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/library.h"
#include "engine/render/components.h"
#include "engine/render/kinds.h"
#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "render_context.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The coordinates must lie inside the picture. Channels are widened to int so that tests can add
// margins to them without wrapping at 256.
glm::ivec4 at(const Image& image, int x, int y) {
  const uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

// A content folder with the shipped palette and models and the given templates.
struct Folder {
  // The process id keeps test programs running side by side apart. Within one process the path is
  // the same each time, so only one Folder may exist at once.
  fs::path root = fs::temp_directory_path() / fmt::format("zmk-render-{}", ::getpid());
  explicit Folder(std::initializer_list<std::pair<std::string, std::string>> templates) {
    // Clears what a run that ended early may have left under the same id; the copies below would
    // otherwise meet existing files.
    fs::remove_all(root);
    fs::create_directories(root / "templates");
    fs::copy(ZMK_SOURCE_DIR "/content/palette", root / "palette");
    fs::copy(ZMK_SOURCE_DIR "/content/models", root / "models");
    std::ofstream(root / "models/broken.model") << "box size 1 1 1 colour red\nbox size 1 1 colour red\n";
    for (auto& [path, text] : templates) {
      // A template's name may contain folders, so its parent is made first.
      fs::create_directories((root / "templates" / path).parent_path());
      std::ofstream(root / "templates" / path) << text;
    }
  }
  ~Folder() { fs::remove_all(root); }
};

content::Kinds renderKinds() {
  content::Kinds kinds;
  registerRenderKinds(kinds);
  return kinds;
}

TEST(RenderScene, TemplatesBuildTheDrawingComponentsAndNameTheirFaults) {
  Folder folder({
      {"lamp.xml", R"(<object>
  <model use="lamp" tint="#ffeecc" emission="0.5"/>
  <outline colour="#ff0" width="2"/>
  <light intensity="0.9" shadows="false"/>
  <camera projection="perspective" fov="50" layers="0 9" target="64 32" depth="2"/>
  <line points="0 0 0, 0 2.2 0, 1.6 2.2 0" width="0.15 0.05" colour="#f00"/>
  <particles rate="5" lifetime="0.5" size="0.2 0" burst="3"/>
</object>)"},
      {"bad.xml", R"(<object>
  <model use="nothere"/>
  <model use="broken"/>
  <camera layers="40"/>
  <line points="0 0"/>
</object>)"},
  });
  std::vector<content::Problem> problems;
  auto library = content::Library::load(renderKinds(), folder.root.string(), problems);
  std::vector<std::string> texts;
  std::string prefix = folder.root.string() + "/";
  for (auto& p : problems) {
    std::string t = p.text();
    // Removes every mention of the temporary folder, since a message can name more than one file.
    // What remains is the same on each run and can be compared with fixed text.
    for (size_t at; (at = t.find(prefix)) != std::string::npos;) t.erase(at, prefix.size());
    texts.push_back(t);
  }
  // Exactly these four in any order, so a complaint about the valid lamp would fail the test too.
  // The fault inside the model file is reported at the template line that uses it, with the
  // model's own line in the message.
  EXPECT_THAT(texts, ::testing::UnorderedElementsAre(
                         ::testing::AllOf(::testing::StartsWith("templates/bad.xml:2: "),
                                          ::testing::HasSubstr("no model \"nothere\"")),
                         ::testing::AllOf(::testing::StartsWith("templates/bad.xml:3: "),
                                          ::testing::HasSubstr("broken.model:2: 'colour' is not a number")),
                         "templates/bad.xml:4: \"40\" is not a layer from 0 to 31",
                         "templates/bad.xml:5: \"0 0\" is not a point x y z"))
      << ::testing::PrintToString(texts);

  Scene scene;
  scene.setTemplates(library);
  Object* lamp = scene.instantiate("lamp");
  ASSERT_NE(lamp, nullptr);
  Model* model = lamp->get<Model>();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->use, "lamp");
  EXPECT_FLOAT_EQ(model->emission, 0.5f);
  EXPECT_FLOAT_EQ(lamp->get<Outline>()->width, 2.f);
  EXPECT_FALSE(lamp->get<Light>()->shadows);
  Camera* camera = lamp->get<Camera>();
  EXPECT_EQ(camera->projection, Camera::Projection::perspective);
  // The list "0 9" sets one bit for each layer: 1 + 512 = 513.
  EXPECT_EQ(camera->layerMask, (1u << 0) | (1u << 9));
  EXPECT_EQ(camera->targetSize, glm::ivec2(64, 32));
  EXPECT_EQ(lamp->get<LineRenderer>()->points.size(), 3u);
  scene.frame(Time::frameSeconds);
  EXPECT_TRUE(lamp->get<Particles>()->anyAlive()) << "the burst";
}

// A small scene for the renderer to read: nine floor tiles, one walker on the middle tile, a
// camera straight above it and a light. GoogleTest makes a new fixture for every test, so each
// starts with a fresh scene, while the renderer is shared and remembers what it drew before.
class RenderSceneDraw : public ::testing::Test {
protected:
  void SetUp() override {
    std::string error;
    renderer = testing::testRenderer(error);
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use the pointer
    // unchecked.
    ASSERT_NE(renderer, nullptr) << error;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) {
        Object& tile = scene.create(fmt::format("tile{}{}", x, y));
        tile.setPosition({1.6f * x, 0.f, -1.6f * y});
        tile.add<Model>("floor").castShadows = false;
      }
    Object& eye = scene.create("camera");
    eye.setPosition({1.6f, 10.f, -1.6f});
    eye.setEuler({90.f, 0.f, 0.f});  // looking down
    camera = &eye.add<Camera>();
    // Half the visible height: the square view is 5 units wide over three tiles of 1.6, together
    // 4.8, which leaves a margin of 0.1 on each side.
    camera->orthographicSize = 2.5f;
    Object& sun = scene.create("sun");
    sun.setEuler({60.f, 30.f, 0.f});
    sun.add<Light>();
    walker = &scene.create("walker");
    walker->setPosition({1.6f, 0.f, -1.6f});
    walker->add<Model>("hero");
  }
  Renderer* renderer = nullptr;
  Scene scene;
  // This and the walker point into the scene and are valid only as long as it keeps those objects.
  Camera* camera = nullptr;
  Object* walker = nullptr;
};

TEST_F(RenderSceneDraw, RedrawsOnlyWhatMovedOrChanged) {
  auto target = RenderTarget::create(64, 64);
  Surface surface{target->framebuffer(), 64, 64};
  // Tells whether the scene differs from what was last drawn. Each prepare that finds a change is
  // therefore followed by a draw; without it the next check would still see the earlier change.
  EXPECT_TRUE(renderer->prepare(scene, {64, 64})) << "nothing drawn yet";
  renderer->draw(surface);
  // Nine tiles and the walker; the camera and the sun add no models.
  EXPECT_EQ(renderer->frame().items.size(), 10u);
  ASSERT_TRUE(renderer->frame().light);
  // Time passes but nothing moves, so the clock alone must not ask for a redraw.
  scene.frame(Time::frameSeconds);
  EXPECT_FALSE(renderer->prepare(scene, {64, 64})) << "a still scene is not drawn again";

  walker->setPosition(walker->position() + Vec3(0.1f, 0.f, 0.f));
  EXPECT_TRUE(renderer->prepare(scene, {64, 64}));
  renderer->draw(renderer->frame(), surface);
  walker->get<Model>()->tint = {1.f, 0.f, 0.f, 1.f};
  EXPECT_TRUE(renderer->prepare(scene, {64, 64}));
  renderer->draw(renderer->frame(), surface);
  walker->setActive(false);
  EXPECT_TRUE(renderer->prepare(scene, {64, 64}));
  EXPECT_EQ(renderer->frame().items.size(), 9u) << "an inactive object is not drawn";
  renderer->draw(renderer->frame(), surface);

  Particles& sparks = scene.create("sparks").add<Particles>();
  sparks.rate = 120.f;
  sparks.lifetime = 0.2f;
  // With no spread every particle lives exactly 0.2 s. Emission stops after 0.1 s, so the last one
  // is gone 0.3 s after the start, and the 30 frames below have to cover that.
  sparks.lifetimeSpread = 0.f;
  sparks.duration = 0.1f;
  scene.frame(Time::frameSeconds);
  EXPECT_TRUE(sparks.anyAlive());
  EXPECT_TRUE(renderer->prepare(scene, {64, 64}));
  renderer->draw(renderer->frame(), surface);
  for (int i = 0; i < 30; ++i) scene.frame(Time::frameSeconds);
  EXPECT_FALSE(sparks.anyAlive()) << "emission ended and the last ones died";
  EXPECT_FALSE(sparks.emitting());
}

TEST_F(RenderSceneDraw, CapturesADisabledCameraIntoItsTarget) {
  camera->setEnabled(false);
  camera->targetSize = {48, 48};
  EXPECT_TRUE(renderer->prepare(scene, {64, 64}));
  EXPECT_TRUE(renderer->frame().cameras.empty()) << "a disabled camera draws nothing by itself";
  // A capture draws the camera it is given even when that camera is disabled, and at the camera's
  // own target size, not the 64 × 64 passed to prepare.
  Image shot = renderer->capture(scene, *camera);
  ASSERT_EQ(shot.width, 48);
  // One pixel is 5 / 48, about 0.1 units, so this one lies some 2 units from the middle on both
  // axes, still inside the corner tile, which reaches 2.4.
  glm::ivec4 corner = at(shot, 4, 4);
  EXPECT_GT(corner.g, corner.b + 40) << "grass";
  EXPECT_EQ(corner.a, 255);
  glm::ivec4 middle = at(shot, 24, 24);
  EXPECT_NE(middle, corner) << "the walker stands in the middle";
  // Picking goes through the same camera: the middle pixel's ray meets the walker's cell.
  Camera::Ray ray = camera->screenRay({24, 24}, {48, 48});
  // Solves origin.y + t × direction.y = 0 for the point where the ray meets the ground. The ray
  // must not be level; this camera looks straight down.
  float t = -ray.origin.y / ray.direction.y;
  Vec3 ground = ray.origin + ray.direction * t;
  // The tolerance is about one pixel's width on the ground.
  EXPECT_NEAR(ground.x, 1.6f, 0.1f);
  EXPECT_NEAR(ground.z, -1.6f, 0.1f);
  // The way back: the middle tile's world position must land on the middle pixel, give or take
  // about half a pixel.
  Vec3 back = camera->worldToScreen({1.6f, 0.f, -1.6f}, {48, 48});
  EXPECT_NEAR(back.x, 24.f, 0.6f);
  EXPECT_NEAR(back.y, 24.f, 0.6f);
}

}  // namespace
}  // namespace engine
