// The presents window: one record of the server's presents at a time, listing its new
// presents. OK grants them all and remembers the highest present number, so that none is
// granted twice. Closing with the back key grants nothing; the record is offered again at the
// next start, and the records after it wait for that start too.
#pragma once
#include <functional>
#include <memory>

#include "data/catalogue.h"
#include "server/records.h"
#include "app/common/uiBase.h"
#include "account/heroStage.h"

namespace zmk {

class presentWin : public _WINbase {
public:
  using dialogCallback = std::function<void()>;
  dialogCallback savedCallback;
  presentData presents;
  std::unique_ptr<mapparts> mapParts;
  heroStage heroView;  // takes the pictures of bodies while the window is open
  // Set when a record was closed with the back key: later records of this run are not shown,
  // so that they cannot move the received number past the record that was closed.
  bool declined = false;

  void showStart(dialogCallback Callback, const presentData& record);
  void clickRecieve();
  void hideStart();

  void awake() override;
  void showDone() override;
  void hideDone() override;
  void onDestroy() override;
  // The window stands over the launch cover, so the back key closes it while the cover is up.
  void update() override;

private:
  void makeList();
  void deleteList();
  bool savedCallbackArmed_ = false;  // OK was pressed for the record being closed
};

}  // namespace zmk
