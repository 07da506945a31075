// The window of one dungeon of the published box. Not yet published: the post's options, the
// price, and Post, test play and back to the local box. Published: the server's counts, the
// ticker of grave messages, copy, share, test play, and the end button that saves a changed
// name and comment on the server or withdraws the dungeon.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/motion/routine.h"
#include "data/dungeon.h"
#include "server/records.h"
#include "app/common/uiBase.h"

namespace zmk {

class makeListPanel;

// Why a post cannot go out; none when it can.
enum class postRefusal { none, forbiddenWord, notPermitted, noName, noPlayerName };

class makeWinPublished : public _WINbase {
public:
  static constexpr int fee = 50;
  static constexpr int prices[] = {0, 10, 20, 50, 100};

  engine::Handle<zmk::makeListPanel> makeListPanelRef;
  engine::Handle<engine::Object> makeListPanel, winUser, graveMes, playWinTag;
  bool editTitle = false;
  bool changeCard = false;
  dungeonCard card;
  std::optional<std::vector<dyingMessageData>> dyingMessages;
  engine::RoutineHandle showDying;
  std::string originalName, originalComment;

  void showStart(const dungeonCard& card);
  void addTag(const std::string& tagname);

  void hideStart();
  void clickPost();
  void clickPrice();
  void clickPlay();
  void clickReturnMyBox();
  void clickCopy();
  void clickShare();
  void clickTerminatePublish();
  void clickAddTag();
  void doneInputName();
  void doneInputComment();
  void changeInput();
  void changeTitleComment();

  // Server callbacks.
  void loadComp(const dungeonCard& c);
  void loadCompError();
  void sendSucseed(int64_t id, int64_t datePublished);
  void sendError();
  void sendNgWordError();
  void terminateSuccseed();

  // The checks of a post before the fee question, in the order they are made.
  static postRefusal checkPost(const dungeonCard& card, const std::string& name, const std::string& comment);
  static int nextPrice(int price);
  // The statistics' texts.
  static std::string failureRate(int plays, int clears);
  static std::string timeText(int hundredths);

  void showDone() override;
  // While the tag picker is up.
  bool covered() const override;
  // However the window closed, the ticker stops.
  void hideDone() override;
  void awake() override;
  bool receive(std::string_view name, const engine::MessageArg& arg) override;

private:
  zmk::makeListPanel* list() const;
  void loadCardInfo();
  void setCardInfo();
  void setPrice();
  void setEndButton();
  void setEndButtonChange();
  void checkTagButton();
  bool checkAllInput();
  void checkNameChange();
  void saveCardReported();
  void postConfirmed();
  void startShowDying();
  void DyingShowEnd();
  void DyingHideEnd();
  engine::Routine dyingWait(float seconds, bool thenShow);
  void cancelDying();
  void pickForReturn(int slot);
  void pickForCopy(int slot);
  void startTestPlay();
  void reopen();
  int slotNumber() const;
};

}  // namespace zmk
