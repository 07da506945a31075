// The sound check passes the shipped sounds and fails, naming the sound, on each kind of
// fault a changed file could bring: a note out of tune, a clipping effect, an effect far
// under the level of its kind, a tune too short, a tune that clicks or steps in loudness where it
// loops, a missing file.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <gtest/gtest.h>

#include "tool_run.h"

namespace {

namespace fs = std::filesystem;

using zmk::testing::toolRun;

// A copy of the shipped sounds and music, changed by the case, then checked.
toolRun check(const std::function<void(const fs::path&)>& change) {
  zmk::testing::scratchFolder dir("zmk-sounds-test");
  for (const char* folder : {"sounds", "music"})
    fs::copy(fs::path(ZMK_SOURCE_DIR) / "content" / folder, dir.path / folder, fs::copy_options::recursive);
  change(dir.path);
  return zmk::testing::runTool(std::string(ZMK_BINARY_DIR "/zmk-pack sounds ") + dir.path.string(), dir.path);
}

std::string read(const fs::path& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
  std::string text = read(file);
  size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from << " is not in " << file;
  text.replace(at, from.size(), to);
  std::ofstream(file) << text;
}

TEST(packSounds, PassesTheShippedSoundsAndNamesEachFault) {
  if (!fs::exists(ZMK_BINARY_DIR "/zmk-pack")) GTEST_SKIP() << "zmk-pack is not built";
  toolRun shipped = check([](const fs::path&) {});
  EXPECT_EQ(shipped.status, 0) << shipped.errors;

  struct Case {
    const char* what;
    std::function<void(const fs::path&)> change;
    const char* report;
  };
  const Case cases[] = {
      // 293.66 Hz is d4; 296 Hz is 14 cents sharp of it.
      {"a sharp note", [](const fs::path& d) { replaceIn(d / "sounds/key2.sfx", "pitch d4\n", "pitch 296\n"); },
       "key2: sounds 29"},
      {"a clipping effect", [](const fs::path& d) { replaceIn(d / "sounds/coin.sfx", "volume 0.49", "volume 1"); },
       "coin: peaks at 0.0 dBFS"},
      {"a faint effect", [](const fs::path& d) { replaceIn(d / "sounds/hurt.sfx", "volume 0.547", "volume 0.1"); },
       "hurt: -33"},
      {"a short tune", [](const fs::path& d) { replaceIn(d / "music/hub.score", "tempo 120", "tempo 200"); },
       "hub: lasts 19.2 s, under 30 s"},
      {"a click at the loop",
       [](const fs::path& d) {
         // A held tone cut off dead on the last sample instead of ringing round.
         std::ofstream(d / "music/maker2.score", std::ios::app)
             << "voice hum: wave sine, attack 0.001, release 0.0001, sustain 1, gain 3\n"
                "hum: -*47 c3\n";
       },
       "maker2: clicks where it loops"},
      {"a step in loudness at the loop",
       [](const fs::path& d) {
         // A loud drone that falls silent for the last two beats: no click, but the start
         // comes in far louder than the end went out.
         std::ofstream(d / "music/dungeon1.score", std::ios::app) << "voice drone: wave triangle, sustain 1, gain 3\n"
                                                                     "drone: c3*62 -*2\n";
       },
       "dungeon1: steps +"},
      {"a missing effect", [](const fs::path& d) { fs::remove(d / "sounds/stairs.sfx"); },
       "stairs.sfx: cannot be read"},
  };
  for (const Case& c : cases) {
    toolRun run = check(c.change);
    EXPECT_EQ(run.status, 1 << 8) << c.what;
    EXPECT_NE(run.errors.find(c.report), std::string::npos) << c.what << ":\n" << run.errors;
  }
}

}  // namespace
