// One of the build's programs run as a shell runs it, in a folder of the test's own that goes
// when the run is over.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace zmk::testing {

struct toolRun {
  int status = 0;
  std::string errors;  // what it wrote to standard error
};

// A fresh, empty folder named for the test and this process; removed with the object.
struct scratchFolder {
  std::filesystem::path path;
  explicit scratchFolder(const std::string& name)
      : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~scratchFolder() { std::filesystem::remove_all(path); }
  scratchFolder(const scratchFolder&) = delete;
  scratchFolder& operator=(const scratchFolder&) = delete;
};

// Runs the command line with its standard output dropped and its errors kept in `folder`.
inline toolRun runTool(const std::string& command, const std::filesystem::path& folder) {
  std::filesystem::path errorsFile = folder / "errors.txt";
  toolRun run;
  run.status = std::system((command + " 2>" + errorsFile.string() + " >/dev/null").c_str());
  std::stringstream errors;
  errors << std::ifstream(errorsFile).rdbuf();
  run.errors = errors.str();
  return run;
}

}  // namespace zmk::testing
