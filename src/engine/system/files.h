// Whole-file reading and crash-safe replacement.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::files {

// The file's bytes, or nothing when it cannot be read or is larger than maxBytes.
std::optional<std::vector<uint8_t>> read(const std::string& path, size_t maxBytes = 64u << 20);
std::optional<std::string> readText(const std::string& path, size_t maxBytes = 64u << 20);

// Replaces the file by writing a temporary beside it, syncing it, renaming it over the old
// one and syncing the folder: after a crash the old file or the new one is there, never a
// mix. False, with the old file untouched, when any step fails.
bool replace(const std::string& path, const void* data, size_t size);
inline bool replace(const std::string& path, const std::vector<uint8_t>& bytes) {
  return replace(path, bytes.data(), bytes.size());
}
inline bool replace(const std::string& path, std::string_view text) { return replace(path, text.data(), text.size()); }

// Replaces several files as one: every new content is written and synced beside its file
// before the first is renamed over its old one, so a write that fails (a full disk) leaves
// every old file untouched and the call false. Only a crash or a failed rename between the
// renames can leave some files new and some old. A replacement only points at its bytes,
// so it takes no temporary that would be gone before the write.
struct Replacement {
  Replacement(std::string path, const std::vector<uint8_t>& bytes) : path(std::move(path)), bytes(bytes) {}
  Replacement(std::string path, std::vector<uint8_t>&& bytes) = delete;
  std::string path;
  const std::vector<uint8_t>& bytes;
};
bool replaceAll(const std::vector<Replacement>& files);

bool exists(const std::string& path);
bool isDirectory(const std::string& path);
bool makeDirectories(const std::string& path);
bool remove(const std::string& path);      // a file; true if it is gone
bool removeTree(const std::string& path);  // a folder and all in it
bool rename(const std::string& from, const std::string& to);
std::vector<std::string> list(const std::string& folder);  // names, sorted; empty on failure

// For tests of a full or a read-only disk: from now on every write through this layer fails
// as the system fails it then (a full disk still renames and deletes; a read-only one does
// nothing), until the disk is set back to normal.
enum class Disk { normal, full, readOnly };
void simulateDisk(Disk state);
// A disk that fills up part way: the next bytes written through this layer fit, and the
// write that passes them is cut short and fails as on a full disk, as does every write after
// it, until simulateDisk sets the disk again.
void simulateDiskRoom(size_t bytes);

// A lock on a folder, held for as long as the object lives: a second taker, in this process
// or another, is refused. The system lets it go when the process ends, killed or not.
class FolderLock {
public:
  // Nothing when another holds the lock or the lock file cannot be made in the folder.
  static std::unique_ptr<FolderLock> take(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

// True when name is one plain file or folder name: not empty, not "." or "..", no "/" or
// "\\", no NUL. Used wherever a stored or received text becomes part of a path.
bool isPlainName(std::string_view name);

}  // namespace engine::files
