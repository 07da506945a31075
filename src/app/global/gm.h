// The settings the whole game shares: the edition's flags, the fixed limits, the folders,
// the languages and the text table of the display language. Class-wide, read directly.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace zmk {

// The edition's switches and version as the build's settings name them.
struct buildFlags {
  bool BETA_MODE = false;
  bool DEMO_MODE = false;
  int VERSION_NUM = 0;
  std::string VERSION_ST;
  bool CHINESE_MODE = false;
  bool CHINESE_REVIEW = false;
  bool CHINESE_LOGIN = false;

  // Takes the keys it knows from a flat settings object and ignores the rest. Fails with a
  // line naming the key when a known key holds a value of the wrong kind.
  static std::optional<buildFlags> fromSettings(const nlohmann::json& settings, std::string& error);
};

struct GM {
  // Edition. create() copies the flags in; DEBUG stays false whatever the build says, and
  // nothing sets LOCAL.
  static inline bool DEBUG = false;
  static inline bool LOCAL = false;
  static inline bool BETA = false;
  static inline bool DEMO = false;
  static inline int VERSION = 0;
  static inline std::string VERSION_TOP;
  static inline bool CHINESE = false;
  static inline bool CHINESEREVIEW = false;
  static inline bool CHINESELOGIN = false;
  static void create(const buildFlags& flags);

  // Limits.
  static constexpr int UNDOMAX = 50;
  static constexpr int MAXEVENT = 256;
  static constexpr int MAXCONSUMEITEM = 256;
  static constexpr int MAX_ARROW = 200;
  static constexpr int MAX_SHELL = 200;
  static constexpr int MAX_BOMB = 100;
  static constexpr int MAX_SE = 5;
  static constexpr float SOUNDDISTANCE = 8.0f;
  // Live arrows, cannon shells and blasts; 0 when a play starts.
  static inline int arrowCount = 0, shellCount = 0, bombCount = 0;
  static constexpr float OrthographicSize = 9.0f;
  static constexpr int SAVEVERSION = 0;
  static inline int CANVASSCALE = 960;

  // Folders. The persistent and the temporary folder are set once at start-up; the paths
  // below end with "/".
  static inline std::string CACHEFOLDER = "zmkchache";
  static constexpr const char* defaultUserFolder = "userdata";
  static inline std::string USERFOLDER = defaultUserFolder;  // the login edition's account id
  static inline std::string dataFolder;
  static inline std::string temporaryFolder;
  // With a folder given: it and its "cache" folder. Otherwise the desktop's data and cache
  // homes, each with "zmk" added.
  static void setFolders(const std::optional<std::string>& dataDir);
  static std::string getPath();         // own dungeons
  static std::string getCashPath();     // downloaded dungeons
  static std::string getSavePath();     // settings
  static std::string getRestorePath();  // device transfer

  // Colours (linear RGBA). COL_GRAY marks an inactive tab or tool, COL_BLUE the current one;
  // CARDCOLOR is the palette picked by index: yellow, pink, blue, green, purple, orange, cyan.
  static constexpr glm::vec4 COL_GRAY{0.609f, 0.609f, 0.609f, 1.f};
  static constexpr glm::vec4 COL_BLUE{0.0625f, 0.414f, 0.9453f, 1.f};
  static constexpr glm::vec4 COL_YELLOW{1.f, 0.8f, 0.023f, 1.f};
  static constexpr glm::vec4 CARDCOLOR[7] = {{1.f, 0.8f, 0.023f, 1.f},        {1.f, 0.f, 0.43f, 1.f},
                                             {0.0625f, 0.414f, 0.9453f, 1.f}, {0.144f, 0.76f, 0.148f, 1.f},
                                             {0.695f, 0.281f, 0.785f, 1.f},   {1.f, 0.613f, 0.132f, 1.f},
                                             {0.f, 0.69f, 0.97f, 1.f}};

  // The side of the app (0 play, also at launch and on the title; 1 maker) and the flags by
  // which screens keep out of each other's way.
  static inline int nowMode = 0;
  static inline bool transitLock = false;  // a panel, window, launch or loading animation runs
  static inline bool windowLock = false;   // the speech window is open
  static inline bool nowOpenWin = false;
  static inline bool uibaseON = false;
  static inline bool winbaseON = false;
  static inline bool blackScreenON = false;  // the cover, connecting sheet or loading screen is up
  static inline bool cardDrag = false;

  // Screen metrics: the canvas in canvas units, the screen in pixels.
  static inline float ScreenWidth = 960.f;
  static inline float ScreenHeight = 1706.f;
  static inline int screenLong = 1920;
  static inline int screenShort = 1080;
  static inline int screenVertical = 1920;

  // Languages.
  static constexpr std::string_view languages[] = {"Japanese",           "English", "ChineseSimplified",
                                                   "ChineseTraditional", "Korean",  "Russian"};
  static inline std::string SYSYTEMLANGUAGE;
  static inline std::string LANGUAGE = "English";
  static inline std::string SERVERLANGUAGE;
  // The display language for a stored choice: one of the languages, else "English".
  static std::string displayLanguage(std::string_view stored);

  // The text table: texts by message number; pages of a text are separated by "|".
  static inline std::vector<std::string> message;
  static inline std::vector<std::string> englishMessage;  // stands in for missing numbers
  // Message id of the display language; the English one when the display table lacks it
  // or holds an empty text there; an empty text when neither has it.
  static const std::string& text(int id);
  static std::vector<std::string> splitMessage(int id);
  static std::vector<std::string> splitMessage(std::string_view text);
  static std::string RemoveNewLine(std::string_view text);
  static std::string zeroText(int num, int keta);

  // Switches of the run.
  static inline bool GLOWEFFECT = true;  // the settings clear it at start-up
  static inline bool spData = true;      // sent with list requests; never stored
  static inline bool ALLEVENTOK = false;
  static inline std::string screenShotPath;

  // More screen-keeping flags.
  static inline bool configON = false;
  static inline bool viewMode = false;    // the play's bird's-eye view is up
  static inline bool deepLinkOK = false;  // a link brought by a resume may open a dialog
  static inline bool UNDERAGE = false;

  // Orientation: fixed for the run; LandscapeTemp is the choice stored for the next one.
  static inline int Landscape = 0;
  static inline int LandscapeFlip = 0;
  static inline int LandscapeTemp = 0;

  // The player's settings, read from the preference store at start-up (settings.h).
  static inline bool shadow = false;
  static inline bool sound = false;
  static inline float bgmVolume = 0.f;
  static inline float seVolume = 0.f;
  static inline float touchDistance = 0.f;
  static inline bool virtualPad = false;
  static inline bool bigVvirtualPad = false;
  static inline bool tapMode = false;
  static inline bool viewRotMode = false;
  static inline bool gravestoneMSG = false;
  static inline int CACHEMAX = 0;
  static inline bool worlddata = false;

  // The play's third-person view is on.
  static inline bool viewMode3D = false;
  // The attack button's anchored position in each orientation ("attackButtonX_port" …); by
  // default it stands left of the item buttons.
  static constexpr int attackButtonX = -285, attackButtonY = -108;
  static inline int attackButtonX_port = attackButtonX, attackButtonY_port = attackButtonY;
  static inline int attackButtonX_land = attackButtonX, attackButtonY_land = attackButtonY;
};

}  // namespace zmk
