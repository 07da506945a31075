// The content-language window, `languageWin`: the languages a player may want dungeons in,
// 43 of them as they name themselves in the list, in a grid of five columns. A choice lasts
// for the run; a change empties the page cache of the dungeon lists, and every closing asks
// the server again for the official dungeons.
#pragma once
#include <array>
#include <functional>
#include <string_view>

#include "engine/motion/routine.h"
#include "app/common/uiBase.h"

namespace zmk {

class languageWin : public _WINbase {
public:
  static constexpr std::array<std::string_view, 43> langlist = {"Afrikaans",
                                                                "Arabic",
                                                                "Basque",
                                                                "Belarusian",
                                                                "Bulgarian",
                                                                "Catalan",
                                                                "Chinese",
                                                                "Czech",
                                                                "Danish",
                                                                "Dutch",
                                                                "English",
                                                                "Estonian",
                                                                "Faroese",
                                                                "Finnish",
                                                                "French",
                                                                "German",
                                                                "Greek",
                                                                "Hebrew",
                                                                "Icelandic",
                                                                "Indonesian",
                                                                "Italian",
                                                                "Japanese",
                                                                "Korean",
                                                                "Latvian",
                                                                "Lithuanian",
                                                                "Norwegian",
                                                                "Polish",
                                                                "Portuguese",
                                                                "Romanian",
                                                                "Russian",
                                                                "SerboCroatian",
                                                                "Slovak",
                                                                "Slovenian",
                                                                "Spanish",
                                                                "Swedish",
                                                                "Thai",
                                                                "Turkish",
                                                                "Ukrainian",
                                                                "Vietnamese",
                                                                "ChineseSimplified",
                                                                "ChineseTraditional",
                                                                "Hungarian",
                                                                "Other"};
  static constexpr int columns = 5;
  // The official dungeons asked for again; the launch sets it.
  static inline std::function<void()> loadOfficialList;
  std::function<void()> closed;  // after every closing, once the window is gone

  void showStart(int makeMode = 0);
  void clickServerLanguage(int id);
  void hideStart();
  // The row of the chosen content language; "Other" when none is chosen or it is unknown.
  static int getLangID();
  // Deletes the files of the page cache, in the order the folder lists them, and stops at the
  // first that cannot be deleted.
  static void cashdataRemoveAll();

  void awake() override;
  void showDone() override;
  void hideDone() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  void makeList();
  void setController();
  void deleteList();
  void colourRow(int id, bool chosen);
  engine::Object* row(int id) const;
  engine::Routine lateShowFunc();
};

}  // namespace zmk
