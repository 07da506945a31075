// zmk-bench: runs every measurement (or those named) in a fresh process and prints their
// figures, one name=value a line.
#define SDL_MAIN_HANDLED
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "bench.h"

namespace bench {

// The bench::Add objects in other source files fill the table before main() begins, in no fixed
// order between files. A static inside the function is built on the first call, so it exists
// whichever comes first.
std::map<std::string, Measurement>& measurements() {
  static std::map<std::string, Measurement> table;
  return table;
}

void report(const std::string& name, double value) {
  std::printf("%s=%.2f\n", name.c_str(), value);
  // Flushed at once, so figures already reported are kept if the measurement crashes later.
  std::fflush(stdout);
}

double median(std::vector<double> samples) { return percentile(std::move(samples), 0.5); }

double percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0.;
  std::sort(samples.begin(), samples.end());
  // The index is cut down to a whole number and held to the last sample, so p = 1 gives the
  // largest. Four samples at p = 0.5 give index 2, the upper of the middle two.
  size_t i = std::min(samples.size() - 1, static_cast<size_t>(p * static_cast<double>(samples.size())));
  return samples[i];
}

// Linux states VmRSS in kB, hence the division by 1024. Gives 0 where there is no such line.
double residentMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.;
  return 0.;
}

}  // namespace bench

namespace {

// Runs one measurement in a child process, so memory figures and warm caches don't mix.
bool runApart(const char* self, const std::string& name) {
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    execl(self, self, "--one", name.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl() fails. _exit() leaves without flushing the output buffers copied
    // from the parent.
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child ended by a signal counts as failed too.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // The final 0 keeps a driver already set in the environment. The children inherit both settings.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  auto& table = bench::measurements();
  // The child's side of runApart(): one measurement, its result as the exit code.
  if (argc == 3 && std::strcmp(argv[1], "--one") == 0) {
    auto it = table.find(argv[2]);
    return it != table.end() && it->second() ? 0 : 1;
  }
  std::vector<std::string> names;
  for (int i = 1; i < argc; ++i) names.emplace_back(argv[i]);
  if (names.empty())
    for (auto& [name, m] : table) names.push_back(name);
  // One failure does not stop the rest; it only turns the exit code to 1.
  bool ok = true;
  for (const std::string& name : names) {
    if (!table.count(name)) {
      std::fprintf(stderr, "zmk-bench: no measurement %s\n", name.c_str());
      ok = false;
    } else if (!runApart("/proc/self/exe", name)) {
      std::fprintf(stderr, "zmk-bench: %s failed\n", name.c_str());
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
