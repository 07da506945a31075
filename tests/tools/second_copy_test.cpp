// Two copies of the game on one data folder: the second does not start, so that the two
// never write the same files; the folder is free again once the first has gone, killed or not.
#include <csignal>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/launch/launch.h"

namespace zmk {
namespace {

const std::string settings = ZMK_SOURCE_DIR "/config/default.json";

std::string freshFolder() {
  auto folder = std::filesystem::temp_directory_path() / ("zmk-second-copy-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  return folder.string();
}

TEST(SecondCopy, IsRefusedWhileTheFirstRunsAndStartsOnceItHasGone) {
  std::string data = freshFolder(), error;
  auto first = game::prepare(settings, std::nullopt, data, error);
  ASSERT_TRUE(first) << error;
  EXPECT_FALSE(game::prepare(settings, std::nullopt, data, error));
  EXPECT_NE(error.find("another copy"), std::string::npos) << error;
  // Another folder is another player's: no conflict.
  std::string other = data + "-other";
  EXPECT_TRUE(game::prepare(settings, std::nullopt, other, error)) << error;
  first.reset();
  EXPECT_TRUE(game::prepare(settings, std::nullopt, data, error)) << error;
  std::filesystem::remove_all(data);
  std::filesystem::remove_all(other);
}

TEST(SecondCopy, AKilledCopyLeavesTheFolderFree) {
  std::string data = freshFolder(), error;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string e;
    auto held = game::prepare(settings, std::nullopt, data, e);
    (void)!::write(ready[1], held ? "y" : "n", 1);
    ::pause();
    _exit(0);
  }
  ::close(ready[1]);
  char answer = 0;
  ASSERT_EQ(::read(ready[0], &answer, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(answer, 'y');
  EXPECT_FALSE(game::prepare(settings, std::nullopt, data, error)) << "the first copy still runs";
  ::kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(game::prepare(settings, std::nullopt, data, error)) << error;
  std::filesystem::remove_all(data);
}

}  // namespace
}  // namespace zmk
