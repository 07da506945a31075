/*
 * Loads small XML templates through the content library and checks that the physics elements
 * become working components or are refused with a useful message. Each test writes its text into a
 * temporary folder and hands the library a table in which the physics kinds are registered. It
 * then either instantiates the template in a Scene or reads the reported problems.
 */
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/content/library.h"
#include "engine/motion/animator.h"
#include "engine/physics/kinds.h"
#include "engine/physics/physics.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// A content folder holding one template, removed afterwards.
struct OneTemplate {
  fs::path root;
  explicit OneTemplate(const std::string& text) {
    static int counter = 0;
    // The process id keeps test programs running side by side apart, and the counter separates the
    // folders made within one process.
    root = fs::temp_directory_path() / fmt::format("zmk-physics-kinds-{}-{}", ::getpid(), counter++);
    fs::create_directories(root / "templates/event");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // library reads it. The path below templates gives the name event/thing.
    std::ofstream(root / "templates/event/thing.xml") << text;
  }
  ~OneTemplate() { fs::remove_all(root); }
};

content::Kinds kinds() {
  content::Kinds k;
  registerPhysicsKinds(k);
  return k;
}

TEST(PhysicsKinds, ALeverFromContentSwingsItsHandleCollider) {
  OneTemplate folder(R"(<object tag="switch">
  <collider size="1 1.2 1" center="0 0.6 0"/>
  <object name="lever">
    <collider size="0.2 0.2 0.2" center="0 1 0"/>
    <pose when="onswitch" rotate="0 0 90" time="0.15" ease="linear"/>
    <animator><state name="idle" length="2" loop="true"/></animator>
  </object>
  <object name="orb"><collider shape="sphere" radius="0.25" swept="true" enabled="false"/></object>
</object>)");
  std::vector<content::Problem> problems;
  auto library = content::Library::load(kinds(), folder.root.string(), problems);
  ASSERT_TRUE(problems.empty()) << problems.front().text();
  Scene scene;
  scene.setTemplates(library);
  Object* lever = scene.instantiate("event/thing", Vec3(10, 0, 0), Quat(1, 0, 0, 0));
  ASSERT_TRUE(lever);
  Object* handle = lever->child("lever");
  Animator* animator = handle->get<Animator>();
  ASSERT_TRUE(animator);
  EXPECT_FLOAT_EQ(animator->stateLength(), 2.f);
  Collider* orb = lever->child("orb")->get<Collider>();
  EXPECT_EQ(orb->shape, Collider::Shape::sphere);
  EXPECT_TRUE(orb->swept);
  EXPECT_FALSE(orb->enabled());

  // A tiny probe box, which asks only whether the handle's own collider is there and ignores the
  // base.
  auto gripAt = [&](Vec3 p) {
    for (Collider* c : scene.physics().overlapBox(p, Vec3(0.05f)))
      if (&c->object() == handle) return true;
    return false;
  };
  scene.frame(Time::frameSeconds);
  EXPECT_TRUE(gripAt({10, 1, 0}));
  animator->setBool("onswitch", true);
  // These frames have to outlast the 0.15 seconds of the pose.
  for (int i = 0; i < 15; ++i) scene.frame(Time::frameSeconds);
  // A quarter turn about z carries the collider's centre from (0, 1, 0) to (-1, 0, 0), which is x
  // = 9 in the world.
  EXPECT_TRUE(gripAt({9, 0, 0}));
}

TEST(PhysicsKinds, FaultsAreReportedWithTheirLine) {
  struct Case {
    const char* element;
    const char* says;
  } cases[] = {
      {R"(<pose rotate="0 0 70"/>)", "when"},
      {R"(<pose when="open" time="-1"/>)", "negative"},
      {R"(<pose when="open" ease="wobbly"/>)", "wobbly"},
      {R"(<collider shape="cone"/>)", "cone"},
      {R"(<collider size="1 -1 1"/>)", "negative"},
      {R"(<collider sise="1 1 1"/>)", "sise"},
      {R"(<animator><pose when="open"/></animator>)", "animator"},
      {R"(<animator><state length="1"/></animator>)", "name"},
  };
  for (const Case& c : cases) {
    // The element under test sits on the second line of the text, hence the line number expected
    // below.
    OneTemplate folder(fmt::format("<object>\n  {}\n</object>", c.element));
    auto problems = content::Library::check(kinds(), folder.root.string());
    ASSERT_FALSE(problems.empty()) << c.element;
    EXPECT_EQ(problems.front().line, 2) << c.element;
    EXPECT_NE(problems.front().message.find(c.says), std::string::npos) << problems.front().text();
  }
}

}  // namespace
}  // namespace engine
