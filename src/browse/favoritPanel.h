// The favourites panel, `favoritPanel`: the player's favourite authors (tab 0) and dungeons
// (tab 1) from the local favourites database. An entry opens the dungeon list for that
// author's dungeons or that one dungeon; its star removes it after a question.
#pragma once
#include <vector>

#include "engine/motion/routine.h"
#include "data/database.h"
#include "app/common/uiBase.h"

namespace zmk {

class playDungeonList;

class favoritPanel : public _UIbase {
public:
  engine::Handle<engine::Object> playListPanel, dungeonList;
  int nowTab = -1;
  bool backfrom = false;
  sqlRows dataTable;
  int deleteID = -1;
  int lastID = 0;

  void showStart();
  void setTab(int tab, bool se);
  void reload(bool fromList);
  void linkFavorit(int i);
  void removeFavorit(int i);
  void deleteList();

  void MyUpdate() override;
  void showDone() override;
  void childShowEnd() override;
  void hideStart() override;
  void hideDone() override;
  void awake() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  playDungeonList* list() const;
  engine::Routine makeList();
  engine::Routine setController(int count);
  void bindEntry(engine::Object& entry, int i);
  int columns() const;
  engine::Object* grid() const { return object().find("filebox/GridGroup"); }
  engine::RoutineHandle listCoroutine_;
};

}  // namespace zmk
