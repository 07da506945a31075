#include <gtest/gtest.h>

#include "app/global/gm.h"
#include "account/keyPanel.h"

namespace zmk {
namespace {

TEST(keyOverlayTest, padButtonsFindTheirSlotsAndTheCrossShowsItsArrow) {
  struct c {
    const char *button, *slot;
  };
  for (c x : {c{"D-Pad Up", "lpadUP"}, c{"Cross", "a"}, c{"A", "a"}, c{"Left Shoulder", "lb"}, c{"L1", "lb"},
              c{"Back", "select"}, c{"Options", "pause"}, c{"Start", "pause"}, c{"Right Stick Button", "rstick2"}})
    EXPECT_EQ(padSlot(x.button), std::string_view(x.slot)) << x.button;
  for (const char* unknown : {"Guide", "Touchpad", "Left Stick Up", "d-pad up", ""})
    EXPECT_FALSE(padSlot(unknown)) << unknown;
  EXPECT_EQ(padSlotLabel("lpadRIGHT", "Next item"), "→ Next item");
  EXPECT_EQ(padSlotLabel("a", "Use item"), "Use item");
}

TEST(keyOverlayTest, onlyKnownPadsGetTheirSticksLabelled) {
  bool review = GM::CHINESEREVIEW;
  GM::CHINESEREVIEW = false;
  EXPECT_TRUE(padTitleFor("Sony DualShock 4").supportedStick);
  EXPECT_TRUE(padTitleFor("Controller (XInput STANDARD GAMEPAD)").supportedStick);
  EXPECT_EQ(padTitleFor("Sony DualShock 4").shown, "Sony DualShock 4");
  padTitle other = padTitleFor("Virtual Controller");
  EXPECT_FALSE(other.supportedStick);
  EXPECT_TRUE(other.shown.starts_with("Virtual Controller\n(")) << other.shown;
  GM::CHINESEREVIEW = true;
  EXPECT_EQ(padTitleFor("Sony DualShock 4").shown, "");
  GM::CHINESEREVIEW = review;
}

}  // namespace
}  // namespace zmk
