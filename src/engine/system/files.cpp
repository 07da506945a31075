/*
 * Wraps POSIX and std::filesystem calls so that failures come back as return values. A replacement
 * runs through writeTemp, which writes and syncs a neighbouring file, and then moveTempIntoPlace,
 * which renames it and syncs the folder; that order is what keeps the old content whole until the
 * new is on disk. The simulated disk state is shared by the whole process and has no lock around
 * it.
 */
#include "engine/system/files.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::files {
namespace fs = std::filesystem;

namespace {

// Checked by the writing and deleting functions below; reading ignores it.
Disk disk = Disk::normal;
std::optional<size_t> room;  // bytes left on a disk that fills part way

// With 10 bytes of room, a write of 6 succeeds and leaves 4; the next write of 6 puts down 4,
// leaves 0 and fails with ENOSPC.
bool writeAll(int fd, const uint8_t* p, size_t n) {
  if (disk != Disk::normal && n > 0) {
    errno = ENOSPC;
    return false;
  }
  // Must be worked out before n is cut to the room, or the shortfall would be lost.
  bool fills = room && n > *room;
  if (room) {
    n = std::min(n, *room);  // what fits is written, as the system does
    *room -= n;
  }
  while (n > 0) {
    ssize_t w = ::write(fd, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    p += w;
    n -= static_cast<size_t>(w);
  }
  if (fills) errno = ENOSPC;
  return !fills;
}

void syncFolderOf(const std::string& path) {
  std::string folder = fs::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// The temporary lies in the target's own folder, because rename is atomic only within one file
// system.
std::string tempOf(const std::string& path) { return path + ".new"; }

// Writes and syncs the temporary beside path; on failure nothing of it is left.
bool writeTemp(const std::string& path, const void* data, size_t size) {
  std::string temp = tempOf(path);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, static_cast<const uint8_t*>(data), size) && ::fsync(fd) == 0;
  // close comes first in the expression so that the descriptor is released even after a failed
  // write; its own error also counts, since some file systems report a lost write only there.
  ok = (::close(fd) == 0) && ok;
  if (!ok) ::unlink(temp.c_str());
  return ok;
}

bool moveTempIntoPlace(const std::string& path) {
  std::string temp = tempOf(path);
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // The rename is an entry in the folder, so it is the folder that must be synced for it to
  // outlast a crash.
  syncFolderOf(path);
  return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> read(const std::string& path, size_t maxBytes) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::vector<uint8_t> out;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
    // Tested before appending, so the result never grows past maxBytes; a file of exactly that
    // size is accepted.
    if (out.size() + n > maxBytes) {
      std::fclose(f);
      return std::nullopt;
    }
    out.insert(out.end(), buf, buf + n);
  }
  // fread returns 0 both at the end and on an error, and only ferror tells them apart.
  bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) return std::nullopt;
  return out;
}

std::optional<std::string> readText(const std::string& path, size_t maxBytes) {
  auto bytes = read(path, maxBytes);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

void simulateDisk(Disk state) {
  disk = state;
  room.reset();
}

void simulateDiskRoom(size_t bytes) {
  // Room is counted only while the disk is normal; writeAll would otherwise refuse before looking
  // at it.
  disk = Disk::normal;
  room = bytes;
}

bool replace(const std::string& path, const void* data, size_t size) {
  if (disk == Disk::readOnly) return false;
  return writeTemp(path, data, size) && moveTempIntoPlace(path);
}

bool replaceAll(const std::vector<Replacement>& files) {
  if (disk == Disk::readOnly) return false;
  for (size_t i = 0; i < files.size(); ++i) {
    if (writeTemp(files[i].path, files[i].bytes.data(), files[i].bytes.size())) continue;
    // writeTemp has already removed the temporary that failed, so only the earlier ones are left
    // to delete.
    for (size_t j = 0; j < i; ++j) ::unlink(tempOf(files[j].path).c_str());
    return false;
  }
  for (size_t i = 0; i < files.size(); ++i) {
    if (moveTempIntoPlace(files[i].path)) continue;
    // Files before i already have their new content and keep it; the later ones keep their old
    // content and lose their temporaries.
    for (size_t j = i + 1; j < files.size(); ++j) ::unlink(tempOf(files[j].path).c_str());
    return false;
  }
  return true;
}

std::unique_ptr<FolderLock> FolderLock::take(const std::string& folder) {
  int fd = ::open((folder + "/.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  // flock belongs to the opened file, not to the process, so a second open here is refused like
  // one from elsewhere. LOCK_NB makes it fail at once instead of waiting.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

// Closing the descriptor releases the lock; the .lock file itself stays in the folder.
FolderLock::~FolderLock() { ::close(fd_); }

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool isDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool makeDirectories(const std::string& path) {
  std::error_code ec;
  if (disk != Disk::normal) return fs::is_directory(path, ec);
  fs::create_directories(path, ec);
  // create_directories returns false for a folder that was already there, so the answer comes from
  // looking at the result.
  return fs::is_directory(path, ec);
}

bool remove(const std::string& path) {
  std::error_code ec;
  if (disk == Disk::readOnly) return !fs::exists(path, ec);
  fs::remove(path, ec);
  return !fs::exists(path, ec);
}

bool removeTree(const std::string& path) {
  std::error_code ec;
  if (disk == Disk::readOnly) return !fs::exists(path, ec);
  fs::remove_all(path, ec);
  return !ec && !fs::exists(path, ec);
}

bool rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  if (disk == Disk::readOnly) return false;
  fs::rename(from, to, ec);
  return !ec;
}

std::vector<std::string> list(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  // A failed increment sets ec and ends the walk, leaving the names found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    names.push_back(it->path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

bool isPlainName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

}  // namespace engine::files
