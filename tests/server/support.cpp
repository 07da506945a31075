/*
 * Gives the network tests their loopback plumbing: ports picked by the kernel, child programs, an
 * openssl server and a scripted TCP peer. FakePeer binds its listener before its thread starts;
 * the thread then takes one connection at a time, records the request under a mutex and acts by
 * mode until the destructor raises the stop flag and joins it. TlsPeer builds on freshFolder,
 * shell and Process, and learns its port from the child's output file. Folders made on the way are
 * noted in a global gtest environment.
 */
#include "support.h"

#include <arpa/inet.h>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/net/http.h"

extern char** environ;

namespace testing::net {

namespace {

sockaddr_in loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

int listenOn(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int one = 1;
  ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  // Port 0 lets the kernel pick a free port; getsockname then writes the choice back into the same
  // address.
  sockaddr_in a = loopback(0);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  port = ntohs(a.sin_port);
  ::listen(fd, 16);
  return fd;
}

// Reads one request: the header block and as many body bytes as Content-Length names.
std::string readRequest(int fd) {
  std::string got;
  char buf[8192];
  // While this is npos the end of the headers has not been seen; afterwards it is the size of the
  // whole request in bytes.
  size_t want = std::string::npos;
  while (true) {
    pollfd p{fd, POLLIN, 0};
    // Three seconds without a byte end the read, so a stalled client yields a partial request
    // instead of holding the thread.
    if (::poll(&p, 1, 3000) <= 0) break;
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
    if (want == std::string::npos) {
      size_t end = got.find("\r\n\r\n");
      if (end == std::string::npos) continue;
      size_t length = 0;
      for (std::string key : {"Content-Length: ", "content-length: "})
        if (size_t at = got.find(key); at != std::string::npos && at < end)
          length = std::strtoul(got.c_str() + at + key.size(), nullptr, 10);
      // With the blank line at offset 60 and a Content-Length of 5, this is 60 + 4 + 5 = 69.
      // Without the header, length stays 0 and the request ends with its blank line.
      want = end + 4 + length;
    }
    if (got.size() >= want) break;
  }
  return got;
}

}  // namespace

int freePort() {
  int port = 0;
  int fd = listenOn(port);
  ::close(fd);
  return port;
}

bool waitForPort(int port, double seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    // A new socket for each attempt: after a failed connect the state of the old one is
    // unspecified.
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a = loopback(port);
    bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    ::close(fd);
    if (ok) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

namespace {

// The folders this process made; they go when its tests all passed, and stay to be looked
// at when one failed.
struct madeFolders : ::testing::Environment {
  std::vector<std::string> paths;
  void TearDown() override {
    if (::testing::UnitTest::GetInstance()->Passed())
      for (const std::string& p : paths) std::filesystem::remove_all(p);
  }
};
// Registered during static initialisation, before the tests run. gtest owns the environment from
// here on, so nothing deletes it in this code.
madeFolders* const folders = static_cast<madeFolders*>(::testing::AddGlobalTestEnvironment(new madeFolders));

}  // namespace

std::string freshFolder(const std::string& name) {
  // Test cases run as parallel processes: each has its own folders.
  std::string path = std::string(ZMK_BINARY_DIR) + "/test-data/" + name + "-" + std::to_string(::getpid());
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
  folders->paths.push_back(path);
  return path;
}

bool pumpUntil(engine::Http& http, const std::function<bool()>& done, double seconds,
               const std::function<void()>& extra) {
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  // The condition is asked before the clock, so one that already holds succeeds without a single
  // poll, even with zero seconds.
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    http.poll();
    if (extra) extra();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

Process::Process(std::vector<std::string> argv, const std::string& output) {
  std::vector<char*> args;
  // The pointers reach into argv, this constructor's own copy, which must stay unchanged until the
  // spawn returns.
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!output.empty()) {
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The actions run in the order they were added: standard output must already be the file when
    // standard error is duplicated from it. Sharing one open file, the two streams do not
    // overwrite each other.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  }
  pid_t pid = -1;
  // The program is taken as a path, with no search of PATH. If the spawn fails, pid_ keeps its -1
  // and the object counts as not running.
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) pid_ = pid;
  posix_spawn_file_actions_destroy(&actions);
}

Process& Process::operator=(Process&& o) noexcept {
  stop();
  pid_ = std::exchange(o.pid_, -1);
  return *this;
}

Process::~Process() { stop(); }

bool Process::alive() {
  if (pid_ <= 0) return false;
  int status = 0;
  // Zero means the child still runs. Any other result ends the watch: an exited child has been
  // reaped by this very call, and its id must be forgotten before stop() could signal a process
  // that was given the same number.
  if (::waitpid(pid_, &status, WNOHANG) == 0) return true;
  pid_ = -1;
  return false;
}

void Process::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  pid_ = -1;
}

int shell(const std::string& command) { return std::system(command.c_str()); }

TlsPeer::TlsPeer(const std::string& name) {
  std::string folder = freshFolder(name);
  certificate = folder + "/cert.pem";
  if (shell("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
            "-addext subjectAltName=IP:127.0.0.1 -keyout " +
            folder + "/key.pem -out " + certificate + " >/dev/null 2>&1") != 0)
    return;
  // Port 0: the peer binds a free port itself and names it in its first line of output.
  std::string output = folder + "/server.txt";
  process = Process({"/usr/bin/openssl", "s_server", "-www", "-accept", "127.0.0.1:0", "-cert", certificate, "-key",
                     folder + "/key.pem"},
                    output);
  static constexpr std::string_view accepting = "ACCEPT 127.0.0.1:";
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // A child that exits early ends the wait at once. Then, as on a timeout, port stays 0.
  while (port == 0 && process.alive() && std::chrono::steady_clock::now() < until) {
    std::ifstream in(output);
    for (std::string line; port == 0 && std::getline(in, line);)
      if (line.starts_with(accepting)) port = std::atoi(line.c_str() + accepting.size());
    if (port == 0) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

FakePeer::FakePeer(Mode mode, std::string reply) : mode_(mode), reply_(std::move(reply)) {
  // This fills port_ before the thread exists, so port() can read it without the lock.
  listener_ = listenOn(port_);
  thread_ = std::thread([this] { serve(); });
}

FakePeer::~FakePeer() {
  // The flag goes up before the join, since serve() leaves its loops only on seeing it. The
  // listener is closed after the join, so the thread cannot poll a descriptor number that has been
  // reused.
  stopping_ = true;
  ::shutdown(listener_, SHUT_RDWR);
  thread_.join();
  ::close(listener_);
}

std::vector<std::string> FakePeer::requests() {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::string FakePeer::answer(int status, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

void FakePeer::serve() {
  while (!stopping_) {
    pollfd p{listener_, POLLIN, 0};
    // The 50 ms limit brings the loop back to the stop flag when nobody connects.
    if (::poll(&p, 1, 50) <= 0) continue;
    int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    if (mode_ != Mode::refuse) {
      std::string got = readRequest(fd);
      {
        // Recorded before the reply is written, so a client that has its answer will find its
        // request in requests().
        std::lock_guard lock(mutex_);
        requests_.push_back(got);
      }
      if (mode_ == Mode::reply) {
        (void)!::write(fd, reply_.data(), reply_.size());
      } else {
        while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
  }
}

}  // namespace testing::net
