// What the desktop offers the game: its folders, the system language, the clipboard and
// the web browser.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::desktop {

// The persistent folder ($XDG_DATA_HOME/zmk, else ~/.local/share/zmk) and the temporary
// one ($XDG_CACHE_HOME/zmk, else ~/.cache/zmk); with --data DIR they are DIR and DIR/cache.
struct Folders {
  std::string data;
  std::string cache;
};
Folders folders(const std::optional<std::string>& dataOption = std::nullopt);
// Creates both folders; false when either cannot be made.
bool makeFolders(const Folders& folders);

// The system's first preferred language as an English name ("Japanese", "English",
// "ChineseSimplified", "ChineseTraditional", "Korean", "Russian", "French" …), or "Unknown".
// Taken from LANGUAGE, LC_ALL, LC_MESSAGES and LANG, else from SDL's preferred locales.
std::string systemLanguage();
// The name for a locale such as "ja_JP.UTF-8", "zh-Hant", "zh_TW" or "pt-BR".
std::string languageOfLocale(std::string_view locale);

// The clipboard's text; empty when it holds none or there is no video.
std::string clipboard();
bool setClipboard(const std::string& text);

// The display's dots per inch, or 96 when the system does not say (as offscreen).
float dotsPerInch();

// Keeps the display from sleeping (while a pad is played, which the system does not see as
// activity), or lets it sleep again.
void keepAwake(bool on);

// Opens an http or https address in the system's web browser. Any other scheme is refused,
// since the address may come from a server or a stranger's dungeon.
bool openUrl(const std::string& url);
// When set, openUrl hands an accepted address to this in place of the browser (the driver
// notes it and opens nothing).
inline std::function<bool(const std::string&)> urlOpener;

}  // namespace engine::desktop
