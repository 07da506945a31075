/*
 * Parses the sound effects and the tune from the content folder under the source tree, renders
 * them to samples and judges the samples by number. A failed parse ends the test with the parser's
 * message, since there would be nothing useful to render.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/audio/synth.h"
#include "engine/system/files.h"

namespace zmk {
namespace {

namespace synth = engine::synth;

std::string content(const std::string& path) { return std::string(ZMK_SOURCE_DIR) + "/content/" + path; }

TEST(TitleSounds, TheMinesEffectsSoundWithoutClipping) {
  for (const char* name : {"mine_tap", "mine_big", "mine_gold", "crumble"}) {
    std::string path = content("sounds/") + name + ".sfx", error;
    synth::Effect effect;
    ASSERT_TRUE(synth::parseEffect(*engine::files::readText(path), path, effect, error)) << error;
    synth::Level level = synth::measure(synth::render(effect));
    EXPECT_LE(level.peak, 1.f) << name;
    // The lower bound on loudness catches an effect that parses well but renders as near silence,
    // which the peak check alone would pass.
    EXPECT_GT(level.rms, 0.03f) << name;
    EXPECT_LT(effect.seconds(), 1.f) << name << " is a tap's sound; it must not drag";
  }
}

// The tune runs half a minute at least and comes round without a jump: the last samples lead
// into the first ones.
TEST(TitleSounds, TheTuneLoopsForHalfAMinuteWithoutAClick) {
  std::string path = content("music/title.score"), error;
  synth::Score score;
  ASSERT_TRUE(synth::parseScore(*engine::files::readText(path), path, score, error)) << error;
  EXPECT_GE(score.seconds(), 30.f);
  std::vector<float> samples = synth::render(score);
  ASSERT_GT(samples.size(), 2u);
  float largestStep = 0.f;
  for (size_t i = 1; i < samples.size(); ++i)
    largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
  // The seam is judged against the tune's own steepest step: if that is 0.2, the wrap from last to
  // first sample may be up to 0.202.
  EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep * 1.01f);
}

}  // namespace
}  // namespace zmk
