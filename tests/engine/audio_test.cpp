/*
 * Checks sound from its text form to the samples a device receives. The Synth tests parse effects
 * and scores, render them and measure the result, and also pin the exact error for faulty text.
 * The AudioDriver tests open Audio on a driver chosen through SDL's environment variables: the
 * dummy one for channels and music control, the disk one to read back what was really mixed, and a
 * name that does not exist for running without a device. The variables must be set before
 * Audio::open, as SDL reads them when it starts the device.
 */
#include "engine/audio/audio.h"

#include <cstdlib>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/audio/synth.h"
#include "engine/system/files.h"

namespace engine {
namespace {

// Resolves against the source tree, so the tests read the shipped sounds themselves and a change
// to one of them can fail here.
std::string content(const std::string& path) { return std::string(ZMK_SOURCE_DIR) + "/content/" + path; }

TEST(Synth, ShippedSoundsParseAndNeitherClipNorFallSilent) {
  for (const char* name : {"select", "coin", "explosion"}) {
    std::string path = content("sounds/") + name + ".sfx", error;
    synth::Effect effect;
    ASSERT_TRUE(synth::parseEffect(*files::readText(path), path, effect, error)) << error;
    std::vector<float> samples = synth::render(effect);
    EXPECT_EQ(samples.size(), size_t(effect.seconds() * synth::sampleRate)) << name;
    synth::Level level = synth::measure(samples);
    // Rendering scales the mix so that its highest sample is the effect's volume, which is why the
    // peak can be checked for equality and not merely for staying below 1.
    EXPECT_NEAR(level.peak, effect.volume, 1e-4f) << name;
    EXPECT_LE(level.peak, 1.f) << name;
    EXPECT_GT(level.rms, 0.05f) << name;
    // The mean of the samples should be near zero; an offset would use up headroom and click where
    // the sound starts and stops.
    double sum = 0;
    for (float s : samples) sum += s;
    EXPECT_LT(std::abs(sum / samples.size()), 0.01) << name << " carries a DC offset";
  }
  std::string path = content("music/title.score"), error;
  synth::Score score;
  ASSERT_TRUE(synth::parseScore(*files::readText(path), path, score, error)) << error;
  EXPECT_EQ(score.beats, 96.f);
  // 96 beats at 132 a minute last 96 * 60 / 132, about 43.6 s.
  EXPECT_NEAR(score.seconds(), 96 * 60.f / 132.f, 1e-4f);
  synth::Level level = synth::measure(synth::render(score));
  EXPECT_NEAR(level.peak, score.volume, 1e-4f);
  EXPECT_GT(level.rms, 0.05f);
}

TEST(Synth, AnEffectLastsAsLongAsItsLongestLayer) {
  synth::Effect effect;
  std::string error;
  ASSERT_TRUE(
      synth::parseEffect("wave sine\npitch a4\nattack 0.1\ndecay 0.2\nlayer\nwave noise\ndelay 0.25\n"
                         "decay 0.1\nrelease 0.2\nvolume 0.9\n",
                         "t.sfx", effect, error))
      << error;
  ASSERT_EQ(effect.layers.size(), 2u);
  // The second layer ends last: 0.25 delay, 0.005 for the attack it does not set, 0.1 decay and
  // 0.2 release make 0.555 s. The first is over after 0.1 + 0.2 = 0.3 s.
  EXPECT_NEAR(effect.seconds(), 0.25f + 0.005f + 0.1f + 0.2f, 1e-6f);
  std::vector<float> samples = synth::render(effect);
  EXPECT_EQ(samples.size(), size_t(effect.seconds() * synth::sampleRate));
  // The volume line follows the second layer, yet it holds for the whole effect: the peak of the
  // mix is 0.9.
  EXPECT_NEAR(synth::measure(samples).peak, 0.9f, 1e-4f);
  // The first layer is silent after 0.3 s; the delayed noise is all that sounds in its window.
  std::vector<float> tail(samples.begin() + size_t(0.31f * synth::sampleRate),
                          samples.begin() + size_t(0.35f * synth::sampleRate));
  EXPECT_GT(synth::measure(tail).rms, 0.01f);
}

TEST(Synth, FaultyContentNamesItsLine) {
  const std::pair<const char*, const char*> effects[] = {
      {"wave sine\nwav square\n", "t.sfx:2: unknown setting \"wav\""},
      {"# comment\n\nwave organ\n", "t.sfx:3: wave is one of sine, square, triangle, saw, noise"},
      {"pitch 10\n", "t.sfx:1: 10 is outside 20..20000"},
      {"pitch c4 ->\n", "t.sfx:1: pitch takes a value or \"FROM -> TO\""},
      {"decay x\n", "t.sfx:1: \"x\" is not a number"},
      {"attack 0\ndecay 0\nrelease 0\n", "t.sfx:1: the effect has no length"},
      {"sustain 1.5\n", "t.sfx:1: 1.5 is outside 0..1"},
  };
  for (auto [text, expected] : effects) {
    synth::Effect effect;
    std::string error;
    EXPECT_FALSE(synth::parseEffect(text, "t.sfx", effect, error)) << text;
    EXPECT_EQ(error, expected);
  }
  const std::pair<const char*, const char*> scores[] = {
      {"voice a: wave sine\na: c4 d4\ndrums: k\n", "t.score:3: no drum \"k\""},
      {"voice a: wave sine\nb: c4\n", "t.score:2: no voice named \"b\""},
      {"voice a: wave sine\na: c4 h4\n", "t.score:2: \"h4\" is not a note such as c4, f#5 or bb3"},
      {"voice a: wave sine\na: c4/0\n", "t.score:2: bad length in \"c4/0\""},
      {"voice a: wave sine\ndrum k: wave noise\na: c4 d4\ndrums: k\n",
       "t.score:1: tracks differ in length: a has 2 beats, drums has 1"},
      {"tempo 1000\n", "t.score:1: 1000 is outside 20..400"},
      {"voice a: wave sine, colour red\n", "t.score:1: unknown setting \"colour\""},
      {"drum kk: wave noise\n", "t.score:1: a drum is named by one letter"},
      {"tempo 100\n", "t.score:1: the score has no tracks"},
      {"voice a: wave sine\na: c4 x100\n", "t.score:2: repeat as x2 … x64"},
      {"tempo 20\nvoice a: wave sine\na: c4*64 x64\n", "t.score:1: the score lasts over 600 s"},
  };
  for (auto [text, expected] : scores) {
    synth::Score score;
    std::string error;
    EXPECT_FALSE(synth::parseScore(text, "t.score", score, error)) << text;
    EXPECT_EQ(error, expected);
  }
}

TEST(Synth, ScoresReadNotesLengthsChordsAndRepeats) {
  synth::Score score;
  std::string error;
  ASSERT_TRUE(
      synth::parseScore("tempo 60\nvoice a: wave triangle\ndrum k: wave sine, pitch 100\n"
                        "a: c4/2 e4/2 | c4+e4+g4*2 - x2\ndrums: k*1.5 k/2 . . | k+k - - - \n",
                        "t.score", score, error))
      << error;
  // Track a has 0.5 + 0.5 + 2 + 1 = 4 beats, played twice by x2; the drums have 1.5 + 0.5 + 1 + 1
  // + 1 + 3 = 8. Both must come to the same sum. At tempo 60 beats and seconds are equal.
  EXPECT_EQ(score.beats, 8.f);
  EXPECT_EQ(score.seconds(), 8.f);
  int chordNotes = 0;
  for (const synth::Score::Note& n : score.notes)
    if (n.voice == 0 && n.beats == 2.f) ++chordNotes;
  // The length after g4 applies to the whole chord, so three notes of 2 beats sound in each of the
  // two rounds.
  EXPECT_EQ(chordNotes, 6);
  // Rests make no notes: the tune has two single notes and a chord of three, twice over, and the
  // drums have k, k and k+k.
  EXPECT_EQ(score.notes.size(), 2 * (2 + 3) + 4u);
  EXPECT_NEAR(synth::noteFrequency("a4"), 440.f, 1e-3f);
  EXPECT_NEAR(synth::noteFrequency("c4"), 261.626f, 1e-2f);
  EXPECT_NEAR(synth::noteFrequency("bb3"), synth::noteFrequency("a#3"), 1e-3f);

  // A sharp is a note, not the start of a comment; a '#' after a space still is one.
  synth::Score sharps;
  ASSERT_TRUE(synth::parseScore("voice a: wave sine # the lead\na: f#4 c#5 # two notes\n", "t.score", sharps, error))
      << error;
  ASSERT_EQ(sharps.notes.size(), 2u);
  EXPECT_NEAR(sharps.notes[0].pitch, synth::noteFrequency("gb4"), 1e-3f);
  // An unreadable name gives 0 instead of an error: h is no note letter, c, cb and c# lack the
  // octave, and 9 is beyond the octaves taken.
  for (const char* bad : {"h4", "c", "c9", "cb", "c#"}) EXPECT_EQ(synth::noteFrequency(bad), 0.f) << bad;
}

class AudioDriver : public testing::Test {
protected:
  // The environment belongs to the whole process, so a driver set by one test would otherwise
  // carry over to the next Audio opened.
  void TearDown() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(AudioDriver, EffectsOverlapAndMusicPlaysPausesAndStopsOnTheDummyDevice) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto audio = Audio::open();
  ASSERT_TRUE(audio->hasDevice());
  std::string error;
  AudioClipPtr select = audio->load(content("sounds/explosion.sfx"), error);
  ASSERT_TRUE(select) << error;
  EXPECT_NEAR(select->seconds(), 0.702f, 1e-3f);
  EXPECT_EQ(select->name(), "explosion");
  // Fifteen channels take effects; the sixteenth belongs to the music.
  int played = 0;
  // play() returns whether a channel was free, so the sum counts the effects that really started.
  for (int i = 0; i < 20; ++i) played += audio->play(select);
  EXPECT_EQ(played, 15);
  audio->stopEffects();
  EXPECT_TRUE(audio->play(select));

