// The driver on the engine's test board: a faulty line stops the script with its number.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = 0;
  std::string errors;
};

Outcome drive(const std::string& script) {
  fs::path dir = fs::temp_directory_path() / ("zmk-drive-test-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "script.drive") << script;
  std::string command = std::string(ZMK_BINARY_DIR "/zmk-drive --data ") + (dir / "data").string() +
                        " --scene test/board " + (dir / "script.drive").string() + " 2>" +
                        (dir / "errors.txt").string() + " >/dev/null";
  Outcome run;
  run.status = std::system(command.c_str());
  std::stringstream errors;
  errors << std::ifstream(dir / "errors.txt").rdbuf();
  run.errors = errors.str();
  fs::remove_all(dir);
  return run;
}

TEST(driveScript, AFaultyLineFailsWithItsNumberAndAGoodScriptPasses) {
  if (!fs::exists(ZMK_BINARY_DIR "/zmk-drive")) GTEST_SKIP() << "zmk-drive is not built";
  struct Case {
    const char* script;
    bool passes;
    const char* report;  // how the failure report starts
  };
  const Case cases[] = {
      {"wait 0.1\nexpect toggle.shadows 1\ntap 270 480\n", true, ""},
      {"wait 0.1\nexpect toggle.shadows 7\n", false, "line 2: expect toggle.shadows 7"},
      {"# a comment\ntap 10 abc\n", false, "line 2: tap 10 abc"},  // not a tap at y 0
      {"tap nothing/here\n", false, "line 1: tap nothing/here"},
      {"wait soon\n", false, "line 1: wait soon"},
      {"key NoSuchKey\n", false, "line 1: key NoSuchKey"},
      {"fly away\n", false, "line 1: fly away"},
  };
  for (const Case& c : cases) {
    Outcome run = drive(c.script);
    if (c.passes) {
      EXPECT_EQ(run.status, 0) << c.script << run.errors;
    } else {
      EXPECT_NE(run.status, 0) << c.script;
      EXPECT_EQ(run.errors.rfind(c.report, 0), 0u) << c.script << run.errors;
    }
  }
}

}  // namespace
