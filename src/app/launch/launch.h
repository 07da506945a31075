// Putting the game into an app's scene: the build's settings, the preference store, the
// canvases and screens, the services, and main, which then runs the launch.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/system/files.h"
#include "app/launch/main.h"

namespace engine {
class App;
class Preferences;
}  // namespace engine

namespace zmk {

class preferenceStore;

// What the command line gives.
struct commandLine {
  std::optional<std::string> data, config;
  std::string link;
};

class game {
public:
  // Reads the build's settings (base file with the override's keys put over it) and the
  // player's preferences under the data folder. Nothing, with one line for the player, when
  // the settings cannot be used or another copy of the game holds the data folder: a second
  // copy does not start, so that two never write the same files.
  static std::unique_ptr<game> prepare(const std::string& settingsFile, const std::optional<std::string>& overrideFile,
                                       const std::optional<std::string>& dataFolder, std::string& error);
  ~game();

  // The file of the preference store, under the settings folder.
  static std::string preferencesPath();

  // The orientation the window opens in: the stored setting.
  int storedLandscape() const;
  // Builds the scene in the app and runs the launch.
  main& start(engine::App& app, launchOptions options);
  main* root() const { return main_.get(); }
  engine::Preferences& preferences() { return *preferences_; }
  const nlohmann::json& settings() const { return settings_; }

  // Saves the record and the preferences at once, as the window closes.
  void close();

private:
  game() = default;
  nlohmann::json settings_;
  std::string pictures_;  // where shared pictures are kept
  std::unique_ptr<engine::Preferences> preferences_;
  std::unique_ptr<preferenceStore> store_;
  std::unique_ptr<engine::files::FolderLock> lock_;  // the data folder is this copy's alone
  engine::Handle<main> main_;
};

}  // namespace zmk
