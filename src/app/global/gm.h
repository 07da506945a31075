// The settings the whole game shares: the edition's flags, the fixed limits, the folders,
// the languages and the text table of the display language. Class-wide, read directly.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  static constexpr int MAXGOLD = 99999999;
  static constexpr float SOUNDDISTANCE = 8.0f;
  // Live arrows, cannon shells and blasts; 0 when a play starts.
  static inline int arrowCount = 0, shellCount = 0, bombCount = 0;
  static constexpr float OrthographicSize = 9.0f;
  static constexpr int SAVEVERSION = 0;
  static inline int CANVASSCALE = 960;

  // Folders. The persistent and the temporary folder are set once at start-up; the paths
  // below end with "/".
  static inline std::string CACHEFOLDER = "zmkchache";
  static inline std::string USERFOLDER = "userdata";
  static inline std::string dataFolder;
  static inline std::string temporaryFolder;
  // With a folder given: it and its "cache" folder. Otherwise the desktop's data and cache
  // homes, each with "zmk" added.
  static void setFolders(const std::optional<std::string>& dataDir);
  static std::string getPath();         // own dungeons
  static std::string getCashPath();     // downloaded dungeons
  static std::string getSavePath();     // settings
  static std::string getRestorePath();  // device transfer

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
};

}  // namespace zmk
