/*
 * Turns the settings object into edition flags, copies them into the shared statics and builds the
 * folder paths. The flags from fromSettings go to create, which also resets the account folder
 * that the save path, and in the login edition the download path, contain. setFolders has to run
 * before a path is asked for; until then dataFolder is empty and paths start at "/".
 */
#include "app/global/gm.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

namespace zmk {

namespace {

// An absent key succeeds and leaves the default. An integer outside 32 bits, such as 2147483648,
// is refused, not narrowed; on failure the field is untouched.
template <typename T>
bool take(const nlohmann::json& settings, const char* key, T& into, std::string& error) {
  auto it = settings.find(key);
  if (it == settings.end()) return true;
  bool fits;
  if constexpr (std::is_same_v<T, bool>)
    fits = it->is_boolean();
  else if constexpr (std::is_same_v<T, int>)
    fits =
        it->is_number_integer() && it->template get<int64_t>() >= INT32_MIN && it->template get<int64_t>() <= INT32_MAX;
  else
    fits = it->is_string();
  if (!fits) {
    error = fmt::format("setting \"{}\" has the wrong kind of value", key);
    return false;
  }
  into = it->template get<T>();
  return true;
}

// An empty variable counts as unset. Without HOME the result is relative, such as
// "./.local/share".
std::string homeFolder(const char* variable, const char* fallback) {
  if (const char* set = std::getenv(variable); set && *set) return set;
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + fallback;
}

}  // namespace

std::optional<buildFlags> buildFlags::fromSettings(const nlohmann::json& settings, std::string& error) {
  if (!settings.is_object()) {
    error = "the settings are not an object";
    return std::nullopt;
  }
  buildFlags f;
  // The chain stops at the first misfit, so the error names that key.
  bool ok = take(settings, "BETA_MODE", f.BETA_MODE, error) && take(settings, "DEMO_MODE", f.DEMO_MODE, error) &&
            take(settings, "VERSION_NUM", f.VERSION_NUM, error) && take(settings, "VERSION_ST", f.VERSION_ST, error) &&
            take(settings, "CHINESE_MODE", f.CHINESE_MODE, error) &&
            take(settings, "CHINESE_REVIEW", f.CHINESE_REVIEW, error) &&
            take(settings, "CHINESE_LOGIN", f.CHINESE_LOGIN, error);
  if (!ok) return std::nullopt;
  return f;
}

void GM::create(const buildFlags& flags) {
  BETA = flags.BETA_MODE;
  DEMO = flags.DEMO_MODE;
  VERSION = flags.VERSION_NUM;
  VERSION_TOP = flags.VERSION_ST;
  CHINESE = flags.CHINESE_MODE;
  CHINESEREVIEW = flags.CHINESE_REVIEW;
  CHINESELOGIN = flags.CHINESE_LOGIN;
  DEBUG = false;
  // A run starts logged out.
  USERFOLDER = defaultUserFolder;
  UNDERAGE = false;
}

void GM::setFolders(const std::optional<std::string>& dataDir) {
  if (dataDir) {
    dataFolder = *dataDir;
    temporaryFolder = *dataDir + "/cache";
  } else {
    dataFolder = homeFolder("XDG_DATA_HOME", "/.local/share") + "/zmk";
    temporaryFolder = homeFolder("XDG_CACHE_HOME", "/.cache") + "/zmk";
  }
}

std::string GM::getPath() { return dataFolder + "/zmkdata/"; }

std::string GM::getCashPath() {
  if (CHINESELOGIN) return dataFolder + "/" + USERFOLDER + "/" + CACHEFOLDER + "/";
  return dataFolder + "/" + CACHEFOLDER + "/";
}

std::string GM::getSavePath() { return dataFolder + "/" + USERFOLDER + "/"; }

std::string GM::getRestorePath() { return dataFolder + "/zmkdata_restore/"; }

// The match is exact: "korean" gives "English", not "Korean".
std::string GM::displayLanguage(std::string_view stored) {
  for (std::string_view known : languages)
    if (stored == known) return std::string(known);
  return "English";
}

}  // namespace zmk
