/*
 * Prefers the installed share/zmk beside the program's bin folder and falls back to the build
 * paths, also when the program's own folder is unknown.
 */
#include "app/global/gameFiles.h"

#include <filesystem>
#include <system_error>

#include "engine/system/files.h"

namespace zmk {

gameFiles gameFiles::locate(const std::string& sourceFolder, const std::string& buildFolder) {
  return locate(programFolder(), sourceFolder, buildFolder);
}

gameFiles gameFiles::locate(const std::string& program, const std::string& sourceFolder,
                            const std::string& buildFolder) {
  if (!program.empty()) {
    std::filesystem::path bin(program);
    // "/usr/bin/" has an empty last component, so it is cut to "/usr/bin", which leads to
    // "/usr/share/zmk". The data folder is not part of the test.
    if (bin.filename().empty()) bin = bin.parent_path();  // a trailing "/"
    if (bin.filename() == "bin") {
      std::string share = (bin.parent_path() / "share" / "zmk").string();
      gameFiles installed{share + "/content", share + "/config/default.json", share + "/data"};
      if (engine::files::isDirectory(installed.content) && engine::files::exists(installed.settings)) return installed;
    }
  }
  return {sourceFolder + "/content", sourceFolder + "/config/default.json", buildFolder + "/data"};
}

std::string programFolder() {
  std::error_code failed;
  auto self = std::filesystem::read_symlink("/proc/self/exe", failed);
  if (failed || self.empty()) return "";
  return self.parent_path().string();
}

}  // namespace zmk
