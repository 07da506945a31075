// The measures the sound check relies on, against signals whose answer is known.
#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/measure.h"
#include "engine/audio/synth.h"

namespace engine::synth {
namespace {

constexpr float twoPi = 2.f * std::numbers::pi_v<float>;

std::vector<float> tone(float hz, float seconds, float amplitude = 0.5f, int harmonics = 1) {
  std::vector<float> out(size_t(seconds * sampleRate));
  for (size_t i = 0; i < out.size(); ++i)
    for (int h = 1; h <= harmonics; ++h)
      out[i] += amplitude / float(h) * std::sin(twoPi * hz * float(h) * float(i) / sampleRate);
  return out;
}

TEST(SoundMeasure, FindsTheFundamentalToAFractionOfACent) {
  struct Case {
    float hz;
    int harmonics;
  };
  // Middle C and its neighbours a few cents off, a bright saw-like tone whose overtones are
  // strong, and a high note.
  const Case cases[] = {
      {261.626f, 1}, {261.626f * std::exp2(7.f / 1200.f), 1}, {246.94f * 0.997f, 1}, {440.f, 8}, {987.77f, 3}};
  for (const Case& c : cases) {
    float heard = fundamental(tone(c.hz, 0.3f, 0.5f, c.harmonics), 0.02f);
    EXPECT_NEAR(cents(heard, c.hz), 0.f, 0.3f) << c.hz << " Hz with " << c.harmonics << " harmonics";
  }
  // An octave above sounding with the note is not taken for it.
  std::vector<float> withOctave = tone(261.626f, 0.3f);
  std::vector<float> octave = tone(523.25f, 0.3f, 0.3f);
  for (size_t i = 0; i < withOctave.size(); ++i) withOctave[i] += octave[i];
  EXPECT_NEAR(cents(fundamental(withOctave, 0.02f), 261.626f), 0.f, 0.5f);
  EXPECT_EQ(fundamental(std::vector<float>(sampleRate / 4, 0.f), 0.02f), 0.f);
  EXPECT_EQ(fundamental(tone(440.f, 0.05f), 0.02f), 0.f) << "too short to tell";
}

TEST(SoundMeasure, LoudnessFollowsTheWeightedLevelAndGatesSilence) {
  // A full-scale tone near 1 kHz is -3 on one channel; half the amplitude is 6 lower.
  EXPECT_NEAR(integratedLoudness(tone(997.f, 2.f, 1.f)), -3.01f, 0.1f);
  EXPECT_NEAR(integratedLoudness(tone(997.f, 2.f, 0.5f)), -9.03f, 0.1f);
  // Silence between passages does not lower a tune's loudness.
  std::vector<float> gaps = tone(997.f, 2.f, 0.5f);
  gaps.resize(gaps.size() * 3, 0.f);
  std::vector<float> more = tone(997.f, 2.f, 0.5f);
  gaps.insert(gaps.end(), more.begin(), more.end());
  EXPECT_NEAR(integratedLoudness(gaps), -9.03f, 0.6f);  // the blocks half over an edge still count
  // A blip a quarter of a block long counts a quarter of the energy of the held tone.
  EXPECT_NEAR(momentaryLoudness(tone(997.f, 0.1f)) - momentaryLoudness(tone(997.f, 0.4f)), -6.02f, 0.3f);
  EXPECT_EQ(integratedLoudness(std::vector<float>(sampleRate, 0.f)), -100.f);
}

TEST(SoundMeasure, TellsASeamlessLoopFromAClick) {
  // 441 Hz fills one second with whole cycles: it comes round smoothly.
  Seam smooth = measureSeam(tone(441.f, 1.f));
  EXPECT_FALSE(smooth.clicks());
  EXPECT_LE(smooth.jump, smooth.largestStep);
  EXPECT_NEAR(smooth.levelChangeDb, 0.f, 0.5f);
  EXPECT_FALSE(smooth.steps());
  // Cut a quarter of a cycle short, the loop jumps from the crest to zero.
  std::vector<float> cut = tone(441.f, 1.f);
  cut.resize(cut.size() - 25);
  EXPECT_TRUE(measureSeam(cut).clicks());
  // A tiny step that no sample would notice alone still clicks over silence.
  std::vector<float> quiet(sampleRate, 0.f);
  quiet.back() = 0.002f;
  Seam overSilence = measureSeam(quiet);
  EXPECT_TRUE(overSilence.clicks());
  EXPECT_GT(overSilence.clickDb, 6.f);
  // A note that starts from silence on the first sample is the downbeat, not a click.
  std::vector<float> downbeat(sampleRate, 0.f);
  std::vector<float> note = tone(441.f, 0.2f);
  for (size_t i = 0; i < note.size(); ++i) downbeat[i] = note[i] * std::min(1.f, float(i) / 40.f);
  EXPECT_FALSE(measureSeam(downbeat).clicks());
}

TEST(SoundMeasure, HearsALoudnessStepWhereALoopComesRound) {
  // Two seconds whose last half second is played at half the amplitude: it comes round 6 louder,
  // without a click. The ear is read over 400 ms, so a short dip well before the end is not
  // taken for a step.
  std::vector<float> fading = tone(441.f, 2.f);
  for (size_t i = fading.size() - sampleRate / 2; i < fading.size(); ++i) fading[i] *= 0.5f;
  Seam stepped = measureSeam(fading);
  EXPECT_NEAR(stepped.levelChangeDb, 6.02f, 0.3f);
  EXPECT_TRUE(stepped.steps());
  EXPECT_FALSE(stepped.clicks());
  // The other way round, the loop comes in quieter than it went out.
  std::vector<float> rising = tone(441.f, 2.f);
  for (size_t i = 0; i < sampleRate / 2; ++i) rising[i] *= 0.5f;
  EXPECT_NEAR(measureSeam(rising).levelChangeDb, -6.02f, 0.3f);
  std::vector<float> dip = tone(441.f, 2.f);
  for (size_t i = sampleRate / 2; i < sampleRate; ++i) dip[i] *= 0.5f;
  EXPECT_FALSE(measureSeam(dip).steps());
}

}  // namespace
}  // namespace engine::synth
