#include <map>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "app/global/gm.h"
#include "app/common/input.h"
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

// The pad picture writes the triggers as the item choice whatever the map says, so the play's
// default map must make them that: each trigger drives the axis the play reads for its item
// step, and no pad element of the play does two things.
TEST(keyOverlayTest, theTriggersChooseItemsAsThePadPictureSays) {
  std::map<std::string, std::vector<std::string>> actionsOf;
  for (const engine::ActionMap& m : defaultInputMaps())
    if (m.category == "Default")
      for (const engine::InputElement& e : m.elements)
        if (e.device == engine::InputElement::Device::pad) actionsOf[e.name].push_back(m.action);
  EXPECT_EQ(actionsOf["righttrigger+"], std::vector<std::string>{"RTRIGER"});
  EXPECT_EQ(actionsOf["lefttrigger+"], std::vector<std::string>{"LTRIGER"});
  for (const auto& [element, actions] : actionsOf) EXPECT_EQ(actions.size(), 1u) << element;
}

}  // namespace
}  // namespace zmk