  // A tune renders in the background: it knows its length at once and sounds once taken in.
  AudioClipPtr tune = audio->load(content("music/title.score"), error);
  ASSERT_TRUE(tune) << error;
  EXPECT_NEAR(tune->seconds(), 96 * 60.f / 132.f, 1e-3f);
  EXPECT_FALSE(tune->ready());  // until update() takes it in
  EXPECT_FALSE(audio->play(tune));
  // Music may be asked for before its samples are ready: it counts as playing from here on and
  // sounds once update() has taken the clip in.
  audio->playMusic(tune, true);
  EXPECT_TRUE(audio->musicPlaying());
  // Waits at most 500 * 2 ms. update() has to be called in the loop, since the finished samples
  // are only taken in there.
  for (int i = 0; i < 500 && !tune->ready(); ++i) {
    SDL_Delay(2);
    audio->update();
  }
  ASSERT_TRUE(tune->ready());
  EXPECT_TRUE(audio->musicPlaying());
  EXPECT_EQ(audio->music(), tune);
  audio->pauseMusic();
  EXPECT_TRUE(audio->musicPaused());
  // A paused tune still counts as playing; musicPaused() tells the two apart.
  EXPECT_TRUE(audio->musicPlaying());
  audio->resumeMusic();
  EXPECT_FALSE(audio->musicPaused());
  audio->setMusicVolume(0.3f);
  audio->setListenerVolume(0.f);
  EXPECT_EQ(audio->listenerVolume(), 0.f);
  audio->stopMusic();
  EXPECT_FALSE(audio->musicPlaying());
  // A fade-out ends in silence.
  audio->playMusic(tune, false);
  audio->fadeOutMusic(0.05f);
  // The fade takes 50 ms and the wait allows ten times that, so a slow machine does not fail the
  // test.
  for (int i = 0; i < 100 && audio->musicPlaying(); ++i) SDL_Delay(5);
  EXPECT_FALSE(audio->musicPlaying());
  // Played effects stay safe to free while they sound.
  select.reset();
}

// The disk driver writes what the device would play: the effect arrives at its volume, unclipped.
TEST_F(AudioDriver, WhatIsPlayedReachesTheDeviceAtItsVolume) {
  std::string file = std::string(ZMK_BINARY_DIR) + "/test-data/audio-disk.raw";
  files::makeDirectories(std::string(ZMK_BINARY_DIR) + "/test-data");
  // Output left by an earlier run would otherwise be read as this run's if the device wrote
  // nothing.
  files::remove(file);
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "0", 1);
  synth::Effect effect;
  std::string parseError;
  ASSERT_TRUE(
      synth::parseEffect(*files::readText(content("sounds/explosion.sfx")), "explosion.sfx", effect, parseError));
  {
    // Audio lives only inside this block, so the device is closed and its output complete before
    // the file is read.
    auto audio = Audio::open();
    ASSERT_TRUE(audio->hasDevice());
    std::string error;
    AudioClipPtr boom = audio->load(content("sounds/explosion.sfx"), error);
    ASSERT_TRUE(boom) << error;
    audio->setEffectVolume(0.5f);
    ASSERT_TRUE(audio->play(boom));
    SDL_Delay(400);
  }
  auto bytes = files::read(file);
  ASSERT_TRUE(bytes);
  // A frame is 4 bytes, so this asks for over 11025 frames, enough to hold the effect's loud
  // start.
  ASSERT_GT(bytes->size(), 44100u);  // stereo 16-bit frames
  float peak = 0.f;
  // Samples are put together low byte first and divided by 32768, which maps them to -1..1; both
  // channels go into the peak.
  for (size_t i = 0; i + 1 < bytes->size(); i += 2)
    peak = std::max(peak, std::abs(float(int16_t(uint16_t((*bytes)[i]) | uint16_t((*bytes)[i + 1]) << 8)) / 32768.f));
  EXPECT_NEAR(peak, effect.volume * 0.5f, 0.03f);  // the clip's own peak at half volume
}

// A looping tune's first samples are what its end rings over into its start. Started from
// silence, the music rises over its first milliseconds instead of stepping straight to them;
// after that it is the tune itself.
TEST_F(AudioDriver, TheTitleTuneStartsFromSilenceWithoutAStep) {
  std::string file = std::string(ZMK_BINARY_DIR) + "/test-data/audio-music-start.raw";
  files::makeDirectories(std::string(ZMK_BINARY_DIR) + "/test-data");
  files::remove(file);
  ::setenv("SDL_AUDIODRIVER", "disk", 1);
  ::setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  ::setenv("SDL_DISKAUDIODELAY", "0", 1);
  std::string error;
  synth::Score score;
  ASSERT_TRUE(synth::parseScore(*files::readText(content("music/title.score")), "title.score", score, error));
  std::vector<float> samples = synth::render(score);
  // Precondition of the test: if the tune began near zero, even a start without any fade would
  // pass the checks below.
  ASSERT_GT(std::abs(samples[0]), 0.01f) << "the tune no longer rings over into its start";
  {
    auto audio = Audio::open();
    ASSERT_TRUE(audio->hasDevice());
    AudioClipPtr tune = audio->load(content("music/title.score"), error);
    ASSERT_TRUE(tune) << error;
    // Waits for the background render, so that playMusic starts a finished clip and the 300 ms are
    // spent on sound.
    audio->finishLoading();
    audio->playMusic(tune, true);
    SDL_Delay(300);
  }
  auto bytes = files::read(file);
  ASSERT_TRUE(bytes);
  std::vector<float> heard;  // the left channel
  // Steps by a whole frame of 4 bytes and reads its first two, the left sample; the bound i + 3
  // drops a frame cut short at the end of the file.
  for (size_t i = 0; i + 3 < bytes->size(); i += 4)
    heard.push_back(float(int16_t(uint16_t((*bytes)[i]) | uint16_t((*bytes)[i + 1]) << 8)) / 32768.f);
  // The device may write silence before the music begins, so everything below is counted from the
  // first sample that is not zero.
  size_t onset = 0;
  while (onset < heard.size() && heard[onset] == 0.f) ++onset;
  // Asks for 50 ms past the onset; the loops below read up to 40 ms past it and so stay inside
  // heard.
  ASSERT_LT(onset + synth::sampleRate / 20, heard.size()) << "the music never reached the device";
  EXPECT_LT(std::abs(heard[onset]), std::abs(samples[0]) / 20.f) << "the first sample steps out of silence";
  // Within the rise no step is larger than the tune's own over its first 10 ms.
  const size_t rise = synth::sampleRate / 100;
  // The tune's own steepest step is the yardstick: a fade that only scales the samples up smoothly
  // should not exceed it, whereas a sudden start would.
  float ownStep = 0.f;
  for (size_t i = 1; i < rise; ++i) ownStep = std::max(ownStep, std::abs(samples[i] - samples[i - 1]));
  for (size_t i = 1; i < rise; ++i)
    EXPECT_LE(std::abs(heard[onset + i] - heard[onset + i - 1]), ownStep + 1e-3f) << "a step " << i << " samples in";
  // From then on the tune plays as rendered: the device's first sounding frame is the tune's
  // second, its first being faded to nothing.
  for (size_t i = rise; i < 4 * rise; i += rise / 4)
    EXPECT_NEAR(heard[onset + i], samples[i + 1], 2e-3f) << i << " samples in";
}

TEST_F(AudioDriver, WithoutADeviceSoundsStillLoadAndKnowTheirLength) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  auto audio = Audio::open();
  EXPECT_FALSE(audio->hasDevice());
  std::string error;
  AudioClipPtr coin = audio->load(content("sounds/coin.sfx"), error);
  ASSERT_TRUE(coin) << error;
  // The parts add up to 0.412 s; the length comes from the effect itself and needs no device.
  EXPECT_NEAR(coin->seconds(), 0.07f + 0.002f + 0.08f + 0.08f + 0.18f, 1e-3f);
  // Without a device play() still reports success and music still has a playing state, so callers
  // need no branch for a silent machine.
  EXPECT_TRUE(audio->play(coin));
  audio->playMusic(coin, true);
  EXPECT_TRUE(audio->musicPlaying());
  audio->fadeOutMusic(1.f);
  // There is nothing to fade, so the music ends at once and not after the second asked for.
  EXPECT_FALSE(audio->musicPlaying());
  EXPECT_FALSE(audio->load(content("sounds/missing.sfx"), error));
  EXPECT_NE(error.find("missing.sfx: cannot be read"), std::string::npos);
  // This file exists, so unlike the missing one it is refused for what it is and not for being
  // unreadable.
  EXPECT_FALSE(audio->load(content("../README.md"), error));
}

}  // namespace
}  // namespace engine
