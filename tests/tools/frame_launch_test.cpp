// Launch links.
#include <gtest/gtest.h>

#include "app/launch/scheme.h"

namespace zmk {
namespace {

TEST(launchLink, Targets) {
  struct row {
    const char* address;
    const char* target;
  };
  // The rows fix these rules: a plus becomes a space, repeated q values are joined by a comma, the
  // value ends at a second equals sign, and a percent sign with no digits after it stays as it is.
  const row rows[] = {
      {"zmk://open?q=cave+walk", "cave walk"},
      {"zmk://open?q=%23tag", "#tag"},
      {"zmk://open?q=a&q=b", "a,b"},
      {"zmk://open?q=a,b", "a,b"},
      {"zmk://open?q=a%2Cb", "a,b"},
      {"zmk://open?Q=word", ""},
      {"zmk://open?Q=x&q=y", ""},  // one key in any case, spelled as first met
      {"zmk://open?q=x=y", "x"},
      {"zmk://open?q", ""},
      {"zmk://open", ""},
      {"zmk://open?q=a?b", ""},
      {"zmk://open?p=1&q=*123", "*123"},
      {"zmk://open?q=100%", "100%"},
  };
  for (const row& r : rows) EXPECT_EQ(Scheme::getTarget(r.address), r.target) << r.address;
}

TEST(launchLink, OfferedOnceARun) {
  Scheme::setLauncherURI("zmk://open?q=x");
  // The first read hands the address over and clears it, so the second gets an empty string.
  EXPECT_EQ(Scheme::getLauncherURI(), "zmk://open?q=x");
  EXPECT_EQ(Scheme::getLauncherURI(), "") << "a resume brings no address";
}

}  // namespace
}  // namespace zmk

#include "app/launch/main.h"

namespace zmk {
namespace {

TEST(layout, CanvasScaleAndMetricsByOrientation) {
  // 1024 / 768 is about 1.333, under the 1.34 limit, and gives 1100; 1920 / 1080 is about 1.78 and
  // gives 960.
  EXPECT_EQ(canvasScaleFor({768, 1024}), 1100) << "4:3";
  EXPECT_EQ(canvasScaleFor({1080, 1920}), 960) << "16:9";
  EXPECT_EQ(canvasScaleFor({1000, 1340}), 960) << "exactly 1.34 keeps 960";
  EXPECT_EQ(canvasScaleFor({1340, 1000}), 960);

  // The short side becomes 960 units, so the long one is 1920 * 960 / 1080 = 1706.67, cut to 1706.
  screenMetrics portrait = metricsFor({1080, 1920}, 0, 960);
  EXPECT_EQ(portrait.ScreenWidth, 960.f);
  EXPECT_EQ(portrait.ScreenHeight, 1706.f) << "the remainder is dropped";
  EXPECT_EQ(portrait.screenVertical, 1920);
  screenMetrics landscape = metricsFor({1080, 1920}, 1, 960);
  EXPECT_EQ(landscape.ScreenHeight, 960.f);
  EXPECT_EQ(landscape.ScreenWidth, 1706.f);
  EXPECT_EQ(landscape.screenVertical, 1080);
  EXPECT_EQ(metricsFor({1920, 1080}, 1, 960).ScreenWidth, 1706.f) << "whichever way the device has turned";
}

}  // namespace
}  // namespace zmk
