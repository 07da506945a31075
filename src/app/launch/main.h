// The scene's root controller, on the object "main": it runs the launch, holds the shared
// services and screens, switches between the title and the two sides, offers launch links
// and reacts to the window losing and regaining the focus.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/motion/routine.h"
#include "engine/scene/object.h"
#include "app/common/input.h"
#include "app/common/sound.h"

namespace engine {
class App;
class Preferences;
}  // namespace engine

namespace zmk {

class apiController;
class gameHost;

// What the launch is told from outside: the command line, or the driver.
struct launchOptions {
  std::string content;                // the content folder
  std::string builtIn;                // the packed tables (message/English …)
  std::string link;                   // the launch address
  std::optional<int> landscape;       // the driver's shape; else the stored setting
  std::string language;               // the driver's display language; else the stored one
  std::optional<std::string> server;  // the server's address in place of the build's
  nlohmann::json settings;            // the build's settings, overrides put in
};

// The canvas in its units and the screen in pixels, for a screen and an orientation.
struct screenMetrics {
  int screenLong = 0, screenShort = 0, screenVertical = 0;
  float ScreenWidth = 0.f, ScreenHeight = 0.f;
};
// The short side of the canvas: 1100 on squarish screens (long over short below 1.34), else 960.
int canvasScaleFor(glm::ivec2 pixels);
// The long side in canvas units drops the remainder: 1920 by 1080 at 960 gives 1706.
screenMetrics metricsFor(glm::ivec2 pixels, int landscape, int canvasScale);

class main : public engine::Component {
public:
  main();
  ~main() override;

  // Services and screens.
  engine::App* app = nullptr;
  engine::Preferences* preferences = nullptr;
  soundService* GC = nullptr;  // the sound service of the play controller's object
  inputController* IC = nullptr;
  apiController* api = nullptr;  // on this object
  engine::Handle<engine::Object> frontCanvas, gameCanvas, topPanel, blackscreen, mainDialog, mainMessage, helpView,
      ConfigBTN;
  engine::Handle<engine::Object> editMap;  // the dungeon editor's panel

  // State.
  bool startGame = false;
  bool nowTitle = true;
  bool initDeepLink = false;
  bool nowButtonPressed = false;
  std::optional<std::vector<int64_t>> officialDungeonIDs;
  std::string bannerToURL, jumpurl;
  // The login edition's login has succeeded in this run (as the title also records); a launch
  // link waits for it.
  static inline bool loginDone = false;

  void begin(const launchOptions& options);

  // Shared operations.
  void loadMessage();
  void saveMydata(bool immediately = false);
  void getGold(int gold);
  void loadTagList();
  void loadOfficialList();
  void checkOfficialClear();
  // Installs the review edition's sample dungeon of that folder name from the built-in
  // resources into the own-dungeon folder and gives it a published slot; nothing when the
  // folder is already there. A resource file that cannot be read is left out.
  static void makeChineseSample(const std::string& dirname);
  // The review edition's three samples, in their order.
  static void makeChineseSamples();
  void initializeOrien();

  // Layout and sides.
  void setOrien();
  void setOrienLandPort();
  void setRectPos(std::string_view path, float x, float y, float x2, float y2);
  void pressPlay();
  void pressMake();
  void pressMakeButton();
  void showLink(const std::string& linkTarget);
  void showStatus();
  void hideStatus();
  void clickConfig();
  void clickBank();
  void clickShop();
  void clickEquip();
  void copyClipBoard(const std::string& tx);
  void clickBanner();
  void clickNews();
  void clickUpdate();

  // The quit question; on OK the record and the settings are stored and the game ends.
  void clickQuitApp();
  // Ends the game at once, storing neither the record nor the settings: after this device's
  // data went to another one, or arrived from it.
  void quitWithoutSaving();
  bool leftUnsaved = false;  // the game ends without storing anything more
  bool quitting = false;     // the game was asked to end

  // The window lost (true) or regained (false) the focus, or is closing (true).
  void onPause(bool paused);

  // The modal dialog's question with OK and Cancel, and the toast line; the overlays set
  // them once they are in the scene. Without a dialog a question is not asked.
  std::function<void(const std::string& text, std::function<void(bool)> answer)> askDialog;
  std::function<void(const std::string& text, float seconds)> showToast;
  // The play hub: its search history, and opening it for a target (with its opening sound).
  std::function<void(const std::string& word)> addHistory;
  std::function<void(const std::string& target, bool fromLink)> openHub;
  std::function<void(bool fromPad)> openMaker;

  bool receive(std::string_view name, const engine::MessageArg& arg) override;

  // The server client's view of the game.
  gameHost& host();
  // The toast that says a share was copied, and where its picture went.
  void copyToast(const std::string& text) { toast(text, 2.1f); }

private:
  engine::Routine lateStarter();
  engine::Routine openDeepLinkAction(bool resumeFlg);
  void leaveTitle();
  void enterMaker(bool fromPad);
  void toast(const std::string& text, float seconds);
  // Calls a screen's operation by message; a screen that is not there ignores it.
  void tell(const engine::Handle<engine::Object>& screen, std::string_view operation, engine::MessageArg arg = {});
  engine::Object* underFront(std::string_view path) const;
  void showEditionPictures();

  std::unique_ptr<gameHost> host_;
  launchOptions options_;
  bool paused_ = false;
  int64_t startedAt_ = 0;  // epoch seconds of the launch, for the day's play time
};

}  // namespace zmk
