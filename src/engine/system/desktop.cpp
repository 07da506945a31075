/*
 * Looks up folders, language, clipboard, screen and browser through environment variables and SDL,
 * keeping no state here. Locale texts from the environment and from SDL both pass through
 * languageOfLocale, so either source yields the same names. The clipboard, dots-per-inch and
 * screen saver calls first check that SDL's video is started and otherwise give a plain fallback
 * or do nothing.
 */
#include "engine/system/desktop.h"

#include <cstdlib>

#include <SDL.h>

#include "engine/system/files.h"

namespace engine::desktop {
namespace {

std::string environment(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

std::string home() {
  std::string h = environment("HOME");
  return h.empty() ? "." : h;
}

std::string lower(std::string_view s) {
  std::string out(s);
  // tolower is undefined for negative values other than EOF, and a plain char holding a UTF-8 byte
  // can be negative, hence the cast.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

struct Language {
  std::string_view code, name;
};
constexpr Language languages[] = {
    {"ja", "Japanese"},   {"en", "English"},   {"ko", "Korean"},    {"ru", "Russian"},    {"fr", "French"},
    {"de", "German"},     {"es", "Spanish"},   {"it", "Italian"},   {"pt", "Portuguese"}, {"nl", "Dutch"},
    {"pl", "Polish"},     {"uk", "Ukrainian"}, {"tr", "Turkish"},   {"sv", "Swedish"},    {"fi", "Finnish"},
    {"da", "Danish"},     {"nb", "Norwegian"}, {"no", "Norwegian"}, {"cs", "Czech"},      {"hu", "Hungarian"},
    {"el", "Greek"},      {"ar", "Arabic"},    {"he", "Hebrew"},    {"th", "Thai"},       {"vi", "Vietnamese"},
    {"id", "Indonesian"}, {"ro", "Romanian"},  {"bg", "Bulgarian"}, {"sk", "Slovak"},     {"ca", "Catalan"},
};

}  // namespace

// An XDG path counts only when it is absolute: with XDG_DATA_HOME set to "data" the folder is
// still .local/share/zmk under home. A given option is used as it stands, with no zmk added.
Folders folders(const std::optional<std::string>& dataOption) {
  if (dataOption) return {*dataOption, *dataOption + "/cache"};
  std::string data = environment("XDG_DATA_HOME"), cache = environment("XDG_CACHE_HOME");
  if (data.empty() || data[0] != '/') data = home() + "/.local/share";
  if (cache.empty() || cache[0] != '/') cache = home() + "/.cache";
  return {data + "/zmk", cache + "/zmk"};
}

bool makeFolders(const Folders& f) { return files::makeDirectories(f.data) && files::makeDirectories(f.cache); }

std::string languageOfLocale(std::string_view locale) {
  std::string l = lower(locale.substr(0, locale.find_first_of(".@")));
  std::string code = l.substr(0, l.find_first_of("-_"));
  // Without the size test a bare "ja" would ask substr for position 3 of 2 characters, which
  // throws.
  std::string rest = code.size() < l.size() ? l.substr(code.size() + 1) : "";
  if (code == "zh") {
    // "zh_TW.UTF-8" arrives as code "zh" and rest "tw", so Traditional; "zh-Hans-HK" leaves
    // "hans-hk", which matches nothing here, so Simplified.
    bool traditional = rest.starts_with("hant") || rest == "tw" || rest == "hk" || rest == "mo";
    return traditional ? "ChineseTraditional" : "ChineseSimplified";
  }
  for (const Language& language : languages)
    if (code == language.code) return std::string(language.name);
  return "Unknown";
}

std::string systemLanguage() {
  // In gettext's order: LANGUAGE is a colon-separated list; C and POSIX name no language.
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string v = environment(name);
    // Only the first entry is tried: "de:fr" becomes "de". An unset variable gives an empty text,
    // which names no language, so the next variable is asked.
    v = v.substr(0, v.find(':'));
    if (std::string found = languageOfLocale(v); found != "Unknown") return found;
  }
  std::string found = "Unknown";
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // A null country leaves "ja_", which still reads as code "ja" with an empty rest.
    if (locales[0].language)
      found = languageOfLocale(std::string(locales[0].language) + "_" + (locales[0].country ? locales[0].country : ""));
    SDL_free(locales);
  }
  return found;
}

std::string clipboard() {
  if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_HasClipboardText()) return "";
  char* text = SDL_GetClipboardText();
  std::string out = text ? text : "";
  SDL_free(text);
  return out;
}

bool setClipboard(const std::string& text) {
  return SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0;
}

float dotsPerInch() {
  float diagonal = 0.f;
  // The negated comparison also turns a NaN into 96.
  if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDisplayDPI(0, &diagonal, nullptr, nullptr) != 0 || !(diagonal > 0.f))
    return 96.f;
  return diagonal;
}

void keepAwake(bool on) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

bool openUrl(const std::string& url) {
  std::string scheme = lower(url.substr(0, url.find(':')));
  // The scheme was lowered, so "HTTPS:" passes too. A line break anywhere refuses the address
  // before the hook or the browser gets it.
  if ((scheme != "http" && scheme != "https") || url.find_first_of("\r\n") != std::string::npos) return false;
  if (urlOpener) return urlOpener(url);
  return SDL_OpenURL(url.c_str()) == 0;
}

}  // namespace engine::desktop
