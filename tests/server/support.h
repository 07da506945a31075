// Test fixtures for the network side: free ports, child processes, a scripted loopback peer.
#pragma once
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
class Http;
}

namespace testing::net {

// A loopback port that nothing listens on right now.
int freePort();
// True once something accepts connections on the loopback port, within the time.
bool waitForPort(int port, double seconds);
// A fresh empty folder under the build's temporary area.
std::string freshFolder(const std::string& name);

// Polls http (and runs extra, if given) until done() holds or the time runs out.
bool pumpUntil(engine::Http& http, const std::function<bool()>& done, double seconds = 10.0,
               const std::function<void()>& extra = {});

// A child program, stopped and reaped when the object goes.
class Process {
public:
  Process() = default;
  explicit Process(std::vector<std::string> argv);
  Process(Process&& o) noexcept : pid_(std::exchange(o.pid_, -1)) {}
  Process& operator=(Process&& o) noexcept;
  ~Process();
  bool running() const { return pid_ > 0; }
  void stop();

private:
  int pid_ = -1;
};

// Runs a command line through the shell and returns its exit status.
int shell(const std::string& command);

// An HTTPS peer on the loopback address with a self-signed certificate made for it.
struct TlsPeer {
  explicit TlsPeer(const std::string& name);
  std::string certificate;  // PEM file
  int port = 0;
  Process process;
  std::string url() const { return "https://127.0.0.1:" + std::to_string(port); }
};

// A loopback TCP peer that answers every connection from a script, on its own thread.
// It records what each connection sent (up to the end of the declared body).
class FakePeer {
public:
  enum class Mode {
    reply,   // send `reply` bytes, then close
    silent,  // read the request, then say nothing until stopped
    refuse,  // accept and close at once
  };
  explicit FakePeer(Mode mode, std::string reply = {});
  ~FakePeer();
  int port() const { return port_; }
  std::vector<std::string> requests();

  // An HTTP/1.1 answer with this status and body.
  static std::string answer(int status, const std::string& body);

private:
  void serve();
  Mode mode_;
  std::string reply_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::string> requests_;
  std::thread thread_;
};

}  // namespace testing::net
