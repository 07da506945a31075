// The dungeon objects' sounds load, are heard and do not clip.
#include <gtest/gtest.h>

#include "engine/audio/synth.h"
#include "engine/system/files.h"

namespace zmk {
namespace {

TEST(objectSounds, parseAndSoundWithinTheirPeak) {
  for (const char* name : {"crumble", "chestOpen", "steam", "pickup", "shot", "arrowHit", "bomb_set", "spring",
                           "floor_switch", "gong", "hit"}) {
    // The path starts from the source directory, so the test does not depend on where it is run.
    std::string path = std::string(ZMK_SOURCE_DIR) + "/content/sounds/" + name + ".sfx", error;
    engine::synth::Effect effect;
    auto text = engine::files::readText(path);
    ASSERT_TRUE(text) << name;
    ASSERT_TRUE(engine::synth::parseEffect(*text, path, effect, error)) << error;
    std::vector<float> samples = engine::synth::render(effect);
    engine::synth::Level level = engine::synth::measure(samples);
    // A rendered sound is scaled so that its loudest sample equals its volume. The average level
    // is tested as well, because a single click could reach that peak and hardly be heard.
    EXPECT_NEAR(level.peak, effect.volume, 1e-4f) << name;
    EXPECT_GT(level.rms, 0.03f) << name;
    EXPECT_LT(effect.seconds(), 1.f) << name << " outlasts a play's quick sound";
  }
}

}  // namespace
}  // namespace zmk
