// The driver on the engine's test board: a faulty line stops the script with its number.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tool_run.h"

namespace {

namespace fs = std::filesystem;

using zmk::testing::toolRun;

// The scratch folder goes when this returns; the result holds the status and the error text
// themselves, not a path to them.
toolRun drive(const std::string& script) {
  zmk::testing::scratchFolder dir("zmk-drive-test");
  // The stream is a temporary that closes at the end of this statement, so the script is fully on
  // disk before the driver opens it.
  std::ofstream(dir.path / "script.drive") << script;
  return zmk::testing::runTool(std::string(ZMK_BINARY_DIR "/zmk-drive --data ") + (dir.path / "data").string() +
                                   " --scene test/board " + (dir.path / "script.drive").string(),
                               dir.path);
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
    toolRun run = drive(c.script);
    if (c.passes) {
      EXPECT_EQ(run.status, 0) << c.script << run.errors;
    } else {
      EXPECT_NE(run.status, 0) << c.script;
      // Searching backwards from position 0 can only match at the very start, so any output ahead
      // of the report fails the case too.
      EXPECT_EQ(run.errors.rfind(c.report, 0), 0u) << c.script << run.errors;
    }
  }
}

}  // namespace
