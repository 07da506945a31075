// Where the game's own read-only files stand: the content folder, the build's settings file and
// the built-in tables. An installed game keeps them in PREFIX/share/zmk beside its PREFIX/bin;
// a program run from the build folder takes the source and build folders it was built from.
#pragma once
#include <string>

namespace zmk {

struct gameFiles {
  std::string content;   // templates, screens, models, sounds, music, word lists
  std::string settings;  // config/default.json
  std::string builtIn;   // the enciphered text, monster and terrain tables

  // The installed place when the running program stands in a bin folder with share/zmk
  // beside it (a content folder and a settings file in it), else the given build folders.
  static gameFiles locate(const std::string& sourceFolder, const std::string& buildFolder);
  // The same, from the folder the program stands in.
  static gameFiles locate(const std::string& programFolder, const std::string& sourceFolder,
                          const std::string& buildFolder);
};

// The folder of the running program, or "" when the system does not say.
std::string programFolder();

}  // namespace zmk
