/*
 * Builds player characters through initChara from the real content folder and checks both the
 * returned values and the object tree of the model. The equipment arguments are either direct
 * numbers or fromSaveRecord, which makes the result depend on the global MyData. That is why the
 * fixture resets MyData before each test, and why tests set it before they call initChara.
 */
#include <gtest/gtest.h>

#include "engine/content/engine_kinds.h"
#include "engine/content/library.h"
#include "engine/scene/scene.h"
#include "data/savedata.h"
#include "app/common/kinds.h"
#include "play/control/character.h"
#include "play/control/jobLibrary.h"
#include "play/control/kinds.h"

namespace zmk {
namespace {

struct CharacterTest : ::testing::Test {
  engine::Scene scene;
  CharacterTest() {
    engine::content::Kinds kinds = engine::content::engineKinds();
    registerCommonKinds(kinds);
    registerControlKinds(kinds);
    std::vector<engine::content::Problem> problems;
    // The templates must be in the scene before a test calls initChara, because the models and
    // their equipment come from them.
    scene.setTemplates(engine::content::Library::load(kinds, std::string(ZMK_SOURCE_DIR) + "/content", problems));
    MyData = savedata{};
  }
};

TEST_F(CharacterTest, EveryBodyHasItsPartsAndValues) {
  // The first body, the shop's dozen, the three clear rewards and the test-play body.
  for (int body : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 33, 34, 35, testPlayBody}) {
    characterModel c = initChara(scene, body, true, 1, 1, false);
    // This has to stop the test on failure, as the lines below go through the model pointer.
    ASSERT_NE(c.model, nullptr) << body;
    EXPECT_EQ(c.model->name(), "player");
    EXPECT_TRUE(c.model->hasTag("player"));
    const bodyData* values = c.model->get<bodyData>();
    ASSERT_NE(values, nullptr);
    EXPECT_EQ(values->ID, body);
    EXPECT_NE(c.model->find("body/right/arm/sword"), nullptr) << body;
    EXPECT_NE(c.model->find("body/left/shield"), nullptr) << body;
    EXPECT_NE(c.model->find("body/leftarm"), nullptr) << body;
    c.model->destroy();
  }
}

TEST_F(CharacterTest, TestPlaysWearTheTestEquipmentWhateverTheRecordHolds) {
  MyData.sword = 9;
  MyData.shield = 11;
  characterModel own = initChara(scene, testPlayBody, true, fromSaveRecord, fromSaveRecord, true);
  // The record's 9 and 11 must not show here. The cut rates checked in this test both fit 1 -
  // (shield - 1) / 12: shield 3 gives 0.8333, shield 12 gives 0.0833.
  EXPECT_EQ(own.sword, 2);
  EXPECT_EQ(own.shield, 3);
  EXPECT_FLOAT_EQ(own.shieldCutRate, 0.8333333f);
  characterModel normal = initChara(scene, 0, true, fromSaveRecord, fromSaveRecord, false);
  EXPECT_EQ(normal.sword, 10);
  EXPECT_EQ(normal.shield, 12);
  EXPECT_FLOAT_EQ(normal.shieldCutRate, 1.f - 11.f / 12.f);
}

TEST_F(CharacterTest, NoShieldMeansAHangingArmAndNoCut) {
  // The record counts from -1 and the character from 0, so a stored -1 becomes 0 for no equipment,
  // just as 9 becomes 10 above.
  MyData.sword = -1;  // none
  MyData.shield = -1;
  characterModel c = initChara(scene, 0, true, fromSaveRecord, fromSaveRecord, false);
  EXPECT_EQ(c.sword, 0);
  EXPECT_EQ(c.shield, 0);
  EXPECT_FLOAT_EQ(c.shieldCutRate, 1.f);
  EXPECT_EQ(c.model->find("body/right/arm/sword"), nullptr);
  EXPECT_EQ(c.model->find("body/left/shield"), nullptr);
  ASSERT_NE(c.model->find("body/leftarm"), nullptr);
}

TEST_F(CharacterTest, AMissingShieldTemplateCountsAsNoShieldAndBareArmsCarryNothing) {
  characterModel missing = initChara(scene, 0, true, 99, 99, false);
  EXPECT_EQ(missing.sword, 99);
  // The two numbers differ on a missing template: the sword keeps its 99 without a model, while
  // the shield falls back to 0.
  EXPECT_EQ(missing.shield, 0);
  EXPECT_EQ(missing.model->find("body/right/arm/sword"), nullptr);
  characterModel bare = initChara(scene, 0, false, 3, 3, false);
  EXPECT_EQ(bare.model->find("body/right/arm/sword"), nullptr);
  EXPECT_EQ(bare.model->find("body/left/shield"), nullptr);
  // An unknown body gives a null model, so callers must test the pointer before use.
  EXPECT_EQ(initChara(scene, 400, true, 1, 1, false).model, nullptr);
}

}  // namespace
}  // namespace zmk
