// Pieces of the play display that live in the field: the balloon over the goal and the
// blood cleaner.
#include <gtest/gtest.h>

#include "play/control/gameController.h"
#include "play/control/widgets.h"
#include "play/objects/effects/effects.h"
#include "game_content.h"
#include "object_field.h"

namespace zmk {
namespace {

// The stairs move only after the balloon has been tied to them, so a balloon that read their
// position just once would fail. It must end 2.1 above the stairs' new place.
TEST(PlayDisplay, TheGoalBalloonFollowsItsStairsAndStays) {
  fixtures::world w;
  engine::Object& stairs = w.scene.create("stairs");
  engine::Object& balloon = w.scene.create("balloon");
  balloon.add<worldspaceUI>();
  balloon.send("initializeObj", engine::Handle<engine::Object>(&stairs));
  stairs.setPosition({4.8f, 0.f, -3.2f});
  w.run(2.f);
  ASSERT_NE(w.scene.find("balloon"), nullptr) << "the balloon stays as long as its stairs";
  EXPECT_NEAR(glm::distance(balloon.position(), engine::Vec3{4.8f, 2.1f, -3.2f}), 0.f, 1e-4f);
}

TEST(PlayDisplay, TheBloodCleanerTakesTheBloodInItsCellAndGoes) {
  fixtures::world w;
  engine::Object& near = w.scene.create("near");
  near.addTag("blood");
  near.setPosition({1.6f, 0.05f, -1.6f});
  engine::Object& beside = w.scene.create("beside");
  beside.addTag("blood");
  beside.setPosition({3.2f, 0.05f, -1.6f});
  engine::Object& cleaner = w.scene.create("cleaner");
  cleaner.setPosition({1.6f, 0.f, -1.6f});
  cleaner.add<bloodRemover>();
  w.run(0.2f);
  EXPECT_NE(w.scene.find("near"), nullptr) << "the blood goes half a second after the touch";
  EXPECT_LT(cleaner.position().y, 0.f) << "the cleaner sinks away";
  w.run(0.5f);
  EXPECT_EQ(w.scene.find("near"), nullptr);
  EXPECT_NE(w.scene.find("beside"), nullptr) << "the next cell's blood stays";
  EXPECT_EQ(w.scene.find("cleaner"), nullptr) << "gone half a second after it woke";
}

TEST(PlayDisplay, ExperienceDropsLeaveTheMonsterOneAFrameAndCoinsAllAtOnce) {
  engine::Scene scene;
  scene.setTemplates(testing::gameContent());
  scene.create("gameCanvas");
  gameController& GC = scene.create("gameController").add<gameController>();
  engine::Object& monster = scene.create("monster");
  // Counts flying chips of one name. The panel may not exist yet, which counts as zero, and the
  // name keeps blood drops and coins apart although both hang under the same panel.
  auto chips = [&](std::string_view name) {
    engine::Object* panel = scene.find("gameCanvas")->child("damagePanel");
    int n = 0;
    if (panel)
      for (engine::Object* c : panel->children()) n += c->get<drainAnime>() && c->name() == name ? 1 : 0;
    return n;
  };
  EXPECT_EQ(GC.addBloodEXP(20, &monster), 5);
  // Taken before any frame runs, so this first entry shows what the call itself released.
  std::vector<int> seen{chips("bloodChip")};
  // Four more frames are enough for the remaining drops; the extra three show that the count stops
  // at five.
  for (int frame = 0; frame < 7; ++frame) {
    scene.frame(engine::Time::frameSeconds);
    seen.push_back(chips("bloodChip"));
  }
  EXPECT_EQ(seen.front(), 1) << "the first drop leaves at once";
  EXPECT_EQ(seen[1], 2);
  EXPECT_EQ(seen.back(), 5) << "five drops, one a frame";
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_LE(seen[i] - seen[i - 1], 1) << "never two in one frame";

  // No frame runs between this call and the count, so the coins must all be made inside getGold.
  GC.getGold(45);
  EXPECT_EQ(chips("goldChip"), 30) << "at most thirty coins fly for one pick-up";
  GC.getGold(0);
  EXPECT_EQ(chips("goldChip"), 30) << "no gold, no coin";
}

}  // namespace
}  // namespace zmk
