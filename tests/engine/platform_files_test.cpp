/*
 * Checks that replaceAll() changes several files together or leaves them all as they were. The
 * folder's name holds the process id, so two runs at the same time do not meet.
 */
#include <filesystem>
#include <type_traits>

#include <gtest/gtest.h>

#include "engine/system/files.h"

namespace engine::files {
namespace {

// A replacement points at its bytes until the write: a temporary would be gone by then.
static_assert(std::is_constructible_v<Replacement, std::string, const std::vector<uint8_t>&>);
static_assert(!std::is_constructible_v<Replacement, std::string, std::vector<uint8_t>>);
static_assert(!std::is_constructible_v<Replacement, std::string, std::vector<uint8_t>&&>);

TEST(PlatformFiles, ReplacingSeveralFilesChangesAllOrNone) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("zmk-files-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::string a = (dir / "a.bin").string(), b = (dir / "b.bin").string();
  const std::vector<uint8_t> oldA{1, 2}, oldB{3}, newA{4, 5, 6}, newB(4096, 7);
  ASSERT_TRUE(replaceAll({{a, oldA}, {b, oldB}}));

  // This gives room for 13 bytes: newA takes 3 and newB needs 4096, so the failure comes only at
  // the second file.
  simulateDiskRoom(newA.size() + 10);  // the first fits, the second does not
  EXPECT_FALSE(replaceAll({{a, newA}, {b, newB}}));
  // The simulated limit belongs to no object that would end it, so it is lifted by hand before
  // replaceAll() is tried again.
  simulateDisk(Disk::normal);
  EXPECT_EQ(read(a), oldA);
  EXPECT_EQ(read(b), oldB);
  EXPECT_EQ(list(dir.string()), (std::vector<std::string>{"a.bin", "b.bin"})) << "no temporary is left";

  EXPECT_TRUE(replaceAll({{a, newA}, {b, newB}}));
  EXPECT_EQ(read(a), newA);
  EXPECT_EQ(read(b), newB);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace engine::files
