// The sound service's count and music rules, the menu input context, sharing and the
// stored settings.
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/motion/tween.h"
#include "engine/scene/scene.h"
#include "engine/system/files.h"
#include "engine/system/preferences.h"
#include "app/global/gm.h"
#include "app/global/settings.h"
#include "app/common/input.h"
#include "app/common/share.h"
#include "app/common/sound.h"

namespace zmk {
namespace {

// Gives each test its own audio, scene and sound service, with clips read from the content folder
// of the source tree. One frame runs before the test starts to play anything.
struct soundFixture : ::testing::Test {
  void SetUp() override {
    audio = engine::Audio::open();
    engine::Object& o = scene.create("gameController");
    sound = &o.add<soundService>();
    sound->setSources(audio.get(), ZMK_SOURCE_DIR "/content");
    scene.frame(1.f / 60.f);
  }
  // Steps whole frames of a 60th of a second and drops the fraction, so 0.5 s is 30 frames. Tests
  // add a margin to the length they wait for.
  void run(float seconds) {
    for (int i = 0; i < int(seconds * 60.f); ++i) scene.frame(1.f / 60.f);
  }
  // Declared before the scene and so destroyed after it: the service living in the scene was
  // handed a raw pointer to this object.
  std::unique_ptr<engine::Audio> audio;
  engine::Scene scene;
  soundService* sound = nullptr;
};

TEST_F(soundFixture, AtMostFourCountedEffectsAndTheCountFallsAfterTheClip) {
  // No frame runs between the five calls, so no clip can end and free a place; the limit alone
  // decides.
  for (int i = 0; i < 5; ++i) sound->playSE(se::select);
  EXPECT_EQ(sound->countSE, 4) << "the fifth is dropped";
  sound->playSE(se::levelUp);
  EXPECT_EQ(sound->countSE, 4) << "level up is never counted";
  float clip = sound->effectSeconds(se::select);
  ASSERT_GT(clip, 0.f);
  // The four counted effects started together, so one clip length and a tenth of a second brings
  // the count from 4 to 0. The next effect then counts from 1 again.
  run(clip + 0.1f);
  EXPECT_EQ(sound->countSE, 0);
  sound->playSE(se::select);
  EXPECT_EQ(sound->countSE, 1);
}

TEST_F(soundFixture, EveryShippedSoundLoadsAndTheSharedScreensHaveTheirs) {
  for (const soundFile& f : effectFiles) {
    std::string path = std::string(ZMK_SOURCE_DIR) + "/content/sounds/" + std::string(f.name) + ".sfx", error;
    // A listed name without a file is passed over here; the list of played numbers below catches
    // the effects that have to sound.
    if (engine::files::exists(path)) {
      EXPECT_TRUE(audio->load(path, error)) << error;
    }
  }
  for (const soundFile& f : musicFiles) {
    std::string path = std::string(ZMK_SOURCE_DIR) + "/content/music/" + std::string(f.name) + ".score", error;
    if (engine::files::exists(path)) {
      EXPECT_TRUE(audio->load(path, error)) << error;
    }
  }
  // The musical floor switch's notes: each one loads.
  for (int n = 0; n < note::count; ++n) {
    // No check for existence this time: a missing note file has to fail.
    std::string path = std::string(ZMK_SOURCE_DIR) + "/content/sounds/key" + std::to_string(n) + ".sfx", error;
    EXPECT_TRUE(audio->load(path, error)) << "note " << n << ": " << error;
  }
  // Every effect number the game plays sounds; none is left silent.
  const int played[] = {0,  1,  2,  6,  7,  8,  9,  11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 24, 25, 26, 28, 31, 32,
                        35, 36, 37, 38, 39, 47, 48, 49, 50, 51, 61, 62, 63, 64, 65, 67, 68, 69, 70, 71, 72, 73, 74};
  // A length above zero shows that the number leads to a clip. Numbers absent from the list, such
  // as 3 to 5, are not tested, so a newly played effect must be added to it.
  for (int number : played) EXPECT_GT(sound->effectSeconds(number), 0.f) << "effect " << number;
}

TEST_F(soundFixture, FrozenTimeCountsNothing) {
  // Eight calls would fill the count to its limit of 4 in running time; with the scale at 0 none
  // of them is counted.
  scene.time().timeScale = 0.f;
  for (int i = 0; i < 8; ++i) sound->playSE(se::select);
  EXPECT_EQ(sound->countSE, 0);
}

// The number and the actual playback can differ. playBGM(bgm::stop) silences the tune but keeps
// its number, so asking for that number again does nothing. stopBGM sets the number to -1, after
// which the title starts again.
TEST_F(soundFixture, MusicIsNotRestartedButAStopLetsTheSameTuneStartAgain) {
  sound->playBGM(bgm::title);
  EXPECT_EQ(sound->nowPlayBGM, bgm::title);
  sound->playBGM(bgm::stop);
  EXPECT_EQ(sound->nowPlayBGM, bgm::title) << "a stop by -1 keeps the number";
  sound->playBGM(bgm::title);
  EXPECT_FALSE(audio->musicPlaying()) << "the same number is not started again";
  sound->stopBGM();
  EXPECT_EQ(sound->nowPlayBGM, -1);
  sound->playBGM(bgm::title);
  EXPECT_TRUE(audio->musicPlaying());
}

TEST_F(soundFixture, OnlyThePlayingTuneIsKept) {
  sound->playBGM(bgm::title);
  // A weak pointer watches the clip without keeping it alive, so it expires once the last owner
  // has let go. A shared pointer here would itself keep the title in memory and spoil the check.
  std::weak_ptr<engine::AudioClip> title = audio->music();
  ASSERT_FALSE(title.expired());
  sound->playBGM(bgm::hub);
  EXPECT_TRUE(title.expired()) << "the replaced tune's sound stayed in memory";
  sound->playBGM(bgm::title);
  ASSERT_TRUE(audio->music());
  EXPECT_EQ(audio->music()->name(), "title") << "a let-go tune comes back when it is asked for";
}

TEST_F(soundFixture, AFadeEndsInSilenceAtFullVolumeOrHandsOver) {
  // The volume is global state, so it is set here to keep the expected values independent of the
  // tests that ran before.
  GM::bgmVolume = 0.3f;
  sound->playBGM(bgm::title);
  sound->fadeOutBGM(0.3f);
  // Nine frames are half of the 0.3 s fade, so the volume must be on its way down. Eighteen more
  // carry it past the end, where the number is -1 and the volume is back at 0.3 for the next tune.
  run(0.15f);
  EXPECT_LT(audio->musicVolume(), 0.3f);
  run(0.3f);
  EXPECT_EQ(sound->nowPlayBGM, -1);
  EXPECT_FLOAT_EQ(audio->musicVolume(), 0.3f);

  sound->playBGM(bgm::title);
  // The second argument names the tune to play once the fade is over. Here it is the very one that
  // fades out, which must be playing afterwards although the number was already current.
  sound->fadeOutBGM(0.3f, bgm::title);
  run(0.5f);
  EXPECT_EQ(sound->nowPlayBGM, bgm::title);
  EXPECT_TRUE(audio->musicPlaying());
}

TEST_F(soundFixture, DistanceGatedEffectsNeedThePlayerWithinEightUnits) {
  sound->playSEdistance(se::gong, {0, 0, 0});
  EXPECT_EQ(sound->countSE, 0) << "no player, no sound";
  sound->playerPosition = [] { return std::optional<engine::Vec3>(engine::Vec3(0.f)); };
  // Exactly 8 units still sounds and 8.01 does not, so the limit includes its bound. The count
  // staying at 1 shows that the farther call was refused.
  sound->playSEdistance(se::gong, {8.f, 0, 0});
  EXPECT_EQ(sound->countSE, 1);
  sound->playSEdistance(se::gong, {8.01f, 0, 0});
  EXPECT_EQ(sound->countSE, 1);
}

TEST(inputContext, ScreensSwitchCategoriesAndAnAnimationKeepsTheScreen) {
  engine::Scene scene;
  engine::Input input;
  engine::Object& canvas = scene.create("frontCanvas");
  // The inner calls run first, which gives topPanel, btns and btn2, each inside the one before.
  // The controller picks this button by itself when the title opens.
  engine::Object& button = scene.create("btn2", &scene.create("btns", &scene.create("topPanel", &canvas)));
  auto& ic = scene.create("inputController", &canvas).add<inputController>();
  ic.init(&input);
  ic.moveScene(screen::playHub);
  ic.moveScene(screen::animating);
  EXPECT_EQ(ic.scene, screen::playHub);
  ic.moveScene(screen::playing);
  EXPECT_TRUE(ic.gameMode);
  // Play and menus use opposite categories: playing turns Default on and MENU off, and the title
  // swaps them. Leaving both on would let one key act in the game and in a menu.
  EXPECT_TRUE(input.categoryEnabled("Default"));
  EXPECT_FALSE(input.categoryEnabled("MENU"));
  ic.moveScene(screen::title);
  EXPECT_FALSE(ic.gameMode);
  EXPECT_FALSE(input.categoryEnabled("Default"));
  EXPECT_TRUE(input.categoryEnabled("MENU"));
  EXPECT_EQ(ic.nowSelectedBtn.get(), &button) << "the title starts from its make button";
  ic.moveLastScene();
  EXPECT_EQ(ic.scene, screen::playing);
}

// The dialog and the speech window are no screen to go back to: a panel that took the keys
// under one, or had one over it, goes back to the screen it was opened from.
TEST(inputContext, TheLastScreenSkipsTheDialogAndTheSpeechWindow) {
  engine::Scene scene;
  engine::Input input;
  engine::Object& canvas = scene.create("frontCanvas");
  auto& ic = scene.create("inputController", &canvas).add<inputController>();
  ic.init(&input);
  ic.moveScene(screen::playHub);
  ic.moveScene(screen::speech);  // opened while the equipment slid in
  ic.moveScene(screen::equipment);
  ic.moveScene(screen::dialog);  // one over the open panel
  ic.moveScene(screen::equipment);
  // The moves were playHub, speech, equipment, dialog, equipment. Were the overlays counted, the
  // way back would lead to one of them instead of to playHub.
  ic.moveLastScene();
  EXPECT_EQ(ic.scene, screen::playHub);
  // Going back is itself a move, so the second call returns to the equipment that was just left.
  ic.moveLastScene();
  EXPECT_EQ(ic.scene, screen::equipment) << "without overlays the last screen is the one before";
}

TEST(sharing, TextsAndAddressesOfEachShare) {
  // The message table is global and indexed by number: 400 entries cover the highest one used
  // here, 306. It is cleared at the end so that other tests do not meet these words.
  GM::message.assign(400, "");
  GM::message[21] = "I played";
  GM::message[303] = "Look";
  GM::message[304] = "#zmk";
  GM::message[306] = "Search";
  // The address builder is a replaceable function; a plain one makes the whole address comparable
  // as text.
  share::searchAddress = [](std::string_view v) { return "http://h/search/?q=" + std::string(v); };
  EXPECT_EQ(share::playItem("/p.png", 42).text, "I played #zmk ");
  EXPECT_EQ(share::playItem("/p.png", 42).address, share::cardItem(42).address);
  EXPECT_EQ(share::cardItem(42).text, "Look #zmk ");
  EXPECT_EQ(share::searchItem("#cave walk").text, "Search [#cave walk]  #zmk ");
  EXPECT_EQ(share::myListItem("").address, "http://h/search/?q=@");
  EXPECT_EQ(share::sendIdItem("ab", "cd").text, "ZMK  \nID:ab\nPW:cd");
  EXPECT_EQ(share::sendIdItem("ab", "cd").address, "");
  GM::message.clear();
}

TEST(sharing, TheDesktopCopiesTextAndAddressAndKeepsThePicture) {
  std::string folder = ::testing::TempDir() + "/frame_share";
  // The expected names depend on an empty folder: a picture left by an earlier run would already
  // hold the first name and push this one to a suffix.
  engine::files::removeTree(folder);
  engine::files::makeDirectories(folder);
  std::string picture = folder + "/shot.png";
  ASSERT_TRUE(engine::files::replace(picture, std::string_view("png bytes")));
  std::string clip, toast;
  // Clipboard, toast and clock are passed in as functions. The clipboard one stores the text and
  // then reports success through the comma operator. The clock stands at 86400 s, one day after
  // the Unix epoch, which gives 19700102-000000 in the file name.
  desktopShare sheet{folder + "/pictures", [&](const std::string& t) { return clip = t, true; },
                     [&](const std::string& t) { toast = t; }, [] { return int64_t(86400); }};
  std::string kept = sheet({"Look ", "http://h/x", picture});
  EXPECT_EQ(clip, "Look http://h/x");
  EXPECT_EQ(kept, folder + "/pictures/zmk-19700102-000000.png");
  EXPECT_EQ(*engine::files::readText(kept), "png bytes");
  EXPECT_NE(toast.find(kept), std::string::npos) << "the toast says where the picture went";
  // The clock has not moved, so the second picture gets the same stamp and takes the suffix -2.
  EXPECT_EQ(sheet({"Look ", "", picture}), folder + "/pictures/zmk-19700102-000000-2.png") << "no picture is replaced";
  EXPECT_EQ(sheet({"Look ", "", folder + "/missing.png"}), "");
}

TEST(settings, DefaultsStrayFlagsAndTheWrittenForm) {
  // Nothing is stored yet, so what readSettings puts into GM here are the defaults.
  engine::Preferences store;
  readSettings(store);
  EXPECT_TRUE(GM::shadow && GM::sound && GM::viewRotMode && GM::tapMode && GM::gravestoneMSG);
  EXPECT_FALSE(GM::virtualPad || GM::bigVvirtualPad || GM::worlddata);
  EXPECT_FLOAT_EQ(GM::touchDistance, 28.f);
  EXPECT_FLOAT_EQ(GM::bgmVolume, 0.3f);
  EXPECT_FLOAT_EQ(GM::seVolume, 0.3f);
  EXPECT_EQ(GM::CACHEMAX, 24);

  store.setInt("sound", 2);
  store.setInt("touchDistance", 40);
  readSettings(store);
  EXPECT_FALSE(GM::sound) << "any stored value but 1 is off";
  EXPECT_FLOAT_EQ(GM::touchDistance, 40.f);
  GM::viewRotMode = false;
  GM::LandscapeTemp = 1;
  writeSettings(store);
  // The stray 2 was read as off and is written back as a plain 0. The fallback -1 would show up if
  // the key had not been written.
  EXPECT_EQ(store.getInt("sound", -1), 0);
  EXPECT_FALSE(store.has("viewRotMode")) << "only the play camera stores it";
  EXPECT_EQ(readOrientation(store).landscape, 1);
  EXPECT_EQ(store.getString("serverLanguage", "x"), "");

  // A language the game has no table for shows English and stays stored as chosen; a
  // language changed meanwhile is stored.
  store.setString("configLanguage", "German");
  GM::LANGUAGE = "English";
  writeSettings(store);
  EXPECT_EQ(store.getString("configLanguage", ""), "German");
  GM::LANGUAGE = "Korean";
  writeSettings(store);
  EXPECT_EQ(store.getString("configLanguage", ""), "Korean");
}

}  // namespace
}  // namespace zmk
