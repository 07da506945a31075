/*
 * Checks which loaded pictures and models survive releaseUnusedResources: what a living component
 * shows stays, and what nothing holds is loaded anew at the next request. The picture test gives
 * the Ui a loader that counts calls per path, so a count of 2 means the first picture was dropped.
 * The model test needs a working renderer, and compares a mesh pointer and a serial from before
 * the release with those after it.
 */
#include "engine/scene/resources.h"

#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/render/components.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/ui/graphics.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "render_context.h"

namespace engine {
namespace {

// Needs no graphics context: the picture test compares only pointers and load counts, so a fixed
// size and name 0 are enough.
class plainPicture : public Texture {
public:
  int width() const override { return 4; }
  int height() const override { return 4; }
  uint32_t glName() const override { return 0; }
};

// Destroys an object and asks for the release in the same frame, as a closing menu does.
class closer : public Component {
public:
  Handle<Object> doomed;
  void update() override {
    // The handle turns null once the object is destroyed, so the release is asked for once
    // although update runs every frame.
    if (Object* o = doomed.get()) {
      o->destroy();
      releaseUnusedResources(scene());
    }
  }
};

TEST(resources, ReleasingDropsWhatNothingShowsAndKeepsWhatIsShown) {
  Scene scene;
  ui::Ui ui(scene);
  std::map<std::string, int> loads;
  ui.loadPicture = [&](const std::string& path) -> TexturePtr {
    ++loads[path];
    if (path == "missing") return nullptr;
    return std::make_shared<plainPicture>();
  };
  auto shown = [&](const std::string& name, const std::string& path) -> Object& {
    Object& o = scene.create(name);
    o.add<ui::RectTransform>();
    o.add<ui::Image>().texture = ui.picture(path);
    return o;
  };
  shown("kept", "kept.png");
  Object& closing = shown("closing", "closing.png");
  TexturePtr keptBefore = ui.picture("kept.png");
  ui.picture("loose.png");
  ui.picture("missing");
  scene.create("closer").add<closer>().doomed = &closing;
  scene.frame(Time::frameSeconds);  // the closer starts
  scene.frame(Time::frameSeconds);  // it closes and asks

  EXPECT_EQ(ui.picture("kept.png"), keptBefore) << "still shown: the same picture, not loaded again";
  ui.picture("loose.png");
  ui.picture("closing.png");
  ui.picture("missing");
  EXPECT_EQ(loads["kept.png"], 1);
  EXPECT_EQ(loads["loose.png"], 2) << "held by nothing: released, then loaded anew";
  EXPECT_EQ(loads["closing.png"], 2) << "its image was destroyed in the frame that asked";
  EXPECT_EQ(loads["missing"], 1) << "a failed load is remembered, not tried again";
}

TEST(resources, ReleasedModelsAreLoadedAnewAndShownOnesStay) {
  std::string error;
  Renderer* r = testing::testRenderer(error);
  if (!r) GTEST_SKIP() << error;
  testing::makeTestContextCurrent(true);
  Scene scene;
  Object& lamp = scene.create("lamp");
  lamp.add<Model>("lamp");
  const GpuMesh* drawn = r->meshOf(*lamp.get<Model>());
  ASSERT_NE(drawn, nullptr);
  // Keeps the serial and not the pointer, because a newly loaded mesh could land at the old one's
  // address and look unchanged.
  uint64_t loose = r->model("wall")->serial();
  r->prepare(scene, {64, 64});
  // The frame must hold the lamp here, or finding it empty after the release would prove nothing.
  ASSERT_FALSE(r->frame().items.empty());

  EXPECT_GE(releaseUnusedResources(), 1u);
  EXPECT_EQ(r->model("lamp").get(), drawn) << "a shown model stays";
  EXPECT_NE(r->model("wall")->serial(), loose) << "one that nothing drew was released";
  EXPECT_TRUE(r->frame().items.empty()) << "the prepared frame pointed at released models";

  // Drawing the forgotten frame draws nothing, and the next frame is judged against that.
  auto target = RenderTarget::create(64, 64);
  ASSERT_TRUE(target);
  r->draw(Surface{target->framebuffer(), 64, 64});
  EXPECT_TRUE(r->prepare(scene, {64, 64})) << "the lamp was not drawn, so it must be";
}

}  // namespace
}  // namespace engine
