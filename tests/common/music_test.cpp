// Every music number has a tune that reads, lasts, loops cleanly and sits at the same loudness
// as the others.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/synth.h"
#include "engine/system/files.h"
#include "app/common/sound_numbers.h"

namespace zmk {
namespace {

namespace synth = engine::synth;

struct Rendered {
  std::string name;
  float seconds = 0.f;
  std::vector<float> samples;
};

std::vector<Rendered> renderAll() {
  std::vector<Rendered> tunes;
  for (const soundFile& file : musicFiles) {
    std::string path = std::string(ZMK_SOURCE_DIR) + "/content/music/" + std::string(file.name) + ".score", error;
    auto text = engine::files::readText(path);
    EXPECT_TRUE(text) << path << " cannot be read";
    if (!text) continue;
    synth::Score score;
    EXPECT_TRUE(synth::parseScore(*text, path, score, error)) << error;
    tunes.push_back({std::string(file.name), score.seconds(), synth::render(score)});
  }
  return tunes;
}

TEST(Music, EveryTuneLastsLoopsWithoutAClickAndNeverClips) {
  for (const Rendered& tune : renderAll()) {
    SCOPED_TRACE(tune.name);
    ASSERT_GT(tune.samples.size(), 2u);
    synth::Level level = synth::measure(tune.samples);
    EXPECT_LT(level.peak, 0.99f);
    if (tune.name == "clear") {
      // The fanfare is played once: short, starting and ending in silence.
      EXPECT_GE(tune.seconds, 3.f);
      EXPECT_LE(tune.seconds, 5.f);
      EXPECT_LT(std::abs(tune.samples.front()), 0.01f);
      EXPECT_LT(std::abs(tune.samples.back()), 0.01f);
      continue;
    }
    EXPECT_GE(tune.seconds, 30.f);
    // Coming round, the last sample leads into the first no harder than any step inside.
    float largestStep = 0.f;
    for (size_t i = 1; i < tune.samples.size(); ++i)
      largestStep = std::max(largestStep, std::abs(tune.samples[i] - tune.samples[i - 1]));
    EXPECT_LE(std::abs(tune.samples.front() - tune.samples.back()), largestStep * 1.01f);
  }
}

// Switching from one tune to another keeps the loudness: every tune's RMS lies within a band
// around the median of all of them.
TEST(Music, TheTunesAreEvenlyLoud) {
  std::vector<Rendered> tunes = renderAll();
  EXPECT_EQ(tunes.size(), std::size(musicFiles));
  ASSERT_FALSE(tunes.empty());
  std::vector<float> levels;
  for (const Rendered& tune : tunes) levels.push_back(synth::measure(tune.samples).rms);
  std::vector<float> sorted = levels;
  std::sort(sorted.begin(), sorted.end());
  float median = sorted[sorted.size() / 2];
  for (size_t i = 0; i < tunes.size(); ++i) {
    std::printf("%-10s %5.1f s  rms %.3f\n", tunes[i].name.c_str(), tunes[i].seconds, levels[i]);
    EXPECT_GT(levels[i], median * 0.7f) << tunes[i].name << " is too quiet beside the others";
    EXPECT_LT(levels[i], median * 1.4f) << tunes[i].name << " is too loud beside the others";
  }
}

}  // namespace
}  // namespace zmk
